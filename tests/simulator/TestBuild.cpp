/*
 * Checks the simulator's build model without a window. It covers the attributes, potential and
 * derived stats computed from a build, and the step functions that raise, lower, batch or reset
 * points. It also checks the share code in both directions, its refusal of damaged or foreign
 * codes, and builds saved in a temporary player database. File-local helpers make fixture builds
 * and flatten BuildValues into string lists so whole rows compare at once. Each database slot
 * starts a fresh TempDatabase held in m_db, and random cases use fixed seeds, so every run checks
 * the same builds.
 */
#include "TestSupport.h"

#include "db/Statements.h"
#include "simulator/Build.h"
#include "simulator/ShareCode.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

using namespace simulator;

namespace {

// Sets only role, sect, level, points and acupoints, leaving the note as a default Build has it.
// Acupoints default to seven zeros rather than to no number, so a plain build("丐帮", 10) counts
// every acupoint as 0.
Build build(const QString &sect, int level, std::array<int, 5> points = {},
            std::array<std::optional<int>, 7> acupoints = {0, 0, 0, 0, 0, 0, 0}, int role = 0)
{
    Build b;
    b.role = role;
    b.sect = sect;
    b.level = level;
    b.points = points;
    b.acupoints = acupoints;
    return b;
}

QStringList attributes(const BuildValues &values)
{
    // Copies the five attribute texts in order, so a build with no sect yields five empty strings,
    // as the "no sect yet" row expects.
    return QStringList(values.points.attributes.begin(), values.points.attributes.end());
}

// A stat that cannot be computed has no value and is written "-", so the data rows can mark it in
// the same list as the numbers.
QStringList stats(const BuildValues &values)
{
    QStringList out;
    for (const auto &stat : values.stats)
        out << (stat ? QString::number(*stat) : QStringLiteral("-"));
    return out;
}

// Builds the simulator's own steps can reach, with a database maximum level
// of up to 32767: spent points never exceed the level's potential.
Build randomBuild(QRandomGenerator &random)
{
    // The empty sect is one of ten choices, so about one build in ten has no sect yet.
    const QStringList sects{"",       "丐帮",   "西域密宗", "古墓",   "白驼山庄",
                            "绝情谷", "桃花岛", "百花谷",   "全真教", "大理段氏"};
    Build b;
    b.role = random.bounded(4);
    b.sect = sects[random.bounded(int(sects.size()))];
    b.note = QStringLiteral("备注%1").arg(random.bounded(1000));
    // About one build in ten takes its level from the whole signed 16-bit range, zero and
    // negatives included; the rest stay in 1 to 120.
    const bool huge = random.bounded(10) == 0;
    // An empty sect always stays at level 10. The upper bound of bounded is exclusive, so the huge
    // range runs from −32768 to 32767.
    b.level = b.sect.isEmpty() ? 10 : int(random.bounded(huge ? -32768 : 1, huge ? 32768 : 121));
    // Five points per level above 10, clamped at zero: level 20 gives 50, while level 3 or −100
    // gives 0, so such builds spend nothing.
    int potential = std::max(0, (b.level - 10) * 5);
    // Each attribute draws from what is left, so the five together never exceed the potential:
    // with 50, a first draw of 30 leaves at most 20 for the other four.
    for (int &points : b.points) {
        points = potential ? int(random.bounded(potential + 1)) : 0;
        potential -= points;
    }
    for (auto &level : b.acupoints) {
        // kind 0 (one in ten) leaves the acupoint with no number, kind 1 takes any signed 16-bit
        // value, and the rest take 0 to 120.
        const int kind = random.bounded(10);
        level = kind == 0 ? std::nullopt
                          : std::optional<int>(kind == 1 ? random.bounded(-32768, 32768) : random.bounded(121));
    }
    return b;
}

} // namespace

// Lets Build be a QTest data column and be read back by QFETCH.
Q_DECLARE_METATYPE(simulator::Build)

class TestBuild : public QObject
{
    Q_OBJECT

private slots:
    void values_data();
    void values();
    void steps();
    void batchBelowZero();
    void knownCodes_data();
    void knownCodes();
    void codesRoundTrip();
    void damagedOrForeignCodes_data();
    void damagedOrForeignCodes();
    void everyAlteredCharacterIsCaught();

