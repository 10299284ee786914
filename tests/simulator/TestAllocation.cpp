/*
 * Tests the simulator's point allocation, in which attributes and potential are held as text. It
 * covers the sect table and the fixed figures for a fresh character, the sects offered for each
 * role, and levelling from a sect's starting row. It also covers capping a typed level at the
 * maximum, raising and lowering one attribute against potential and its floor, and applying a
 * batch of typed amounts. Last come reading the maximum level from a DJ value and loading it from
 * the database. The helpers pts and texts build Points and AttributeTexts from five-entry string
 * lists; Level10 and Level20 are 丐帮's attributes at levels 10 and 20.
 */
#include "TestSupport.h"

#include "db/Connection.h"
#include "simulator/Allocation.h"
#include "simulator/MaxLevel.h"
#include "simulator/SectTable.h"

#include <QTest>

using namespace simulator;

namespace {

// Copies the first AttributeCount entries, so the list must hold at least that many; each list
// here has five.
Points pts(const QStringList &attributes, const QString &potential)
{
    Points p;
    // Attribute order follows the lists: 体质 at 0, 力量 at 2 and 敏捷 at 4, as the row names below
    // show.
    for (int i = 0; i < AttributeCount; ++i)
        p.attributes[i] = attributes[i];
    p.potential = potential;
    return p;
}

AttributeTexts texts(const QStringList &list)
{
    AttributeTexts t;
    for (int i = 0; i < AttributeCount; ++i)
        t[i] = list[i];
    return t;
}

// 丐帮's starting row. Each level above 10 adds 1 to every attribute and 5 to potential, so ten
// levels give Level20 with potential 50.
const QStringList Level10 { "30", "20", "60", "20", "20" };
const QStringList Level20 { "40", "30", "70", "30", "30" };

} // namespace

// Lets Points serve as a QTest data column.
Q_DECLARE_METATYPE(simulator::Points)

class TestAllocation : public QObject {
    Q_OBJECT

private slots:
    void sectRows_data();
    void sectRows();
    void fixedFigures();
    void roles_data();
    void roles();
    void levelStep_data();
    void levelStep();
    void cappedLevel_data();
    void cappedLevel();
    void raise_data();
    void raise();
    void lower_data();
    void lower();
    void batch_data();
    void batch();
    void maxLevelFromDJ_data();
    void maxLevelFromDJ();
    void loadMaxLevelFailures_data();
    void loadMaxLevelFailures();
};

void TestAllocation::sectRows_data()
{
    QTest::addColumn<QString>("sect");
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<double>("life");
    QTest::addColumn<double>("energy");

    // 物攻
    QTest::newRow("丐帮") << "丐帮" << Level10 << 480.0 << 270.0;
    // 西域密宗 has exactly 丐帮's starting attributes, life and energy.
    QTest::newRow("西域密宗 as 丐帮") << "西域密宗" << Level10 << 480.0 << 270.0;
    // 法功
    QTest::newRow("古墓") << "古墓" << QStringList { "30", "60", "20", "20", "20" } << 480.0 << 510.0;
    QTest::newRow("白驼山庄 as 古墓") << "白驼山庄" << QStringList { "30", "60", "20", "20", "20" } << 480.0 << 510.0;
    // 封系
    QTest::newRow("绝情谷") << "绝情谷" << QStringList { "40", "30", "20", "30", "30" } << 580.0 << 330.0;
    QTest::newRow("桃花岛 as 绝情谷") << "桃花岛" << QStringList { "40", "30", "20", "30", "30" } << 580.0 << 330.0;
    QTest::newRow("百花谷 as 绝情谷") << "百花谷" << QStringList { "40", "30", "20", "30", "30" } << 580.0 << 330.0;
    // 治疗: the two sects differ
    QTest::newRow("全真教") << "全真教" << QStringList { "40", "30", "20", "40", "20" } << 580.0 << 330.0;
    // The two healing sects differ: 全真教 leads with 40 in the first attribute and 580 life, while
    // 大理段氏 leads with 40 in the second and has 480 life and 390 energy.
    QTest::newRow("大理段氏") << "大理段氏" << QStringList { "30", "40", "20", "40", "20" } << 480.0 << 390.0;
}

