/*
 * Checks the text-driven rules for character levels: experience needed between two levels, checks
 * on the typed experience, levels reached with a given experience, the money cap of a level, and
 * two limit tests on typed values. Functions that parse text are fed empty text, letters, trailing
 * letters and fractions, because their parsing rules differ: level ranges need whole numbers,
 * moneyCapOf accepts fractions, and the limit checks read a leading number. The combined results
 * carry a message, empty on success, next to optional values, and absent values are compared
 * against none.
 */
#include "OptionalValue.h"

#include "calc/LevelRules.h"

#include <QTest>

using namespace calc;

namespace {
// Shared hint texts that several rows expect.
const QString wrongLevel = QStringLiteral("您输入的等级有误！");
const QString noExperience = QStringLiteral("请您输入现有经验值！");
const QVariant none;
} // namespace

class TestLevelRules : public QObject
{
    Q_OBJECT

private slots:
    void levelToExperience_data();
    void levelToExperience();
    void experienceEntryProblem_data();
    void experienceEntryProblem();
    void experienceToLevel_data();
    void experienceToLevel();
    void moneyCap_data();
    void moneyCap();
    void typedLevelLimit_data();
    void typedLevelLimit();
    void moneyCeiling_data();
    void moneyCeiling();
};

void TestLevelRules::levelToExperience_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("maxLevel");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QVariant>("experience");

    // sums of the entries from .. to - 1
    QTest::newRow("1 to 2") << "1" << "2" << 70 << "" << QVariant(89.0);
    // Same figure as levelExperienceSum(1, 9) in the table test.
    QTest::newRow("1 to 10") << "1" << "10" << 70 << "" << QVariant(13893.0);
    QTest::newRow("1 to 70, the whole table") << "1" << "70" << 70 << "" << QVariant(39485466.0);
    // Only entry 69 is summed, which is 3003942.
    QTest::newRow("69 to 70 with a higher maximum") << "69" << "70" << 100 << "" << QVariant(3003942.0);
    // no range: no message, empty result
    QTest::newRow("from above to") << "5" << "3" << 70 << "" << none;
    QTest::newRow("from equal to") << "5" << "5" << 70 << "" << none;
    // The reversed-range case is settled before any bound is checked, so even levels beyond the
    // table give no message here.
    QTest::newRow("beyond the table but reversed") << "80" << "75" << 100 << "" << none;
    // outside the bounds
    QTest::newRow("from 0") << "0" << "2" << 70 << wrongLevel << none;
    QTest::newRow("from empty") << "" << "2" << 70 << wrongLevel << none;
    QTest::newRow("to 1") << "1" << "1" << 70 << wrongLevel << none;
    QTest::newRow("to above the maximum") << "1" << "71" << 70 << wrongLevel << none;
    QTest::newRow("from above maximum - 1") << "70" << "70" << 70 << wrongLevel << none;
    // With maxLevel 1 no target level fits, so every range fails.
    QTest::newRow("maximum level 1 allows nothing") << "1" << "2" << 1 << wrongLevel << none;
    // texts that are not whole numbers (pasted)
    QTest::newRow("from with letters") << "5abc" << "10" << 70 << wrongLevel << none;
    QTest::newRow("to with letters") << "1" << "10abc" << 70 << wrongLevel << none;
    // Ranges need whole numbers; "2.5" is rejected although moneyCapOf accepts it.
    QTest::newRow("from with a fraction") << "2.5" << "10" << 70 << wrongLevel << none;
    // the table has no entry for level 70 and above
    QTest::newRow("range needs entry 70") << "1" << "71" << 100 << wrongLevel << none;
    QTest::newRow("range far above the table") << "75" << "90" << 100 << wrongLevel << none;
}

void TestLevelRules::levelToExperience()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, maxLevel);
    QFETCH(QString, message);
    QFETCH(QVariant, experience);

    const auto result = calc::levelToExperience(from, to, maxLevel);
    QCOMPARE(result.message, message);
    QCOMPARE(optionalValue(result.experience), experience);
}

void TestLevelRules::experienceEntryProblem_data()
{
    QTest::addColumn<QString>("experience");
    QTest::addColumn<QString>("message");

    // An empty result means the typed experience is usable.
    QTest::newRow("empty") << "" << noExperience;
    QTest::newRow("letters") << "abc" << noExperience;
    // Trailing letters make the text invalid, while "0" is accepted.
    QTest::newRow("number with letters") << "12abc" << noExperience;
    QTest::newRow("digits") << "88" << "";
    QTest::newRow("zero") << "0" << "";
}

void TestLevelRules::experienceEntryProblem()
{
    QFETCH(QString, experience);
    QFETCH(QString, message);
    QCOMPARE(calc::experienceEntryProblem(experience), message);
}