    // Saved builds, in a real player database
    void savedRoundTrip();
    void olderPlayerDatabase();
    void overwriteAndDelete();
    void namesAreText();
    void fullDiskLosesNothing();
    void lockedDatabaseLosesNothing();

private:
    // A player database of builds 方案1 … 方案count.
    QList<db::NamedBuild> saveSome(int count);
    // Owns the temporary player database the db functions use during a slot; replacing it starts
    // the next slot with an empty one.
    std::unique_ptr<testsupport::TempDatabase> m_db;
};

void TestBuild::values_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QStringList>("attributes");
    QTest::addColumn<QString>("potential");
    QTest::addColumn<QStringList>("stats"); // 外功伤害 … 速度, 生命, 真气; "-": cannot be computed

    // Level 10 with nothing spent: the sect's own row and no potential.
    QTest::newRow("丐帮 at level 10") << build("丐帮", 10) << QStringList{"30", "20", "60", "20", "20"} << "0"
                                      << QStringList{"157", "60", "102", "102", "278", "58", "25", "490", "270"};
    // Level 20 gives 10 to each attribute and 50 points; 5 of them on 力量
    QTest::newRow("丐帮 at level 20, 力量 +5")
        << build("丐帮", 20, {0, 0, 5, 0, 0}) << QStringList{"40", "30", "75", "30", "30"} << "45"
        << QStringList{"177", "90", "138", "138", "338", "78", "36", "590", "330"};
    // (30 − 11) × 6 + 216 + 10 for 百会
    QTest::newRow("every acupoint at 10")
        << build("丐帮", 10, {}, {10, 10, 10, 10, 10, 10, 10}) << QStringList{"30", "20", "60", "20", "20"} << "0"
        << QStringList{"210", "80", "102", "117", "308", "80", "25", "490", "280"};
    QTest::newRow("命门 no number: 外功伤害 not computed")
        << build("丐帮", 10, {}, {std::nullopt, 0, 0, 0, 0, 0, 0}) << QStringList{"30", "20", "60", "20", "20"} << "0"
        << QStringList{"-", "60", "102", "102", "278", "58", "25", "490", "270"};
    // Below level 10 each attribute drops by the missing levels and the potential goes negative:
    // (5 − 10) × 5 = −25.
    QTest::newRow("level 5: negative potential")
        << build("丐帮", 5) << QStringList{"25", "15", "55", "15", "15"} << "-25"
        << QStringList{"150", "45", "86", "86", "258", "48", "20", "440", "240"};
    // With no sect there is no row to start from, so the attributes and potential are empty texts
    // and no stat can be computed.
    QTest::newRow("no sect yet") << build("", 10) << QStringList(5) << ""
                                 << QStringList{"-", "-", "-", "-", "-", "-", "-", "-", "-"};
}

void TestBuild::values()
{
    QFETCH(Build, build);
    QFETCH(QStringList, attributes);
    QFETCH(QString, potential);
    QFETCH(QStringList, stats);

    const BuildValues values = buildValues(build);
    // The :: reaches the file-local helper, because QFETCH has declared a local of the same name.
    QCOMPARE(::attributes(values), attributes);
    QCOMPARE(values.points.potential, potential);
    QCOMPARE(::stats(values), stats);
}

// raised, lowered and batched give an empty result when they refuse a step and a Build when they
// take it; withLevel, withSect and withRole give a Build directly.
void TestBuild::steps()
{
    const Build level20 = build("古墓", 20);
    // +5 needs 5 points, +1 any; both refused without potential
    QVERIFY(!raised(build("古墓", 10), 0, 1));
    // Level 20 has 50 potential, so +5 on attribute 1 is taken and spends 5.
    QCOMPARE(raised(level20, 1, 5)->points, (std::array<int, 5>{0, 5, 0, 0, 0}));
    // −1 stops at what the sect and level gave
    QVERIFY(!lowered(level20, 1, 1));
    QCOMPARE(lowered(build("古墓", 20, {0, 5, 0, 0, 0}), 1, 1)->points, (std::array<int, 5>{0, 4, 0, 0, 0}));
    // Only 4 points are spent on attribute 1, so taking back 5 would go below what the sect and
    // level gave.
    QVERIFY(!lowered(build("古墓", 20, {0, 4, 0, 0, 0}), 1, 5));
    // A new level or sect gives every spent point back
    const Build spent = build("古墓", 20, {1, 2, 3, 4, 5});
    // Comparing against build("古墓", 30) with default points shows that all five spent amounts were
    // returned.
    QCOMPARE(withLevel(spent, 30), build("古墓", 30));
    QCOMPARE(withSect(spent, "丐帮"), build("丐帮", 10));
    // A role choice only changes the sects offered
    QCOMPARE(withRole(spent, 3), build("古墓", 20, {1, 2, 3, 4, 5}, {0, 0, 0, 0, 0, 0, 0}, 3));
    // The batch takes exactly its amounts from the potential
    QCOMPARE(batched(level20, {"10", "", "2", "", ""})->points, (std::array<int, 5>{10, 0, 2, 0, 0}));
    // 40 + 20 = 60 is more than the 50 potential, so the whole batch is refused.
    QVERIFY(!batched(level20, {"40", "", "20", "", ""}));
}