void TestAllocation::sectRows()
{
    QFETCH(QString, sect);
    QFETCH(QStringList, start);
    QFETCH(double, life);
    QFETCH(double, energy);

    const SectRow *row = findSect(sect);
    QVERIFY(row);
    QCOMPARE(row->name, sect);
    // startingPoints gives the sect's own attributes with potential "0".
    QCOMPARE(startingPoints(*row), pts(start, "0"));
    QCOMPARE(row->life, life);
    QCOMPARE(row->energy, energy);
}

void TestAllocation::fixedFigures()
{
    // The game's own figures for a fresh character, which the formulas do
    // not give (丐帮 recomputes to 157, 278 and 490).
    const struct {
        // The sect name, which findSect is asked for.
        const char *sect;
        // Seven derived figures per sect, compared as a whole array.
        std::array<double, DerivedCount> derived;
    } rows[] = {
        { "丐帮", { 156, 60, 102, 102, 134, 58, 25 } },
        { "古墓", { 104, 60, 126, 126, 134, 58, 21 } },
        { "绝情谷", { 104, 90, 94, 94, 134, 78, 30 } },
        { "全真教", { 104, 120, 98, 98, 134, 58, 24 } },
        { "大理段氏", { 104, 120, 106, 106, 134, 58, 23 } },
    };
    for (const auto &r : rows)
        QCOMPARE(findSect(QString::fromUtf8(r.sect))->derived, r.derived);
    // An unknown sect or an empty name finds no row.
    QVERIFY(!findSect(QStringLiteral("少林")));
    QVERIFY(!findSect(QString()));
}

void TestAllocation::roles_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("thirdShown");

    // Role indexes run from 0 to 3. Only the sealing role shows the third sect.
    QTest::newRow("物攻") << 0 << "丐帮"
                          << "西域密宗" << false;
    QTest::newRow("法功") << 1 << "古墓"
                          << "白驼山庄" << false;
    QTest::newRow("封系 adds 百花谷") << 2 << "绝情谷"
                                      << "桃花岛" << true;
    QTest::newRow("治疗") << 3 << "全真教"
                          << "大理段氏" << false;
}

void TestAllocation::roles()
{
    QFETCH(int, role);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, thirdShown);

    const RoleSects sects = roleSects(role);
    QCOMPARE(sects.first, first);
    QCOMPARE(sects.second, second);
    QCOMPARE(sects.thirdShown, thirdShown);
    QVERIFY(findSect(sects.first));
    QVERIFY(findSect(sects.second));
    // The third sect's name must exist in the table, whichever role is chosen.
    QVERIFY(findSect(thirdSectName()));
}

