/*
 * Checks the pure rules behind the meridian (acupoint) calculator, with no window involved.
 * acupointCost adds up experience and money for a level range given as typed text. meridianSheet
 * does the same for up to AcupointRows rows and also fills per-row cells and totals as text.
 * fromLevelFix and toLevelFix scan a column of level texts against the maximum meridian level J
 * and report the first row that is out of range, together with the text to write there. Each check
 * is a QTest data table followed by a function that fetches one row and compares.
 */
#include "calc/MeridianRules.h"

#include <QTest>

using namespace calc;

class TestMeridianRules : public QObject
{
    Q_OBJECT

private slots:
    void acupointCost_data();
    void acupointCost();
    void sheet_data();
    void sheet();
    void fromLevelFix_data();
    void fromLevelFix();
    void toLevelFix_data();
    void toLevelFix();
};

// Each row gives the from- and to-level as typed, whether any cost exists, and the experience and
// money expected when one does.
void TestMeridianRules::acupointCost_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("hasCost");
    QTest::addColumn<double>("experience");
    QTest::addColumn<double>("money");

    // both ends included
    QTest::newRow("0 to 1") << "0" << "1" << true << 52.0 << 18.0;
    // Worked through: 0..1 costs 52, so levels 2 and 3 cost 189 − 52 = 137, which matches the
    // "3.5" row below that stops at 3. Then 2..5 costs 401 − 137 = 264 for levels 4 and 5. Level 4
    // alone is 110, which leaves 154 for level 5. Money follows the same way: 18 + 47 = 65.
    QTest::newRow("0 to 3") << "0" << "3" << true << 189.0 << 65.0;
    QTest::newRow("2 to 5") << "2" << "5" << true << 401.0 << 137.0;
    QTest::newRow("4 to 4 is the entry of level 4") << "4" << "4" << true << 110.0 << 40.0;
    QTest::newRow("0 to 68, the whole table") << "0" << "68" << true << 2972026.0 << 1013438.0;
    // levels beyond the tables add nothing
    QTest::newRow("67 to 69 adds 67 and 68") << "67" << "69" << true << 374000.0 << 127700.0;
    // 69 lies past the end of the table, so this range holds no entry at all and yields no cost.
    // By contrast, 67 to 69 still reaches 67 and 68.
    QTest::newRow("69 to 69 has no entry") << "69" << "69" << false << 0.0 << 0.0;
    // A negative from-level is raised to 0, so -2..1 gives the same cost as 0..1. A to-level below
    // 0 leaves nothing to count.
    QTest::newRow("negative from-level starts at 0") << "-2" << "1" << true << 52.0 << 18.0;
    QTest::newRow("to-level below 0") << "-5" << "-1" << false << 0.0 << 0.0;
    // nothing to count
    QTest::newRow("from above to") << "5" << "4" << false << 0.0 << 0.0;
    // The from-level must be a whole number. The to-level must be a number, but a fractional one
    // is allowed and counts up to the last whole level below it. Trailing letters make either one
    // invalid, while surrounding blanks are ignored.
    QTest::newRow("from-level not a number") << "abc" << "5" << false << 0.0 << 0.0;
    QTest::newRow("to-level not a number") << "1" << "5abc" << false << 0.0 << 0.0;
    QTest::newRow("from-level not whole") << "2.5" << "5" << false << 0.0 << 0.0;
    QTest::newRow("to-level not whole stops below it") << "2" << "3.5" << true << 137.0 << 47.0;
    QTest::newRow("blanks around the numbers") << " 0 " << " 1" << true << 52.0 << 18.0;
}

void TestMeridianRules::acupointCost()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, hasCost);
    QFETCH(double, experience);
    QFETCH(double, money);

    const auto cost = calc::acupointCost(from, to);
    // The amounts are compared only when a cost exists; an empty result has nothing to read.
    QCOMPARE(cost.has_value(), hasCost);
    if (cost) {
        QCOMPARE(cost->experience, experience);
        QCOMPARE(cost->money, money);
    }
}