void TestBuild::batchBelowZero()
{
    // −99999 in 敏捷 once gave 敏捷 −99908, 躲闪 −199644 and potential 100094.
    const Build level10 = build("丐帮", 10);
    const auto once = batched(level10, {"", "", "", "", "-99999"});
    QVERIFY(once);
    // The −99999 alone leaves a build equal to the input, so potential stays 0 at level 10.
    QCOMPARE(*once, level10);
    const BuildValues values = buildValues(*once);
    QCOMPARE(values.points.attributes[4], QStringLiteral("20"));
    QCOMPARE(values.points.potential, QStringLiteral("0"));
    QCOMPARE(*values.stats[int(Stat::Dodge)], 58.0);
    // Beside an amount that counts, it adds nothing and takes nothing.
    const auto mixed = batched(build("丐帮", 20), {"-5", "1.5", "3", "2", "-99999"});
    QVERIFY(mixed);
    QCOMPARE(mixed->points, (std::array<int, 5>{0, 0, 3, 2, 0}));
    QCOMPARE(buildValues(*mixed).points.potential, QStringLiteral("45"));
}

void TestBuild::knownCodes_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QString>("code");

    // Worked out apart from the toolbox: the bytes of the layout, CRC-16/X-25
    // big-endian, URL-safe base64 without padding.
    QTest::newRow("丐帮 at level 10") << build("丐帮", 10) << "JY1ARQAAAAAAAEBAQEBAQFFaA";
    QTest::newRow("no sect") << build("", 10) << "JY1ABQAAAAAAAEBAQEBAQE7gg";
    QTest::newRow("百花谷 with points and odd acupoints")
        << build("百花谷", 20, {0, 0, 5, 0, 3}, {1, std::nullopt, 2, 0, 0, -5, 70}, 2) << "JY1JygAAAUAAwMABQEBCo0BwWM";
    // Every field is at an extreme, and the points spend exactly the whole potential: (32767 − 10)
    // × 5 = 163785 = 5 × 32757.
    QTest::newRow("the longest build") << build("大理段氏", 32767, {32757, 32757, 32757, 32757, 32757},
                                                {-32768, -32768, -32768, -32768, -32768, -32768, -32768}, 3)
                                       << "JY1Of7_A_X_AfX_AfX_AfX_AfX_AYCABICABICABICABICABICABICABAw9";
}

void TestBuild::knownCodes()
{
    QFETCH(Build, build);
    QFETCH(QString, code);

    // Both directions are checked: the build encodes to the known code, and the code decodes to an
    // equal build. On failure the decoder's error text is printed.
    QCOMPARE(shareCode(build), code);
    const SharedBuild shared = buildFromShareCode(code);
    QVERIFY2(shared.build, qPrintable(shared.error));
    QCOMPARE(*shared.build, build);
}

void TestBuild::codesRoundTrip()
{
    // The fixed seed means the same thousand random builds are checked on every run.
    QRandomGenerator random(20);
    const QRegularExpression urlSafe(QStringLiteral("^[A-Za-z0-9_-]+$"));
    for (int n = 0; n < 1000; ++n) {
        const Build original = randomBuild(random);
        // An empty text from buildProblem marks the random build as one the simulator accepts;
        // otherwise that text is printed.
        QVERIFY2(buildProblem(original).isEmpty(), qPrintable(buildProblem(original)));
        const QString code = shareCode(original);
        // Even the largest builds stay under 64 characters and use only letters, digits, '-' and
        // '_'.
        QVERIFY2(code.size() < 64, qPrintable(code));
        QVERIFY2(urlSafe.match(code).hasMatch(), qPrintable(code));
        const SharedBuild shared = buildFromShareCode(code);
        QVERIFY2(shared.build, qPrintable(code + u' ' + shared.error));
        Build expected = original;
        expected.note.clear(); // the note stays at home
        QCOMPARE(*shared.build, expected);
        // Pasted with blanks and a line break around it
        QCOMPARE(*buildFromShareCode(QStringLiteral("  %1\n").arg(code)).build, expected);
    }
}