void TestLevelRules::experienceToLevel_data()
{
    QTest::addColumn<QString>("experience");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("maxLevel");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QVariant>("levelReached");
    QTest::addColumn<QVariant>("leftOver");
    QTest::addColumn<QVariant>("stillNeeded");
    QTest::addColumn<QVariant>("nextLevel");

    // passing levels while the experience lasts
    QTest::newRow("88 does not pass level 1")
        << "88" << "1" << 70 << "" << QVariant(1) << none << QVariant(1.0) << QVariant(2);
    QTest::newRow("0 experience") << "0" << "1" << 70 << "" << QVariant(1) << none << QVariant(89.0) << QVariant(2);
    QTest::newRow("1000 from level 1")
        << "1000" << "1" << 70 << "" << QVariant(4) << QVariant(343.0) << QVariant(307.0) << QVariant(5);
    QTest::newRow("later start level")
        << "20000" << "10" << 70 << "" << QVariant(12) << QVariant(6762.0) << QVariant(2675.0) << QVariant(13);
    // experience used up exactly: the next level's full entry is still shown
    QTest::newRow("89 passes level 1 exactly")
        << "89" << "1" << 70 << "" << QVariant(2) << QVariant(0.0) << QVariant(195.0) << QVariant(3);
    QTest::newRow("13893 reaches level 10 exactly")
        << "13893" << "1" << 70 << "" << QVariant(10) << QVariant(0.0) << QVariant(5781.0) << QVariant(11);
    // the top: no next level
    QTest::newRow("passing level 69 stops at 70")
        << "39485466" << "1" << 70 << "" << QVariant(70) << QVariant(0.0) << none << none;
    QTest::newRow("left over at the top")
        << "39485471" << "1" << 70 << "" << QVariant(70) << QVariant(5.0) << none << none;
    QTest::newRow("top of the table below a higher maximum")
        << "99999999" << "1" << 100 << "" << QVariant(70) << QVariant(60514533.0) << none << none;
    // Starting at the top passes no level, so no leftOver is reported.
    QTest::newRow("start at 70") << "500" << "70" << 70 << "" << QVariant(70) << none << none << none;
    QTest::newRow("passing the maximum level stops there")
        << "39485466" << "1" << 69 << "" << QVariant(69) << QVariant(0.0) << none << none;
    QTest::newRow("maximum level 10")
        << "39485466" << "1" << 10 << "" << QVariant(10) << QVariant(39465792.0) << none << none;
    QTest::newRow("start above the maximum changes no level")
        << "88" << "71" << 70 << "" << none << none << none << none;
    // starting levels that are wrong
    QTest::newRow("start 0") << "88" << "0" << 70 << wrongLevel << none << none << none << none;
    QTest::newRow("start empty") << "88" << "" << 70 << wrongLevel << none << none << none << none;
    QTest::newRow("start with letters") << "88" << "1abc" << 70 << wrongLevel << none << none << none << none;
    QTest::newRow("start above the table") << "88" << "71" << 100 << wrongLevel << none << none << none << none;
}

void TestLevelRules::experienceToLevel()
{
    QFETCH(QString, experience);
    QFETCH(QString, start);
    QFETCH(int, maxLevel);
    QFETCH(QString, message);
    QFETCH(QVariant, levelReached);
    QFETCH(QVariant, leftOver);
    QFETCH(QVariant, stillNeeded);
    QFETCH(QVariant, nextLevel);

    const auto result = calc::experienceToLevel(experience, start, maxLevel);
    QCOMPARE(result.message, message);
    QCOMPARE(optionalValue(result.levelReached), levelReached);
    QCOMPARE(optionalValue(result.leftOver), leftOver);
    QCOMPARE(optionalValue(result.stillNeeded), stillNeeded);
    QCOMPARE(optionalValue(result.nextLevel), nextLevel);
}

void TestLevelRules::moneyCap_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QVariant>("cap");

    QTest::newRow("level 1") << "1" << QVariant(12000.0);
    QTest::newRow("level 10") << "10" << QVariant(210000.0);
    QTest::newRow("level 69") << "69" << QVariant(9532000.0);
    QTest::newRow("level 70") << "70" << QVariant(9810000.0);
    QTest::newRow("level 122, below the ceiling") << "122" << QVariant(29778000.0);
    // The cap itself is not clipped at 30000000; aboveMoneyCeiling judges that separately.
    QTest::newRow("level 123, above the ceiling") << "123" << QVariant(30268000.0);
    // A fractional level is accepted here, unlike in the range rules.
    QTest::newRow("a fraction is a number") << "2.5" << QVariant(22500.0);
    // Text that is not a whole number gives no cap.
    QTest::newRow("empty is not a number") << "" << none;
    QTest::newRow("letters are not a number") << "abc" << none;
    QTest::newRow("number with letters is not a number") << "7a" << none;
}

void TestLevelRules::moneyCap()
{
    QFETCH(QString, level);
    QFETCH(QVariant, cap);
    QCOMPARE(optionalValue(calc::moneyCapOf(level)), cap);
}

void TestLevelRules::typedLevelLimit_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("above");

    // The limit is reached from 70 upward; the leading number counts and text without one reads as
    // 0.
    QTest::newRow("69 is allowed") << "69" << false;
    QTest::newRow("70 is above") << "70" << true;
    QTest::newRow("69.5 is above") << "69.5" << true;
    QTest::newRow("leading value counts") << "70abc" << true;
    QTest::newRow("letters are 0") << "abc" << false;
    QTest::newRow("empty is 0") << "" << false;
}

void TestLevelRules::typedLevelLimit()
{
    QFETCH(QString, level);
    QFETCH(bool, above);
    QCOMPARE(calc::aboveTypedLevelLimit(level), above);
}

void TestLevelRules::moneyCeiling_data()
{
    QTest::addColumn<QString>("cap");
    QTest::addColumn<bool>("above");

    // Only values strictly above 30000000 count, exponent notation is parsed, and empty text is
    // not above.
    QTest::newRow("the ceiling itself") << "30000000" << false;
    QTest::newRow("just above") << "30000001" << true;
    QTest::newRow("cap of level 123") << "30268000" << true;
    QTest::newRow("exponent form") << "2E+21" << true;
    QTest::newRow("empty") << "" << false;
}

void TestLevelRules::moneyCeiling()
{
    QFETCH(QString, cap);
    QFETCH(bool, above);
    QCOMPARE(calc::aboveMoneyCeiling(cap), above);
}

QTEST_GUILESS_MAIN(TestLevelRules)
#include "TestLevelRules.moc"