void TestAllocation::levelStep_data()
{
    QTest::addColumn<QString>("sect");
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<Points>("expected");

    // Each sect levels from its own starting attributes
    QTest::newRow("丐帮 level 20") << "丐帮"
                                   << "20" << true << pts(Level20, "50");
    // 古墓 starts from its own row (30, 60, 20, 20, 20), so ten levels give 40, 70, 30, 30, 30.
    QTest::newRow("古墓 level 20") << "古墓"
                                   << "20" << true << pts({ "40", "70", "30", "30", "30" }, "50");
    // 大理段氏 goes from 30, 40, 20, 40, 20 at level 10 to +60 on each attribute at level 70, and
    // potential is 60 × 5 = 300.
    QTest::newRow("大理段氏 level 70") << "大理段氏"
                                       << "70" << true << pts({ "90", "100", "80", "100", "80" }, "300");
    QTest::newRow("level 10 gives the row") << "绝情谷"
                                            << "10" << true << pts({ "40", "30", "20", "30", "30" }, "0");
    // No lower bound
    QTest::newRow("丐帮 level 5") << "丐帮"
                                  << "5" << true << pts({ "25", "15", "55", "15", "15" }, "-25");
    // Level 0 is 10 levels below the start: −10 on each attribute and potential (0 − 10) × 5 =
    // −50.
    QTest::newRow("level 0") << "丐帮"
                             << "0" << true << pts({ "20", "10", "50", "10", "10" }, "-50");
    // Any number counts, blanks around it too
    QTest::newRow("fractional level") << "丐帮"
                                      << "10.5" << true << pts({ "30.5", "20.5", "60.5", "20.5", "20.5" }, "2.5");
    // The surrounding spaces are ignored: level 12 gives +2 on each attribute and potential 10.
    QTest::newRow("blanks around") << "丐帮"
                                   << " 12 " << true << pts({ "32", "22", "62", "22", "22" }, "10");
    // A level that is not a number changes nothing
    QTest::newRow("empty") << "丐帮"
                           << "" << false << Points {};
    QTest::newRow("letters") << "丐帮"
                             << "abc" << false << Points {};
    // The whole text must be a number; 20a is refused, not read as 20.
    QTest::newRow("digits then letters") << "丐帮"
                                         << "20a" << false << Points {};
    QTest::newRow("minus sign alone") << "丐帮"
                                      << "-" << false << Points {};
}

void TestAllocation::levelStep()
{
    QFETCH(QString, sect);
    QFETCH(QString, level);
    QFETCH(bool, applied);
    QFETCH(Points, expected);

    // The sect names in the data all exist, so findSect never returns null here.
    const auto result = simulator::levelStep(*findSect(sect), level);
    QCOMPARE(result.has_value(), applied);
    if (applied)
        QCOMPARE(*result, expected);
}

void TestAllocation::cappedLevel_data()
{
    QTest::addColumn<QString>("text");
    // A null expected text means no change is proposed and the typed level stays.
    QTest::addColumn<QString>("capped"); // null: stays

    QTest::newRow("above the maximum") << "71"
                                       << "70";
    QTest::newRow("far above") << "999"
                               << "70";
    // Unlike levelStep, the cap reads a leading number and ignores what follows, so 80abc counts
    // as 80.
    QTest::newRow("leading value above") << "80abc"
                                         << "70";
    // 1e3 is read as 1000, which is above 70.
    QTest::newRow("exponent form") << "1e3"
                                   << "70";
    // A level equal to the maximum is left as typed.
    QTest::newRow("the maximum stays") << "70" << QString();
    QTest::newRow("fraction just above") << "70.5"
                                         << "70";
    QTest::newRow("below") << "35" << QString();
    // There is no lower bound: only values above the maximum are changed.
    QTest::newRow("negative: no lower bound") << "-5" << QString();
    QTest::newRow("letters") << "abc" << QString();
    QTest::newRow("empty") << "" << QString();
}

void TestAllocation::cappedLevel()
{
    QFETCH(QString, text);
    QFETCH(QString, capped);

    // The maximum carries both its text and its number; the capped text is the text "70".
    const auto result = simulator::cappedLevel(text, MaxLevel { QStringLiteral("70"), 70 });
    QCOMPARE(result.has_value(), !capped.isNull());
    if (result)
        QCOMPARE(*result, capped);
}