// says is a phrase the error must contain. The rows tell apart foreign text, a later version, a
// damaged code and a build that is invalid.
void TestBuild::damagedOrForeignCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("says");

    const QString good = QStringLiteral("JY1ARQAAAAAAAEBAQEBAQFFaA");
    QTest::newRow("empty") << ""
                           << "不是本工具箱的分享码";
    QTest::newRow("a web address") << "https://example.com/?b=1"
                                   << "不是本工具箱的分享码";
    QTest::newRow("lower case prefix") << "jy1ARQAAAAAAAEBAQEBAQFFaA"
                                       << "不是本工具箱的分享码";
    QTest::newRow("a later version") << "JY2ARQAAAAAAAEBAQEBAQFFaA"
                                     << "更新版本";
    QTest::newRow("prefix alone") << "JY1"
                                  << "已损坏";
    // chopped(3) drops the last three characters of a good code.
    QTest::newRow("cut short") << good.chopped(3) << "已损坏";
    QTest::newRow("one character more") << good + u'A' << "已损坏";
    QTest::newRow("not base64") << "JY1ARQAAAAA*AEBAQEBAQFFaA"
                                << "已损坏";
    // Only the unused low bits of the last character differ
    QTest::newRow("last character's spare bits") << good.chopped(1) + u'B' << "已损坏";
    // Same characters as the good code with two neighbours exchanged, so only their order differs.
    QTest::newRow("two characters swapped") << "JY1ARQAAAAAAAEBAQEBAQFaFA"
                                            << "已损坏";
    // Right checksum, but no build the simulator can make: sect 10 of 9
    QTest::newRow("unknown sect") << "JY1ChQAAAAAAAEBAQEBAQEpNQ"
                                  << "已损坏";
    // Level 10 with 1 point spent
    QTest::newRow("points without potential") << "JY1ARQBAAAAAAEBAQEBAQHAPQ"
                                              << "方案无效";
}

void TestBuild::damagedOrForeignCodes()
{
    QFETCH(QString, code);
    QFETCH(QString, says);

    const SharedBuild shared = buildFromShareCode(code);
    // Every row must give no build, and the error must name the expected kind.
    QVERIFY(!shared.build);
    QVERIFY2(shared.error.contains(says), qPrintable(shared.error));
}

void TestBuild::everyAlteredCharacterIsCaught()
{
    // A code altered in any one character is refused.
    const Build original = build("绝情谷", 45, {3, 0, 7, 0, 1}, {4, 0, 9, 0, 2, 0, 1}, 2);
    const QString code = shareCode(original);
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_");
    // Starts past the three-character prefix. Each of the 63 other alphabet characters is tried at
    // each later position, so every single-character change of the rest is checked.
    for (int at = 3; at < code.size(); ++at) {
        for (const QChar c : alphabet) {
            if (c == code[at])
                continue;
            QString altered = code;
            altered[at] = c;
            QVERIFY2(!buildFromShareCode(altered).build, qPrintable(altered));
        }
    }
}

// Each call starts a fresh database and seed 6, so 方案n is the same random build on every call. A
// failed save only warns, leaving the caller's comparison to report the loss.
QList<db::NamedBuild> TestBuild::saveSome(int count)
{
    m_db = std::make_unique<testsupport::TempDatabase>();
    m_db->use();
    QRandomGenerator random(6);
    QList<db::NamedBuild> saved;
    for (int n = 1; n <= count; ++n) {
        saved.append({QStringLiteral("方案%1").arg(n), randomBuild(random)});
        const auto result = db::saveBuild(saved.last().name, saved.last().build);
        if (!result.ok())
            qWarning("%s", qPrintable(result.error));
    }
    return saved;
}

void TestBuild::savedRoundTrip()
{
    const QList<db::NamedBuild> saved = saveSome(1000);
    // Matched by name rather than position, so this test does not depend on the order savedBuilds
    // returns.
    const auto read = db::savedBuilds();
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.value->size(), saved.size());
    for (const db::NamedBuild &original : saved) {
        const auto found = std::find_if(read.value->begin(), read.value->end(),
                                        [&](const db::NamedBuild &b) { return b.name == original.name; });
        QVERIFY2(found != read.value->end(), qPrintable(original.name));
        // randomBuild sets a note, so this also checks that notes are saved and read back.
        QCOMPARE(found->build, original.build);
    }
}

