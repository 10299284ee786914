/*
 * Checks calc::lifeSkillFigures against a temporary database. initTestCase fills the 生活技能 table
 * once with simple rows, so every expected total can be worked out by hand, and makes that
 * database the one in use. The rules sum the rows from the from-level up to but not including the
 * to-level, with separate columns for the guild and the NPC teacher. A separate test swaps in a
 * database whose table is gone, to see the read failure turned into a message.
 */
#include "TestSupport.h"

#include "calc/LifeSkillRules.h"
#include "db/Connection.h"

#include <QTest>

using testsupport::TempDatabase;

class TestLifeSkillRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void figures_data();
    void figures();
    void databaseFailureIsReported();

private:
    // Holds the filled database for the whole test case, so later tests can switch back to it.
    std::unique_ptr<TempDatabase> m_db;
};

void TestLifeSkillRules::initTestCase()
{
    // Level L costs (L + 1) × 100 experience, × 10 money, × 1 contribution in
    // the guild and × 1000, × 50, × 2 with an NPC; levels 0-5 and 38-41.
    m_db = std::make_unique<TempDatabase>();
    QStringList rows;
    // Levels 6 to 37 are left out on purpose, so a range inside that gap finds no rows.
    for (int level : {0, 1, 2, 3, 4, 5, 38, 39, 40, 41}) {
        const int n = level + 1;
        rows << QStringLiteral("INSERT INTO 生活技能 (等级, 帮派经验, 帮派金钱, 需要帮贡, NPC经验, NPC金钱, 需要人气) "
                               "VALUES (%1, %2, %3, %4, %5, %6, %7)")
                    .arg(level)
                    .arg(n * 100)
                    .arg(n * 10)
                    .arg(n)
                    .arg(n * 1000)
                    .arg(n * 50)
                    .arg(n * 2);
    }
    // All the inserts are joined with semicolons and run in a single exec call.
    m_db->exec(rows.join(u';'));
    m_db->use();
}

void TestLifeSkillRules::figures_data()
{
    const QString wrongLevel = QStringLiteral("您输入的等级有误！");
    const QString npcLimit = QStringLiteral("向NPC学习等级不能超过40级!");
    QTest::addColumn<bool>("npc");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::addColumn<double>("experience");
    QTest::addColumn<double>("money");
    QTest::addColumn<double>("third");

    // rows from .. to - 1
    QTest::newRow("guild 0 to 1 covers level 0") << false << "0" << "1" << "" << 100.0 << 10.0 << 1.0;
    // Levels 2, 3 and 4 give n = 3 + 4 + 5 = 12, hence 1200, 120 and 12.
    QTest::newRow("guild 2 to 5 covers 2, 3, 4") << false << "2" << "5" << "" << 1200.0 << 120.0 << 12.0;
    // The same 12 with the NPC multipliers gives 12000, 600 and 24.
    QTest::newRow("npc 2 to 5") << true << "2" << "5" << "" << 12000.0 << 600.0 << 24.0;
    // The from-level is read by its leading number, and empty text reads as 0, unlike the
    // to-level.
    QTest::newRow("from text 5abc counts as 5") << false << "5abc" << "6" << "" << 600.0 << 60.0 << 6.0;
    QTest::newRow("empty from counts as 0") << false << "" << "1" << "" << 100.0 << 10.0 << 1.0;
    // a range without rows costs nothing
    QTest::newRow("from equal to") << false << "3" << "3" << "" << 0.0 << 0.0 << 0.0;
    QTest::newRow("from above to") << false << "5" << "2" << "" << 0.0 << 0.0 << 0.0;
    // No rows match, so the result is zero with no message.
    QTest::newRow("levels not in the table") << false << "10" << "20" << "" << 0.0 << 0.0 << 0.0;
    // NPC teachers go up to level 40
    QTest::newRow("npc to 40 is accepted") << true << "39" << "40" << "" << 40000.0 << 2000.0 << 80.0;
    QTest::newRow("npc to 41") << true << "40" << "41" << npcLimit << 0.0 << 0.0 << 0.0;
    // Levels 40 and 41 give n = 41 + 42 = 83, so the guild has no cap at 40.
    QTest::newRow("guild has no limit") << false << "40" << "42" << "" << 8300.0 << 830.0 << 83.0;
    // a to-level that is not a number
    QTest::newRow("to with letters") << false << "0" << "abc" << wrongLevel << 0.0 << 0.0 << 0.0;
    QTest::newRow("to empty") << true << "0" << "" << wrongLevel << 0.0 << 0.0 << 0.0;
    QTest::newRow("to number with letters") << false << "0" << "3x" << wrongLevel << 0.0 << 0.0 << 0.0;
}

void TestLifeSkillRules::figures()
{
    QFETCH(bool, npc);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(double, experience);
    QFETCH(double, money);
    QFETCH(double, third);

    const auto figures = calc::lifeSkillFigures(npc ? db::Teacher::Npc : db::Teacher::Guild, from, to);
    QCOMPARE(figures.message, message);
    QCOMPARE(figures.experience, experience);
    QCOMPARE(figures.money, money);
    QCOMPARE(figures.third, third);
}

void TestLifeSkillRules::databaseFailureIsReported()
{
    // A separate database, so dropping its table leaves m_db intact.
    TempDatabase broken;
    broken.exec(QStringLiteral("DROP TABLE 生活技能"));
    broken.use();
    const auto figures = calc::lifeSkillFigures(db::Teacher::Guild, QStringLiteral("0"), QStringLiteral("1"));
    // Switches back before the checks, since a failing QVERIFY returns early and would otherwise
    // leave later tests on the broken database.
    m_db->use();
    QVERIFY2(figures.message.startsWith(QStringLiteral("无法读取生活技能数据：")), qPrintable(figures.message));
    // Beyond the prefix, the table name must appear somewhere in the message.
    QVERIFY(figures.message.contains(QStringLiteral("生活技能")));
}

QTEST_GUILESS_MAIN(TestLifeSkillRules)
#include "TestLifeSkillRules.moc"
