/*
 * Data-driven checks of the per-level experience table and the meridian experience and money
 * tables, by single entry and by range sum. Each slot has a _data companion that declares its
 * columns and rows, and QTest runs the slot once per row, reading the row through QFETCH. Results
 * that may be absent go through optionalValue before comparison, and a row expects a default
 * QVariant where no result should come back.
 */
#include "OptionalValue.h"

#include "calc/ExperienceTables.h"

#include <QTest>

using namespace calc;

namespace {
// Expected value for lookups and sums that must yield nothing, as opposed to a real 0.0.
const QVariant none;
} // namespace

class TestExperienceTables : public QObject
{
    Q_OBJECT

private slots:
    void levelEntry_data();
    void levelEntry();
    void levelSum_data();
    void levelSum();
    void meridianEntry_data();
    void meridianEntry();
    void meridianSum_data();
    void meridianSum();
};

void TestExperienceTables::levelEntry_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QVariant>("experience");

    // The level table runs from level 1 to level 69, so rows 0, 70 and -1 probe both edges and
    // below.
    QTest::newRow("first entry belongs to level 1") << 1 << QVariant(89.0);
    QTest::newRow("level 2") << 2 << QVariant(195.0);
    // Steps between neighbours are not steady: 29 to 30 adds 25211, but 30 to 31 adds only 2136.
    QTest::newRow("uneven step 29") << 29 << QVariant(116756.0);
    QTest::newRow("uneven step 30") << 30 << QVariant(141967.0);
    QTest::newRow("uneven step 31") << 31 << QVariant(144103.0);
    QTest::newRow("jump at 49") << 49 << QVariant(600687.0);
    QTest::newRow("last entry 69") << 69 << QVariant(3003942.0);
    QTest::newRow("no entry for level 0") << 0 << none;
    QTest::newRow("no entry for level 70") << 70 << none;
    QTest::newRow("no entry below 0") << -1 << none;
}

void TestExperienceTables::levelEntry()
{
    QFETCH(int, level);
    QFETCH(QVariant, experience);
    QCOMPARE(optionalValue(levelExperience(level)), experience);
}

void TestExperienceTables::levelSum_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QVariant>("sum");

    QTest::newRow("one entry") << 1 << 1 << QVariant(89.0);
    // Both ends are included, so first 1 and last 9 add nine entries, the cost of going from level
    // 1 to level 10.
    QTest::newRow("levels 1 to 10") << 1 << 9 << QVariant(13893.0);
    QTest::newRow("whole table") << 1 << 69 << QVariant(39485466.0);
    // 116756 + 141967 + 144103 = 402826.
    QTest::newRow("uneven entries 29 to 31") << 29 << 31 << QVariant(402826.0);
    // A reversed range gives 0, while a range touching a level without an entry gives nothing at
    // all.
    QTest::newRow("empty range") << 5 << 4 << QVariant(0.0);
    QTest::newRow("reaches below the table") << 0 << 3 << none;
    QTest::newRow("reaches above the table") << 60 << 70 << none;
}

void TestExperienceTables::levelSum()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QVariant, sum);
    QCOMPARE(optionalValue(levelExperienceSum(first, last)), sum);
}

void TestExperienceTables::meridianEntry_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QVariant>("experience");
    QTest::addColumn<QVariant>("money");

    // The meridian tables start at level 0 and end at level 68, one level lower than the level
    // table.
    QTest::newRow("first entry belongs to level 0") << 0 << QVariant(17.0) << QVariant(6.0);
    QTest::newRow("money not a multiple of ten at 23")
        << 23 << QVariant(4763.0) << QVariant(1648.0);
    QTest::newRow("money not a multiple of ten at 27")
        << 27 << QVariant(8030.0) << QVariant(2675.0);
    QTest::newRow("last entry 68") << 68 << QVariant(192060.0) << QVariant(65500.0);
    QTest::newRow("no entry for level 69") << 69 << none << none;
    QTest::newRow("no entry below 0") << -1 << none << none;
}

void TestExperienceTables::meridianEntry()
{
    QFETCH(int, level);
    QFETCH(QVariant, experience);
    QFETCH(QVariant, money);
    QCOMPARE(optionalValue(meridianExperience(level)), experience);
    // Experience and money come from separate tables but must agree on which levels exist.
    QCOMPARE(optionalValue(meridianMoney(level)), money);
}

void TestExperienceTables::meridianSum_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QVariant>("experience");
    QTest::addColumn<QVariant>("money");

    QTest::newRow("levels 0 to 10") << 0 << 9 << QVariant(1641.0) << QVariant(565.0);
    QTest::newRow("whole tables") << 0 << 68 << QVariant(2972026.0) << QVariant(1013438.0);
    // An empty range yields 0 in both tables, matching the level-table sum.
    QTest::newRow("empty range") << 7 << 3 << QVariant(0.0) << QVariant(0.0);
    QTest::newRow("reaches above the tables") << 60 << 69 << none << none;
    QTest::newRow("reaches below the tables") << -1 << 2 << none << none;
}

void TestExperienceTables::meridianSum()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QVariant, experience);
    QFETCH(QVariant, money);
    QCOMPARE(optionalValue(meridianExperienceSum(first, last)), experience);
    QCOMPARE(optionalValue(meridianMoneySum(first, last)), money);
}

QTEST_GUILESS_MAIN(TestExperienceTables)
#include "TestExperienceTables.moc"
