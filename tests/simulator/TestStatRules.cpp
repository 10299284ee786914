/*
 * Checks the simulator's stat rules against worked numbers. Each data row gives five attributes
 * and seven acupoints, and inputs() turns them into StatInputs. The tests then compare shownStat
 * (the rounded figure), statTotal (the figure before rounding), recalcStats (the texts, empty
 * where an input is missing), the two caption formatters and readStatInputs (which parses field
 * texts). Stats are indexed by their Stat value, so every expected list follows the enum's order.
 */
#include "simulator/StatRules.h"

#include <QTest>

using namespace simulator;

using Shown = QList<double>; // 外功伤害 … 速度, 生命, 真气

namespace {

// Copies the first AttributeCount and AcupointCount values into the optional fields, so each list
// must hold at least that many entries; the lists below hold five attributes and seven acupoints.
StatInputs inputs(const QList<double> &attributes, const QList<double> &acupoints)
{
    StatInputs in;
    for (int i = 0; i < AttributeCount; ++i)
        in.attributes[i] = attributes[i];
    for (int j = 0; j < AcupointCount; ++j)
        in.acupoints[j] = acupoints[j];
    return in;
}

const QList<double> NoAcupoints { 0, 0, 0, 0, 0, 0, 0 };
// The baseline for most rows. Its shown values 157, 60, 102, 102, 278, 58, 25, 490, 270 are also
// the texts inputNotANumber expects for every stat that can still be computed.
const QList<double> Beggar { 30, 20, 60, 20, 20 }; // 丐帮 at level 10

} // namespace

class TestStatRules : public QObject {
    Q_OBJECT

private slots:
    void shownValues_data();
    void shownValues();
    void exactTotals_data();
    void exactTotals();
    void inputNotANumber_data();
    void inputNotANumber();
    void captions();
    void readsWholeTextOnly_data();
    void readsWholeTextOnly();
};

void TestStatRules::shownValues_data()
{
    QTest::addColumn<QList<double>>("attributes");
    QTest::addColumn<QList<double>>("acupoints");
    QTest::addColumn<Shown>("shown");

    // The starting character of 丐帮 and 西域密宗
    QTest::newRow("30 20 60 20 20") << Beggar << NoAcupoints << Shown { 157, 60, 102, 102, 278, 58, 25, 490, 270 };
    // Compared with Beggar, five more 体质 moves four figures: the third and fourth go from 102 to
    // 105, 速度 from 25 to 26 and 生命 from 490 to 540. exactTotals shows that 速度 is 25.5 before
    // rounding.
    QTest::newRow("体质 35: 速度 25.5 rounds up")
        << QList<double> { 35, 20, 60, 20, 20 } << NoAcupoints << Shown { 157, 60, 105, 105, 278, 58, 26, 540, 270 };
    // 璇玑 adds a third to 外功伤害 and 3 to 命中
    QTest::newRow("璇玑 1") << Beggar << QList<double> { 0, 1, 0, 0, 0, 0, 0 }
                            << Shown { 157, 60, 102, 102, 281, 58, 25, 490, 270 };
    // Two 璇玑 give an exact 外功伤害 of 157.667, shown as 158, while one 璇玑 gives 157.333, still shown
    // as 157. Shown values therefore round to the nearest whole number.
    QTest::newRow("璇玑 2") << Beggar << QList<double> { 0, 2, 0, 0, 0, 0, 0 }
                            << Shown { 158, 60, 102, 102, 284, 58, 25, 490, 270 };
    QTest::newRow("every acupoint 10") << Beggar << QList<double> { 10, 10, 10, 10, 10, 10, 10 }
                                       << Shown { 210, 80, 102, 117, 308, 80, 25, 490, 280 };
    // Attributes at the formulas' offsets leave only the constants
    QTest::newRow("12 11 15 11 11: 速度 11.5 rounds up")
        << QList<double> { 12, 11, 15, 11, 11 } << NoAcupoints << Shown { 97, 33, 39, 39, 98, 40, 12, 310, 216 };
    // 70 in the sixth acupoint leaves every Beggar figure unchanged, and inputNotANumber expects
    // no stat to go missing when this acupoint is unset.
    QTest::newRow("血海 enters no formula")
        << Beggar << QList<double> { 0, 0, 0, 0, 0, 70, 0 } << Shown { 157, 60, 102, 102, 278, 58, 25, 490, 270 };
    QTest::newRow("丐帮 level 20, +5 力量: 速度 35.5 rounds up")
        << QList<double> { 40, 30, 75, 30, 30 } << NoAcupoints << Shown { 177, 90, 138, 138, 338, 78, 36, 590, 330 };
    // Below the offsets the terms are negative; a negative half rounds away from zero
    QTest::newRow("every attribute 0") << QList<double> { 0, 0, 0, 0, 0 } << NoAcupoints
                                       << Shown { 77, 0, 0, 0, 38, 18, 0, 190, 150 };
    // 速度 is exactly -0.5 here and shows -1, so the half rounds away from zero; in the 体质 35 row,
    // 25.5 rounds up to 26.
    QTest::newRow("体质 -108: 速度 -0.5 shows -1")
        << QList<double> { -108, 11, 15, 11, 11 } << NoAcupoints << Shown { 97, 33, -33, -33, 98, 40, -1, -890, 216 };
}

