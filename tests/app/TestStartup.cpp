#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/Startup.h"
#include "app/WindowController.h"
#include "db/Connection.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

using testsupport::HintRecorder;
using testsupport::TempDatabase;

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void settingsBounds_data();
    void settingsBounds();
    void startFailure_data();
    void startFailure();
    void startSuccessShowsCaption();
};

void TestStartup::settingsBounds_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("usable");

    QTest::newRow("70") << "70" << true;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("largest 16-bit") << "32767" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("negative") << "-5" << false;
    QTest::newRow("beyond 16 bits") << "40000" << false;
    QTest::newRow("letters") << "abc" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("fraction") << "1.5" << false;
}

void TestStartup::settingsBounds()
{
    QFETCH(QString, value);
    QFETCH(bool, usable);
    const QString ok = QStringLiteral("70");
    // Each of the three values is checked on its own.
    for (int field = 0; field < 3; ++field) {
        db::SettingsRow row{ok, ok, ok};
        (field == 0 ? row.DJ : field == 1 ? row.JN : row.SHJN) = value;
        const auto problem = app::settingsProblem(row);
        QCOMPARE(!problem.has_value(), usable);
        if (problem)
            QVERIFY(problem->contains(QStringLiteral("“%1”").arg(value)));
    }
}

void TestStartup::startFailure_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing file") << "missing" << "找不到数据库文件";
    QTest::newRow("not a database") << "garbage" << "文件不是有效的数据库";
    QTest::newRow("unreadable file") << "unreadable" << "无法读取数据库文件";
    QTest::newRow("no settings row") << "norow" << "数据库中没有设置行";
    QTest::newRow("settings value not a number") << "badvalue" << "设置行的 JN 值“abc”";
    QTest::newRow("settings table missing") << "notable" << "数据库缺少所需的数据表或字段";
}

void TestStartup::startFailure()
{
    QFETCH(QString, setup);
    QFETCH(QString, reason);

    TempDatabase database;
    if (setup == QLatin1String("missing")) {
        QFile::remove(database.path());
    } else if (setup == QLatin1String("garbage")) {
        QFile f(database.path());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("this is not a database, just text that is long enough to fill a page header");
    } else if (setup == QLatin1String("unreadable")) {
        QFile::setPermissions(database.path(), QFileDevice::Permissions());
        if (QFile(database.path()).open(QIODevice::ReadOnly))
            QSKIP("running as a user who may read any file");
    } else if (setup == QLatin1String("norow")) {
        database.exec(QStringLiteral("DELETE FROM 后台系统"));
    } else if (setup == QLatin1String("badvalue")) {
        database.exec(QStringLiteral("UPDATE 后台系统 SET JN = 'abc'"));
    } else {
        database.exec(QStringLiteral("DROP TABLE 后台系统"));
    }
    database.use();

    HintRecorder hints;
    WindowController controller;
    QVERIFY(!controller.start());
    QCOMPARE(hints.messages.size(), 1);
    const QString message = hints.messages.first();
    QVERIFY2(message.contains(QDir::toNativeSeparators(database.path())), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    QVERIFY(!controller.mainWindow());
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestStartup::startSuccessShowsCaption()
{
    TempDatabase database;
    database.use();
    WindowController controller;
    QVERIFY(controller.start());
    QVERIFY(controller.mainWindow());
    QVERIFY(controller.mainWindow()->windowTitle().startsWith(QStringLiteral("霁月寻踪工具箱  1.")));
    QCOMPARE(controller.mainWindow()->windowTitle(), app::windowCaption());
}

QTEST_MAIN(TestStartup)
#include "TestStartup.moc"