// Copies the given texts into the first rows of an AcupointTexts, in order. Rows past the end of a
// short list keep their default value, so {"3"} fills only row 0.
static AcupointTexts rows(const QStringList &texts)
{
    AcupointTexts out;
    for (int i = 0; i < texts.size(); ++i)
        out[i] = texts[i];
    return out;
}

void TestMeridianRules::sheet_data()
{
    QTest::addColumn<QStringList>("from");
    QTest::addColumn<QStringList>("to");
    QTest::addColumn<QStringList>("experience");
    QTest::addColumn<QStringList>("money");
    QTest::addColumn<QString>("totalExperience");
    QTest::addColumn<QString>("totalMoney");

    // AcupointRows empty strings: the expected column when no row produces a cost.
    const QStringList none(AcupointRows, QString());
    // Totals are row sums: 52 + 189 + 401 = 642 and 18 + 65 + 137 = 220.
    QTest::newRow("three acupoints") << QStringList{"0", "0", "2"} << QStringList{"1", "3", "5"}
                                     << QStringList{"52", "189", "401", "", "", "", ""}
                                     << QStringList{"18", "65", "137", "", "", "", ""} << "642" << "220";
    // Row 2 has a to-level but an empty from-level, so it costs nothing and shows nothing. Row 6
    // covers 67 and 68, so the totals are 52 + 374000 and 18 + 127700.
    QTest::newRow("rows anywhere, gaps skipped")
        << QStringList{"", "0", "", "", "", "", "67"} << QStringList{"", "1", "3", "", "", "", "69"}
        << QStringList{"", "52", "", "", "", "", "374000"} << QStringList{"", "18", "", "", "", "", "127700"}
        << "374052" << "127718";
    // A row whose to-level is empty adds nothing, and the totals stay empty. Compare the next
    // rows: both levels filled but no cost leaves the cells empty and sets the totals to "0".
    QTest::newRow("only a from-level is skipped")
        << QStringList{"3"} << QStringList{""} << none << none << "" << "";
    QTest::newRow("all empty leaves the totals empty") << none << none << none << none << "" << "";
    QTest::newRow("from above to counts 0") << QStringList{"5"} << QStringList{"4"} << none << none << "0" << "0";
    QTest::newRow("beyond the table counts 0") << QStringList{"69"} << QStringList{"69"} << none << none << "0"
                                               << "0";
    // Row 0 reads "x", so it has no cost and empty cells. Row 1 is the single entry of level 4:
    // 110 and 40.
    QTest::newRow("pasted letters count 0") << QStringList{"x", "4"} << QStringList{"5", "4"}
                                            << QStringList{"", "110", "", "", "", "", ""}
                                            << QStringList{"", "40", "", "", "", "", ""} << "110" << "40";
    // 7 × 2972026 = 20804182 and 7 × 1013438 = 7094066.
    QTest::newRow("seven full rows") << QStringList(AcupointRows, "0") << QStringList(AcupointRows, "68")
                                     << QStringList(AcupointRows, "2972026") << QStringList(AcupointRows, "1013438")
                                     << "20804182" << "7094066";
}

void TestMeridianRules::sheet()
{
    QFETCH(QStringList, from);
    QFETCH(QStringList, to);
    QFETCH(QStringList, experience);
    QFETCH(QStringList, money);
    QFETCH(QString, totalExperience);
    QFETCH(QString, totalMoney);

    // The per-row result arrays are turned into QStringList so that the whole column is compared
    // at once.
    const MeridianSheet s = meridianSheet(rows(from), rows(to));
    QCOMPARE(QStringList(s.experience.begin(), s.experience.end()), experience);
    QCOMPARE(QStringList(s.money.begin(), s.money.end()), money);
    QCOMPARE(s.totalExperience, totalExperience);
    QCOMPARE(s.totalMoney, totalMoney);
}