void TestStatRules::shownValues()
{
    QFETCH(QList<double>, attributes);
    QFETCH(QList<double>, acupoints);
    QFETCH(Shown, shown);

    const StatInputs in = inputs(attributes, acupoints);
    // Complete inputs must give every stat a shown value. The index is printed with a failure so
    // that a mismatch names the stat.
    for (int k = 0; k < StatCount; ++k) {
        const auto value = shownStat(static_cast<Stat>(k), in);
        QVERIFY2(value.has_value(), qPrintable(QString::number(k)));
        QCOMPARE(*value, shown[k]);
    }
}

void TestStatRules::exactTotals_data()
{
    QTest::addColumn<QList<double>>("attributes");
    QTest::addColumn<QList<double>>("acupoints");
    QTest::addColumn<int>("stat");
    QTest::addColumn<double>("total");

    QTest::newRow("璇玑 1: 外功伤害") << Beggar << QList<double> { 0, 1, 0, 0, 0, 0, 0 } << int(Stat::OuterAttack)
                                      << 157.333333333333;
    QTest::newRow("璇玑 2: 外功伤害") << Beggar << QList<double> { 0, 2, 0, 0, 0, 0, 0 } << int(Stat::OuterAttack)
                                      << 157.666666666667;
    QTest::newRow("体质 35: 速度 exactly 25.5")
        << QList<double> { 35, 20, 60, 20, 20 } << NoAcupoints << int(Stat::Speed) << 25.5;
    QTest::newRow("12 11 15 11 11: 速度 exactly 11.5")
        << QList<double> { 12, 11, 15, 11, 11 } << NoAcupoints << int(Stat::Speed) << 11.5;
    QTest::newRow("体质 -108: 速度 exactly -0.5")
        << QList<double> { -108, 11, 15, 11, 11 } << NoAcupoints << int(Stat::Speed) << -0.5;
    QTest::newRow("力量 16: 外功伤害 98.3333333333333")
        << QList<double> { 12, 11, 16, 11, 11 } << NoAcupoints << int(Stat::OuterAttack) << 98.3333333333333;
}

void TestStatRules::exactTotals()
{
    QFETCH(QList<double>, attributes);
    QFETCH(QList<double>, acupoints);
    QFETCH(int, stat);
    QFETCH(double, total);

    // statTotal gives the figure before rounding. QCOMPARE compares doubles with a relative fuzz,
    // so the twelve-digit thirds in the rows match the computed value.
    const auto value = statTotal(static_cast<Stat>(stat), inputs(attributes, acupoints));
    QVERIFY(value.has_value());
    QCOMPARE(*value, total);
}