void TestBuild::olderPlayerDatabase()
{
    // A player database made before saved builds: only the question bank.
    m_db = std::make_unique<testsupport::TempDatabase>();
    m_db->use();
    QVERIFY(db::addQuestion(QStringLiteral("旧题目"), QStringLiteral("旧答案")).ok());
    const auto none = db::savedBuilds();
    QVERIFY2(none.ok(), qPrintable(none.error));
    QVERIFY(none.value->isEmpty());

    const Build plan = build("全真教", 30, {10, 20, 30, 0, 40});
    QVERIFY(db::saveBuild(QStringLiteral("治疗"), plan).ok());
    QCOMPARE(db::savedBuilds().value->size(), 1);
    QCOMPARE(db::savedBuilds().value->first().build, plan);
    // The question is still there after the first build is saved.
    QCOMPARE(db::playerQuestions().value->size(), 1);
}

void TestBuild::overwriteAndDelete()
{
    saveSome(2);
    const Build other = build("桃花岛", 12, {0, 0, 0, 10, 0}, {0, 1, 2, 3, 4, 5, 6}, 2);
    // Saving under an existing name replaces that build: the count stays 2 and 方案1 now holds
    // other.
    QVERIFY(db::saveBuild(QStringLiteral("方案1"), other).ok());
    auto read = db::savedBuilds();
    QCOMPARE(read.value->size(), 2);
    QCOMPARE(read.value->first().name, QStringLiteral("方案1"));
    QCOMPARE(read.value->first().build, other);

    const auto deleted = db::deleteBuild(QStringLiteral("方案1"));
    QVERIFY(deleted.ok());
    // deleteBuild reports whether a row went away: true the first time, false for a name that is
    // no longer there.
    QVERIFY(*deleted.value);
    QVERIFY(!*db::deleteBuild(QStringLiteral("方案1")).value);
    read = db::savedBuilds();
    QCOMPARE(read.value->size(), 1);
    QCOMPARE(read.value->first().name, QStringLiteral("方案2"));
}

void TestBuild::namesAreText()
{
    saveSome(1);
    // The name holds quotes and SQL text, and the note holds quotes and a percent sign. Both must
    // come back verbatim, and the table must still hold both rows.
    const QString name = QStringLiteral("x'); DROP TABLE 人物方案; --");
    Build plan = build("丐帮", 10);
    plan.note = QStringLiteral("备注里有 ' 和 \" 和 %");
    QVERIFY(db::saveBuild(name, plan).ok());
    const auto read = db::savedBuilds();
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.value->size(), 2);
    QCOMPARE(read.value->first().name, QStringLiteral("x'); DROP TABLE 人物方案; --"));
    QCOMPARE(read.value->first().build, plan);
}

void TestBuild::fullDiskLosesNothing()
{
    const QList<db::NamedBuild> saved = saveSome(3);
    Build large = build("丐帮", 10);
    // A note of 20000 characters makes the write need space the full disk cannot give.
    large.note = QStringLiteral("很长的备注").repeated(4000);
    testsupport::fullDisk();
    const auto result = db::saveBuild(QStringLiteral("放不下"), large);
    // Turned off before any comparison, so a failed check does not leave the disk full for later
    // slots.
    testsupport::fullDisk(false);
    QCOMPARE(result.error, QStringLiteral("磁盘空间不足"));
    const auto read = db::savedBuilds();
    // Still three builds, the first one unchanged.
    QCOMPARE(read.value->size(), 3);
    QCOMPARE(read.value->first().build, saved.first().build);
}

void TestBuild::lockedDatabaseLosesNothing()
{
    if (!QFile::exists(QStringLiteral(SQLITE3_EXECUTABLE)))
        QFAIL("needs the sqlite3 shell (Debian package sqlite3)");
    saveSome(2);
    QProcess shell;
    // holdLock leaves a sqlite3 shell inside an exclusive transaction on the player database, so
    // the save below meets a locked file.
    QVERIFY2(testsupport::holdLock(shell, m_db->playerPath(), "BEGIN EXCLUSIVE; SELECT count(*) FROM 人物方案;"),
             shell.readAllStandardError().constData());
    const auto result = db::saveBuild(QStringLiteral("方案3"), build("古墓", 11));
    QCOMPARE(result.error, QStringLiteral("数据库正被其他程序占用，请稍后再试"));
    // Closing the shell's input lets it end and release the lock; the count then shows the refused
    // save wrote nothing.
    shell.closeWriteChannel();
    shell.waitForFinished();
    QCOMPARE(db::savedBuilds().value->size(), 2);
}

QTEST_GUILESS_MAIN(TestBuild)
#include "TestBuild.moc"