void TestMeridianRules::fromLevelFix_data()
{
    QTest::addColumn<QStringList>("texts");
    // From-levels are kept in 0..J-1. The text column holds what fromLevelFix would write into the
    // reported row.
    QTest::addColumn<int>("maxMeridian"); // 0: unknown
    QTest::addColumn<int>("row");         // -1: all in range
    QTest::addColumn<QString>("text");

    QTest::newRow("above J - 1 becomes J - 1") << QStringList{"75"} << 60 << 0 << "59";
    QTest::newRow("J - 1 stays") << QStringList{"59"} << 60 << -1 << "";
    QTest::newRow("J itself becomes J - 1") << QStringList{"60"} << 60 << 0 << "59";
    QTest::newRow("0 stays") << QStringList{"0"} << 60 << -1 << "";
    QTest::newRow("negative becomes 0") << QStringList{"-3"} << 60 << 0 << "0";
    QTest::newRow("empty stays") << QStringList{""} << 60 << -1 << "";
    QTest::newRow("letters stay, their value is 0") << QStringList{"abc"} << 60 << -1 << "";
    // Only the leading number counts: "70abc" reads as 70 and is lowered to 59. Plain letters read
    // as 0 and are therefore in range.
    QTest::newRow("leading number counts") << QStringList{"70abc"} << 60 << 0 << "59";
    // Rows 2 ("99") and 3 ("-1") are both out of range, but only the first one is reported.
    QTest::newRow("first row out of range wins") << QStringList{"1", "", "99", "-1"} << 60 << 2 << "59";
    QTest::newRow("J 1 allows only 0") << QStringList{"5"} << 1 << 0 << "0";
    // Without J only the lower bound applies: 5000 stays, and -1 in row 1 becomes 0.
    QTest::newRow("J unknown keeps only 0") << QStringList{"5000", "-1"} << 0 << 1 << "0";
}

void TestMeridianRules::fromLevelFix()
{
    QFETCH(QStringList, texts);
    QFETCH(int, maxMeridian);
    QFETCH(int, row);
    QFETCH(QString, text);

    // A 0 in the data column means J is unknown and is passed as nullopt.
    const auto fix = calc::fromLevelFix(rows(texts), maxMeridian ? std::optional<int>(maxMeridian) : std::nullopt);
    // -1 means no row needed a fix.
    QCOMPARE(fix ? fix->row : -1, row);
    if (fix)
        QCOMPARE(fix->text, text);
}

void TestMeridianRules::toLevelFix_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("maxMeridian"); // 0: unknown
    QTest::addColumn<int>("row");         // -1: all in range
    QTest::addColumn<QString>("text");

    // To-levels are kept in 1..J or left empty. Anything that reads as 0, including "00" and
    // letters, is emptied rather than raised to 1.
    QTest::newRow("above J becomes J") << QStringList{"75"} << 60 << 0 << "60";
    QTest::newRow("J stays") << QStringList{"60"} << 60 << -1 << "";
    QTest::newRow("1 stays") << QStringList{"1"} << 60 << -1 << "";
    QTest::newRow("0 is emptied") << QStringList{"0"} << 60 << 0 << "";
    QTest::newRow("00 is emptied") << QStringList{"00"} << 60 << 0 << "";
    QTest::newRow("letters are emptied") << QStringList{"abc"} << 60 << 0 << "";
    QTest::newRow("empty stays empty") << QStringList{""} << 60 << -1 << "";
    QTest::newRow("first row out of range wins") << QStringList{"", "5", "0", "99"} << 60 << 2 << "";
    // With J unknown there is no upper limit, so 5000 stays. The 0 in row 1 still breaks the lower
    // end and is emptied.
    QTest::newRow("J unknown keeps only the lower end") << QStringList{"5000", "0"} << 0 << 1 << "";
}

void TestMeridianRules::toLevelFix()
{
    QFETCH(QStringList, texts);
    QFETCH(int, maxMeridian);
    QFETCH(int, row);
    QFETCH(QString, text);

    const auto fix = calc::toLevelFix(rows(texts), maxMeridian ? std::optional<int>(maxMeridian) : std::nullopt);
    QCOMPARE(fix ? fix->row : -1, row);
    if (fix)
        QCOMPARE(fix->text, text);
}

QTEST_GUILESS_MAIN(TestMeridianRules)
#include "TestMeridianRules.moc"
