/*
 * Checks ForgingTable's fixed data: seven level rows against the expected cells, the rule that an
 * upper bound is the lower bound × 1.3 with the fraction cut off, and the kind names with their
 * attribute headers. It also checks that the number of attributes equals the column count.
 */
#include "knowledge/ForgingTable.h"

#include <QTest>

class TestForgingTable : public QObject
{
    Q_OBJECT

private slots:
    void rangesAsPublished_data();
    void rangesAsPublished();
    void upperCutsTheFraction_data();
    void upperCutsTheFraction();
    void headers();
};

void TestForgingTable::rangesAsPublished_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("cells");

    // The published table, one level a row, columns in kind order.
    QTest::newRow("level 1") << 0 << 1
                             << "20~26 20~26 6~7 20~26 5~6 33~42 4~5 6~7 13~16 10~13 16~20 3~3 4~5 2~2 4~5 10~13";
    QTest::newRow("level 10") << 1 << 10
                              << "80~104 80~104 30~39 90~117 19~24 72~93 12~15 30~39 28~36 30~39 48~62 12~15 8~10 "
                                 "4~5 6~7 16~20";
    QTest::newRow("level 20") << 2 << 20
                              << "140~182 140~182 53~68 160~208 32~41 112~145 20~26 53~68 44~57 50~65 80~104 20~26 "
                                 "13~16 6~7 8~10 22~28";
    QTest::newRow("level 30") << 3 << 30
                              << "200~260 200~260 76~98 230~299 45~58 151~196 28~36 76~98 59~76 70~91 112~145 29~37 "
                                 "18~23 8~10 10~13 28~36";
    QTest::newRow("level 40") << 4 << 40
                              << "260~338 260~338 100~130 300~390 59~76 191~248 36~46 100~130 75~97 90~117 144~187 "
                                 "38~49 23~29 10~13 12~15 34~44";
    QTest::newRow("level 50") << 5 << 50
                              << "320~416 320~416 123~159 370~481 72~93 231~300 44~57 123~159 91~118 110~143 176~228 "
                                 "46~59 28~36 12~15 14~18 40~52";
    QTest::newRow("level 60") << 6 << 60
                              << "380~494 380~494 146~189 440~572 86~111 270~351 52~67 146~189 106~137 130~169 "
                                 "208~270 55~71 32~41 14~18 16~20 46~59";
}

void TestForgingTable::rangesAsPublished()
{
    QFETCH(int, row);
    QFETCH(int, level);
    QFETCH(QString, cells);

    // Row indexes 0 to 6 stand for levels 1, 10, 20 and on up to 60.
    QCOMPARE(ForgingTable::levels().at(row), level);
    // One "lower~upper" cell per column, separated by single spaces. Each row has 16 cells.
    const QStringList expected = cells.split(u' ');
    QCOMPARE(ForgingTable::columnCount(), int(expected.size()));
    // Each cell obeys the upper rule, for example 20~26 from 20 × 1.3 = 26.
    for (int column = 0; column < expected.size(); ++column)
        QCOMPARE(ForgingTable::range(row, column), expected[column]);
}

void TestForgingTable::upperCutsTheFraction_data()
{
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");

    // lower × 1.3 is whole
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("10") << 10 << 13;
    QTest::newRow("260") << 260 << 338;
    // the fraction is cut off, however close to the next whole number
    QTest::newRow("3 (3.9)") << 3 << 3;
    QTest::newRow("6 (7.8)") << 6 << 7;
    QTest::newRow("53 (68.9)") << 53 << 68;
    QTest::newRow("123 (159.9)") << 123 << 159;
    QTest::newRow("1 (1.3)") << 1 << 1;
}

void TestForgingTable::upperCutsTheFraction()
{
    QFETCH(int, lower);
    QFETCH(int, upper);
    QCOMPARE(ForgingTable::upper(lower), upper);
}

void TestForgingTable::headers()
{
    QStringList kinds;
    QStringList attributes;
    // Each kind adds its attributes in order. The flattened list gives one header per column.
    for (const ForgingTable::Kind &kind : ForgingTable::kinds()) {
        kinds << kind.name;
        attributes << kind.attributes;
    }
    QCOMPARE(kinds.join(u' '), QStringLiteral("武器 项链 衣服 护腕 腰带 鞋子"));
    QCOMPARE(attributes.join(u' '), QStringLiteral("外功伤害 内功伤害 加强封印 命中 内功伤害 外功防御 生命值 封印抗性 "
                                                   "内功防御 真气 生命 内功防御 内功防御 外功防御 速度 躲闪"));
    // The 16 headers must match the 16 columns of every row.
    QCOMPARE(int(attributes.size()), ForgingTable::columnCount());
}

// No widgets are used, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestForgingTable)
#include "TestForgingTable.moc"