void TestAllocation::raise_data()
{
    QTest::addColumn<Points>("before");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<Points>("after");

    // With no potential left, no raise is allowed.
    QTest::newRow("+1 at potential 0") << pts(Level10, "0") << 0 << 1 << false << Points {};
    QTest::newRow("+5 at potential 0") << pts(Level10, "0") << 0 << 5 << false << Points {};
    QTest::newRow("+5 on 力量 at potential 50")
        << pts(Level20, "50") << 2 << 5 << true << pts({ "40", "30", "75", "30", "30" }, "45");
    // A raise needs potential at least as large as the step: 3 allows +1 but not +5.
    QTest::newRow("+5 at potential 3") << pts(Level20, "3") << 4 << 5 << false << Points {};
    QTest::newRow("+1 at potential 3") << pts(Level20, "3") << 4 << 1 << true
                                       << pts({ "40", "30", "70", "30", "31" }, "2");
    // Potential equal to the step is enough and leaves 0.
    QTest::newRow("+5 at potential exactly 5")
        << pts(Level20, "5") << 0 << 5 << true << pts({ "45", "30", "70", "30", "30" }, "0");
    // A +1 only needs potential above zero, so 0.5 allows it and leaves −0.5.
    QTest::newRow("+1 needs only some potential")
        << pts(Level20, "0.5") << 1 << 1 << true << pts({ "40", "31", "70", "30", "30" }, "-0.5");
    // Negative potential, as after levelling down, blocks every raise.
    QTest::newRow("+1 at negative potential") << pts(Level10, "-25") << 0 << 1 << false << Points {};
    // Empty texts, before a sect is chosen, are refused.
    QTest::newRow("+1 before any sect") << pts({ "", "", "", "", "" }, "") << 0 << 1 << false << Points {};
}

void TestAllocation::raise()
{
    QFETCH(Points, before);
    QFETCH(int, index);
    QFETCH(int, step);
    QFETCH(bool, applied);
    QFETCH(Points, after);

    const auto result = simulator::raise(before, index, step);
    QCOMPARE(result.has_value(), applied);
    if (applied)
        QCOMPARE(*result, after);
}

void TestAllocation::lower_data()
{
    QTest::addColumn<Points>("before");
    QTest::addColumn<QStringList>("floors");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<Points>("after");

    const Points raised = pts({ "40", "30", "75", "30", "30" }, "45"); // +5 on 力量 at level 20
    // Lowering gives each point back to potential: 75 − 5 returns to the floor 70, and 45 + 5 =
    // 50.
    QTest::newRow("-5 takes the +5 back") << raised << Level20 << 2 << 5 << true << pts(Level20, "50");
    QTest::newRow("-1 above the floor") << raised << Level20 << 2 << 1 << true
                                        << pts({ "40", "30", "74", "30", "30" }, "46");
    // An attribute already at its floor cannot be lowered.
    QTest::newRow("-1 at the floor") << pts(Level20, "50") << Level20 << 2 << 1 << false << Points {};
    // 73 − 5 = 68 would fall below the floor 70. The whole step is refused, not cut short to 70.
    QTest::newRow("-5 would pass the floor")
        << pts({ "40", "30", "73", "30", "30" }, "47") << Level20 << 2 << 5 << false << Points {};
    // Only the attribute's own floor counts: the others at theirs do not block it
    QTest::newRow("-1 on 敏捷, the rest at their floors") << pts({ "40", "30", "70", "30", "32" }, "48") << Level20 << 4
                                                          << 1 << true << pts({ "40", "30", "70", "30", "31" }, "49");
    // Index 0 (体质) is still at its floor of 40, even though 力量 was raised.
    QTest::newRow("-1 on 体质 at its floor") << raised << Level20 << 0 << 1 << false << Points {};
    // Fractional points come back to the floor exactly
    QTest::newRow("fraction down to the floor")
        << pts({ "31.3", "20", "60", "20", "20" }, "0") << QStringList { "30.3", "20", "60", "20", "20" } << 0 << 1
        << true << pts({ "30.3", "20", "60", "20", "20" }, "1");
    // No floor recorded yet: nothing to lower to
    QTest::newRow("before any sect") << pts({ "", "", "", "", "" }, "") << QStringList { "", "", "", "", "" } << 0 << 1
                                     << false << Points {};
}

void TestAllocation::lower()
{
    QFETCH(Points, before);
    QFETCH(QStringList, floors);
    QFETCH(int, index);
    QFETCH(int, step);
    QFETCH(bool, applied);
    QFETCH(Points, after);

    // The floors are what the attributes may not be lowered below.
    const auto result = simulator::lower(before, texts(floors), index, step);
    QCOMPARE(result.has_value(), applied);
    if (applied)
        QCOMPARE(*result, after);
}

