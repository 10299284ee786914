/*
 * Runs the toolbox program's build subcommand as its own process, as a script would. It checks the
 * JSON reply, the tab-separated text, and the exit status and messages for bad codes. Each run
 * gets a temporary home directory of its own, so runs do not share one.
 */
#include "ProgramRun.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

// jyxz-toolbox build: a share code read on the command line, as a player's
// script runs it, with a home of its own and no display.
class TestBuildCommand : public QObject
{
    Q_OBJECT

private slots:
    void json();
    void text();
    void badCodes_data();
    void badCodes();

private:
    using Run = testsupport::ProgramRun;
    static Run run(const QStringList &arguments);
};

TestBuildCommand::Run TestBuildCommand::run(const QStringList &arguments)
{
    QTemporaryDir home;
    // The temporary home lives only until run returns.
    return testsupport::runProgram(QStringLiteral(TOOLBOX_PROGRAM), QStringList{QStringLiteral("build")} + arguments, home.path());
}

void TestBuildCommand::json()
{
    // 百花谷 at level 20 with 力量 +5 and 敏捷 +3; 璇玑 no number, 血海 −5, 阳谷 70
    const QString code = QStringLiteral("JY1JygAAAUAAwMABQEBCo0BwWM");
    const Run r = run({QStringLiteral("--json"), code});
    QCOMPARE(r.status, 0);
    const QJsonDocument reply = QJsonDocument::fromJson(r.out);
    QVERIFY2(reply.isObject(), r.out.constData());
    const QJsonObject build = reply.object();
    QCOMPARE(build.value("code").toString(), code);
    QCOMPARE(build.value("role").toString(), QStringLiteral("封系"));
    QCOMPARE(build.value("sect").toString(), QStringLiteral("百花谷"));
    QCOMPARE(build.value("level").toInt(), 20);
    // (20 − 10) × 5 = 50 potential, less 5 on 力量 and 3 on 敏捷, leaves 42.
    QCOMPARE(build.value("potential").toDouble(), 42.0);
    QCOMPARE(build.value("points").toObject().value(QStringLiteral("力量")).toInt(), 5);
    // 百花谷's 敏捷 of 30 at level 10 gains 10 by level 20, plus 3 spent: 43.
    QCOMPARE(build.value("attributes").toObject().value(QStringLiteral("敏捷")).toDouble(), 43.0);
    const QJsonObject derived = build.value("derived").toObject();
    // 力量 35: (35 − 15) × 4 ÷ 3 + 命门 1 × 5 + 97, but 璇玑 is no number
    QVERIFY(derived.value(QStringLiteral("外功伤害")).isNull());
    // 耐力 40: (40 − 11) × 3 + 阳谷 70 × 2 + 33
    QCOMPARE(derived.value(QStringLiteral("外功防御")).toDouble(), 260.0);
    // (50 − 11) × 10 + 300
    QCOMPARE(derived.value(QStringLiteral("生命")).toDouble(), 690.0);
    QCOMPARE(build.value("acupoints").toObject().value(QStringLiteral("血海")).toInt(), -5);
    QVERIFY(build.value("acupoints").toObject().value(QStringLiteral("璇玑")).isNull());
}

void TestBuildCommand::text()
{
    const Run r = run({QStringLiteral("JY1ARQAAAAAAAEBAQEBAQFFaA")});
    QCOMPARE(r.status, 0);
    const QString out = QString::fromUtf8(r.out);
    // The text form prints a name, a tab and a value for each figure; each expected pair must
    // appear somewhere in the output.
    for (const char *line : {"门派\t丐帮", "人物等级\t10", "力量\t60", "外功伤害\t157", "命中\t278", "生命\t490"})
        QVERIFY2(out.contains(QString::fromUtf8(line)), line);
}

void TestBuildCommand::badCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("says");

    QTest::newRow("foreign") << "hello"
                             << "不是本工具箱的分享码";
    QTest::newRow("damaged") << "JY1ARQAAAABAAEBAQEBAQFFaA"
                             << "已损坏";
}

void TestBuildCommand::badCodes()
{
    QFETCH(QString, code);
    QFETCH(QString, says);

    const Run r = run({QStringLiteral("--json"), code});
    // A bad code exits with status 1, writes nothing to stdout and puts the reason on stderr.
    QCOMPARE(r.status, 1);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(QString::fromUtf8(r.err).contains(says), r.err.constData());
}

QTEST_GUILESS_MAIN(TestBuildCommand)
#include "TestBuildCommand.moc"