void TestStatRules::inputNotANumber_data()
{
    QTest::addColumn<int>("missingAttribute"); // -1: none
    QTest::addColumn<int>("missingAcupoint"); // -1: none
    QTest::addColumn<QList<int>>("kept"); // outputs that cannot be computed

    using S = Stat;
    // Each row unsets one input of Beggar. kept lists the stats whose texts must then be empty,
    // and every other stat must still show its Beggar text, so a row checks both which formulas
    // read the input and that no other formula does.
    QTest::newRow("命门") << -1 << 0 << QList<int> { int(S::OuterAttack) };
    QTest::newRow("璇玑") << -1 << 1 << QList<int> { int(S::OuterAttack), int(S::Accuracy) };
    QTest::newRow("百会") << -1 << 2 << QList<int> { int(S::Energy) };
    QTest::newRow("曲池") << -1 << 3 << QList<int> { int(S::InnerDefence) };
    QTest::newRow("承山") << -1 << 4 << QList<int> { int(S::Dodge) };
    QTest::newRow("血海") << -1 << 5 << QList<int> {};
    QTest::newRow("阳谷") << -1 << 6 << QList<int> { int(S::OuterDefence) };
    QTest::newRow("体质") << 0 << -1
                          << QList<int> { int(S::InnerAttack), int(S::InnerDefence), int(S::Speed), int(S::Life) };
    QTest::newRow("内力") << 1 << -1 << QList<int> { int(S::InnerAttack), int(S::InnerDefence), int(S::Energy) };
    QTest::newRow("力量") << 2 << -1
                          << QList<int> { int(S::OuterAttack), int(S::InnerAttack), int(S::InnerDefence),
                                 int(S::Accuracy), int(S::Speed) };
    QTest::newRow("耐力") << 3 << -1
                          << QList<int> { int(S::OuterDefence), int(S::InnerAttack), int(S::InnerDefence),
                                 int(S::Speed) };
    QTest::newRow("敏捷") << 4 << -1 << QList<int> { int(S::Dodge), int(S::Speed) };
}

void TestStatRules::inputNotANumber()
{
    QFETCH(int, missingAttribute);
    QFETCH(int, missingAcupoint);
    QFETCH(QList<int>, kept);

    // Starts from Beggar with every acupoint at zero and resets at most one optional value; -1 in
    // a column leaves that side whole.
    StatInputs in = inputs(Beggar, NoAcupoints);
    if (missingAttribute >= 0)
        in.attributes[missingAttribute].reset();
    if (missingAcupoint >= 0)
        in.acupoints[missingAcupoint].reset();
    const auto texts = recalcStats(in);
    // The last two entries are captions in the format of lifeCaption and energyCaption, not bare
    // numbers.
    const QStringList beggarTexts { "157", "60", "102", "102", "278", "58", "25", "生命  490/490", "真气  270/270" };
    for (int k = 0; k < StatCount; ++k) {
        if (kept.contains(k)) {
            QVERIFY2(!texts[k].has_value(), qPrintable(QString::number(k)));
        } else {
            QVERIFY2(texts[k].has_value(), qPrintable(QString::number(k)));
            QCOMPARE(*texts[k], beggarTexts[k]);
        }
    }
}

void TestStatRules::captions()
{
    // After two spaces the figure appears twice, as current over maximum, and a negative value is
    // printed the same way.
    QCOMPARE(lifeCaption(490), QStringLiteral("生命  490/490"));
    QCOMPARE(energyCaption(150), QStringLiteral("真气  150/150"));
    QCOMPARE(lifeCaption(-10), QStringLiteral("生命  -10/-10"));
}

void TestStatRules::readsWholeTextOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");

    QTest::newRow("whole number") << "30" << true;
    QTest::newRow("fraction") << "31.5" << true;
    QTest::newRow("negative") << "-5" << true;
    QTest::newRow("empty") << "" << false;
    // A number followed by other characters yields no value, so the text is not read up to the
    // letters.
    QTest::newRow("letters after digits") << "30a" << false;
    QTest::newRow("letters") << "abc" << false;
}

void TestStatRules::readsWholeTextOnly()
{
    QFETCH(QString, text);
    QFETCH(bool, number);

    // The text under test goes into the first attribute and the first acupoint. The second
    // attribute's "20" must still read as 20, so one unreadable field does not spoil the others.
    const StatInputs in = readStatInputs({ text, "20", "60", "20", "20" }, { text, "0", "0", "0", "0", "0", "0" });
    QCOMPARE(in.attributes[0].has_value(), number);
    QCOMPARE(in.acupoints[0].has_value(), number);
    QCOMPARE(in.attributes[1], std::optional<double>(20));
}

QTEST_GUILESS_MAIN(TestStatRules)
#include "TestStatRules.moc"