void TestAllocation::batch_data()
{
    QTest::addColumn<Points>("before");
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<double>("sum");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<Points>("after");

    const Points twelve = pts(Level20, "12");
    // The batch sums to 15, more than the 12 potential, so nothing is applied.
    QTest::newRow("10 and 5 against 12") << twelve << QStringList { "10", "", "5", "", "" } << 15.0 << false
                                         << Points {};
    // A sum equal to potential is allowed: 40 + 10 = 50, 70 + 2 = 72 and potential 0.
    QTest::newRow("10 and 2 use all 12") << twelve << QStringList { "10", "", "2", "", "" } << 12.0 << true
                                         << pts({ "50", "30", "72", "30", "30" }, "0");
    // An empty batch sums to 0 and is applied unchanged, even with no potential.
    QTest::newRow("all empty") << twelve << QStringList { "", "", "", "", "" } << 0.0 << true << twelve;
    QTest::newRow("all empty at potential 0")
        << pts(Level10, "0") << QStringList { "", "", "", "", "" } << 0.0 << true << pts(Level10, "0");
    // Amounts 1 to 5 add 15 in total, leaving 50 − 15 = 35.
    QTest::newRow("every field") << pts(Level20, "50") << QStringList { "1", "2", "3", "4", "5" } << 15.0 << true
                                 << pts({ "41", "32", "73", "34", "35" }, "35");
    // Only whole numbers of at least 0 count: a negative amount would take
    // points below the floor and make potential from nothing
    QTest::newRow("-10 on 体质 counts as no amount")
        << pts(Level10, "0") << QStringList { "-10", "", "", "", "" } << 0.0 << true << pts(Level10, "0");
    // A negative amount is dropped from the sum and from its attribute alike.
    QTest::newRow("-99999 on 敏捷 counts as no amount")
        << pts(Level10, "0") << QStringList { "", "", "", "", "-99999" } << 0.0 << true << pts(Level10, "0");
    // The negative field is ignored, while 5 on 力量 still applies.
    QTest::newRow("-99999 on 敏捷 beside 5 on 力量")
        << pts(Level20, "50") << QStringList { "", "", "5", "", "-99999" } << 5.0 << true
        << pts({ "40", "30", "75", "30", "30" }, "45");
    // A fraction is not a whole amount, so it is skipped.
    QTest::newRow("1.5 counts as no amount") << pts(Level20, "5") << QStringList { "", "", "", "", "1.5" } << 0.0
                                             << true << pts(Level20, "5");
    QTest::newRow("0 counts and adds nothing") << pts(Level20, "5") << QStringList { "0", "", "", "", "" } << 0.0
                                               << true << pts(Level20, "5");
    // −0 reads as the whole number 0.
    QTest::newRow("-0 is 0") << pts(Level20, "5") << QStringList { "-0", "", "", "", "" } << 0.0 << true
                             << pts(Level20, "5");
    // A field that is not a number adds nothing to its attribute nor to the sum
    QTest::newRow("5a adds nothing") << pts(Level10, "0") << QStringList { "", "", "5a", "", "" } << 0.0 << true
                                     << pts(Level10, "0");
    // 5a is skipped, and 3 on 体质 uses all 3 potential: 43 and potential 0.
    QTest::newRow("5a beside 3") << pts(Level20, "3") << QStringList { "3", "5a", "", "", "" } << 3.0 << true
                                 << pts({ "43", "30", "70", "30", "30" }, "0");
    // Letters add nothing and leave potential untouched.
    QTest::newRow("letters") << pts(Level20, "3") << QStringList { "", "", "", "abc", "" } << 0.0 << true
                             << pts(Level20, "3");
    // Spaces around 2 are ignored: 30 + 2 = 32 and potential 3 − 2 = 1.
    QTest::newRow("blanks around a number") << pts(Level20, "3") << QStringList { "", "", "", " 2 ", "" } << 2.0 << true
                                            << pts({ "40", "30", "70", "32", "30" }, "1");
    // Tenths are no whole amounts
    QTest::newRow("tenths count as no amount") << pts(Level20, "0.3") << QStringList { "0.1", "0.1", "0.1", "", "" }
                                               << 0.0 << true << pts(Level20, "0.3");
}

void TestAllocation::batch()
{
    QFETCH(Points, before);
    QFETCH(QStringList, amounts);
    QFETCH(double, sum);
    QFETCH(bool, applied);
    QFETCH(Points, after);

    // batchSum is checked on its own, against the same amounts batch then applies.
    QCOMPARE(batchSum(texts(amounts)), sum);
    // Every shown case except the one that sums to 15 against 12 potential is applied.
    const auto result = simulator::batch(before, texts(amounts));
    QCOMPARE(result.has_value(), applied);
    if (applied)
        QCOMPARE(*result, after);
}

void TestAllocation::maxLevelFromDJ_data()
{
    QTest::addColumn<QString>("dj");
    QTest::addColumn<int>("value"); // 0: refused

    QTest::newRow("70") << "70" << 70;
    QTest::newRow("10, the starting level") << "10" << 10;
    // Accepted DJ values run from 10 to 32767: 9, 32768, fractions, letters and empty text are
    // refused.
    QTest::newRow("largest 16-bit") << "32767" << 32767;
    QTest::newRow("9: below the starting level") << "9" << 0;
    QTest::newRow("beyond 16 bits") << "32768" << 0;
    QTest::newRow("fraction") << "10.5" << 0;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestAllocation::maxLevelFromDJ()
{
    QFETCH(QString, dj);
    QFETCH(int, value);

    // maxLevelFrom gives either a maximum or an error text.
    const MaxLevelCheck check = maxLevelFrom(dj);
    QCOMPARE(check.maxLevel.has_value(), value != 0);
    if (check.maxLevel) {
        QCOMPARE(check.maxLevel->value, value);
        // The accepted maximum keeps the DJ text exactly as given.
        QCOMPARE(check.maxLevel->text, dj);
        QVERIFY(check.error.isEmpty());
    } else {
        // The error quotes the refused DJ text between the quote marks 「“」 and 「”」.
        QVERIFY(check.error.contains(QStringLiteral("DJ 值“%1”").arg(dj)));
    }
}

void TestAllocation::loadMaxLevelFailures_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("reason");

    // A null reason marks success. contains() with a null string is true for any text, so the
    // error check below passes there too.
    QTest::newRow("usable") << "ok" << QString();
    QTest::newRow("missing file") << "missing"
                                  << "找不到数据库文件";
    QTest::newRow("no settings row") << "norow"
                                     << "数据库中没有设置行";
    QTest::newRow("DJ below 10") << "low"
                                 << "DJ 值“5”";
}

void TestAllocation::loadMaxLevelFailures()
{
    QFETCH(QString, setup);
    QFETCH(QString, reason);

    // The constructor's text becomes the database's DJ value: "5" for the low case, which the
    // expected 「DJ 值“5”」 shows, and "70" otherwise.
    testsupport::TempDatabase database(setup == QLatin1String("low") ? QStringLiteral("5") : QStringLiteral("70"));
    database.use();
    // Points the database at a path next to the real file that does not exist.
    if (setup == QLatin1String("missing"))
        db::setDatabaseFile(database.path() + QStringLiteral(".gone"));
    // With every row of 后台系统 deleted, no DJ value can be read.
    if (setup == QLatin1String("norow"))
        database.exec(QStringLiteral("DELETE FROM 后台系统"));

    const MaxLevelCheck check = loadMaxLevel();
    // Only the usable database gives a maximum.
    QCOMPARE(check.maxLevel.has_value(), reason.isNull());
    QVERIFY2(check.error.contains(reason), qPrintable(check.error));
    // The usable case reads 70, the value the database was built with.
    if (check.maxLevel)
        QCOMPARE(check.maxLevel->value, 70);
}

QTEST_GUILESS_MAIN(TestAllocation)
#include "TestAllocation.moc"
