/*
 * Tests how the toolbox starts from its database. It covers the bounds calc::settingsProblem puts
 * on the DJ, JN and SHJN settings, and the single-message refusal when the file or its settings
 * row is unusable. It also covers the window caption on success and how the three settings size
 * the level pickers. Each test builds its own TempDatabase, sometimes with given DJ, JN and SHJN
 * values, makes it current with use(), then starts a WindowController while a HintRecorder
 * collects the hints shown. The last two tests push the settings to 32767 and below the
 * simulator's start level, to check that the windows stay within their built-in tables.
 */
#include "TestSupport.h"

#include "app/MainWindow.h"
#include "calc/LevelBounds.h"
#include "app/WindowController.h"
#include "calc/LevelRules.h"
#include "db/Connection.h"
#include "ui/TabControl.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using testsupport::HintRecorder;
using testsupport::TempDatabase;
using testsupport::child;
using testsupport::items;
using testsupport::numbers;

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void settingsBounds_data();
    void settingsBounds();
    void startFailure_data();
    void startFailure();
    void startSuccessShowsCaption();
    void unusableSettingsValueStopsStart_data();
    void unusableSettingsValueStopsStart();
    void characterPickersFollowDJ_data();
    void characterPickersFollowDJ();
    void skillPickersFollowJNAndSHJN_data();
    void skillPickersFollowJNAndSHJN();
    void largestBoundsStayInsideTables();
    void simulatorRefusesDJBelowItsStartLevel();
};

namespace {


// Types into the combo box's edit field as a player would, without choosing a listed item.
void setText(const QWidget *window, const QString &comboName, const QString &text)
{
    child<QComboBox>(window, comboName)->setEditText(text);
}

void click(const QWidget *window, const QString &name)
{
    QTest::mouseClick(child<QPushButton>(window, name), Qt::LeftButton);
}

QString fieldText(const QWidget *window, const QString &name)
{
    return child<QLineEdit>(window, name)->text();
}

} // namespace

void TestStartup::settingsBounds_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("usable");

    QTest::newRow("70") << "70" << true;
    QTest::newRow("1") << "1" << true;
    // 32767 is the largest signed 16-bit value; 40000 beyond it is refused like 0, negatives,
    // letters, the empty string and a fraction.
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
        const auto problem = calc::settingsProblem(row);
        QCOMPARE(!problem.has_value(), usable);
        // The problem text quotes the offending value inside “ ”, so a player can see what was
        // written.
        if (problem)
            QVERIFY(problem->contains(QStringLiteral("“%1”").arg(value)));
    }
}

void TestStartup::startFailure_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("reason");

    // Each setup damages the database in one way; the reason only has to appear somewhere in the
    // single message.
    QTest::newRow("missing file") << "missing" << "找不到数据库文件";
    QTest::newRow("not a database") << "garbage" << "文件不是有效的数据库";
    QTest::newRow("unreadable file") << "unreadable" << "无法读取数据库文件";
    QTest::newRow("no settings row") << "norow" << "数据库中没有设置行";
    // For a bad settings value the message names both the column and the value.
    QTest::newRow("settings value not a number") << "badvalue" << "设置行的 JN 值“abc”";
    QTest::newRow("settings table missing") << "notable" << "数据库缺少所需的数据表或字段";
}

void TestStartup::startFailure()
{
    QFETCH(QString, setup);
    QFETCH(QString, reason);

    TempDatabase database;
    if (setup == QLatin1String("missing")) {
        // The file is gone, but TempDatabase still hands out its path, so the start looks for a
        // file that is not there.
        QFile::remove(database.path());
    } else if (setup == QLatin1String("garbage")) {
        QFile f(database.path());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file exists and can be read, but its contents are plain text rather than a database.
        f.write("this is not a database, just text that is long enough to fill a page header");
    } else if (setup == QLatin1String("unreadable")) {
        // Empty permissions clear every bit on the file, so only a user who ignores permissions
        // could read it.
        QFile::setPermissions(database.path(), QFileDevice::Permissions());
        testsupport::openPathToNobody(QFileInfo(database.path()).absolutePath());
    } else if (setup == QLatin1String("norow")) {
        // 后台系统 holds the settings row: this setup empties it, the next two write text into JN or
        // drop the table.
        database.exec(QStringLiteral("DELETE FROM 后台系统"));
    } else if (setup == QLatin1String("badvalue")) {
        database.exec(QStringLiteral("UPDATE 后台系统 SET JN = 'abc'"));
    } else {
        database.exec(QStringLiteral("DROP TABLE 后台系统"));
    }
    database.use();

    // Empty when the start is refused with one message naming the file and
    // the reason, and no window stays.
    const auto refusal = [&]() -> QString {
        HintRecorder hints;
        WindowController controller;
        // For these setups a successful start is itself the failure.
        if (controller.start())
            return QStringLiteral("the toolbox started");
        // Exactly one message is required; none, or a second one, fails.
        if (hints.messages.size() != 1)
            return QStringLiteral("messages: ") + hints.messages.join(QLatin1String(" / "));
        const QString message = hints.messages.first();
        // The path is compared in native separators, the form in which the message must show it.
        if (!message.contains(QDir::toNativeSeparators(database.path())) || !message.contains(reason))
            return QStringLiteral("message: ") + message;
        // After the refusal neither the controller's main window nor any other top-level widget
        // may remain.
        if (controller.mainWindow() || !QApplication::topLevelWidgets().isEmpty())
            return QStringLiteral("a window stayed");
        return {};
    };
    // Root may read any file: the unreadable file is tried as another user.
    const QString problem = setup == QLatin1String("unreadable") ? testsupport::runAsNobody(refusal) : refusal();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestStartup::startSuccessShowsCaption()
{
    TempDatabase database;
    database.use();
    WindowController controller;
    QVERIFY(controller.start());
    QVERIFY(controller.mainWindow());
    // The caption is the program name, two spaces, then the version.
    QVERIFY(controller.mainWindow()->windowTitle().startsWith(QStringLiteral("霁月寻踪工具箱  1.")));
    QCOMPARE(controller.mainWindow()->windowTitle(), QStringLiteral("霁月寻踪工具箱  1.0.0"));
}

void TestStartup::unusableSettingsValueStopsStart_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");

    // Three fields times five values make 15 rows, each with one unusable value in one column and
    // 70-free defaults elsewhere.
    for (const char *field : {"DJ", "JN", "SHJN"}) {
        for (const char *value : {"0", "40000", "-5", "abc", ""})
            QTest::addRow("%s = '%s'", field, value) << QString::fromLatin1(field) << QString::fromLatin1(value);
    }
}

void TestStartup::unusableSettingsValueStopsStart()
{
    QFETCH(QString, field);
    QFETCH(QString, value);

    TempDatabase database;
    // Values go in as SQL strings, so '40000', 'abc' and the empty string all reach the start
    // unchanged.
    database.exec(QStringLiteral("UPDATE 后台系统 SET %1 = '%2'").arg(field, value));
    database.use();

    HintRecorder hints;
    WindowController controller;
    QVERIFY(!controller.start());
    QCOMPARE(hints.messages.size(), 1);
    // The message must end with this reason, naming field, value and the 1 to 32767 range; the
    // text before it is not checked here.
    const QString reason = QStringLiteral("设置行的 %1 值“%2”不是 1 到 32767 之间的整数").arg(field, value);
    QVERIFY2(hints.messages.first().endsWith(reason), qPrintable(hints.messages.first()));
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestStartup::characterPickersFollowDJ_data()
{
    QTest::addColumn<int>("dj");

    // DJ 1 is the lowest usable value: the from-pickers get the range 1 to 0.
    QTest::newRow("lowest: one level, nothing to go up to") << 1;
    QTest::newRow("two levels") << 2;
    QTest::newRow("largest 16-bit") << 32767;
}

void TestStartup::characterPickersFollowDJ()
{
    QFETCH(int, dj);

    TempDatabase database(QString::number(dj));
    database.use();
    WindowController controller;
    QVERIFY(controller.start());
    const MainWindow *main = controller.mainWindow();
    // Pickers 1 and 3 run from 1 to DJ − 1 and picker 2 from 2 to DJ, so a from-level is always
    // below the to-level; picker 4 covers 1 to DJ. With DJ 2: Combo1 {1}, Combo2 {2}, Combo4 {1,
    // 2}.
    QCOMPARE(items(child<QComboBox>(main, "Combo1")), numbers(1, dj - 1));
    QCOMPARE(items(child<QComboBox>(main, "Combo2")), numbers(2, dj));
    QCOMPARE(items(child<QComboBox>(main, "Combo3")), numbers(1, dj - 1));
    QCOMPARE(items(child<QComboBox>(main, "Combo4")), numbers(1, dj));
    // The laid-out texts stay.
    const QStringList shown{child<QComboBox>(main, "Combo1")->currentText(),
                            child<QComboBox>(main, "Combo2")->currentText(),
                            child<QComboBox>(main, "Combo3")->currentText(),
                            child<QComboBox>(main, "Combo4")->currentText()};
    QCOMPARE(shown, (QStringList{"1", "2", "1", "1"}));
}

void TestStartup::skillPickersFollowJNAndSHJN_data()
{
    QTest::addColumn<int>("jn");
    QTest::addColumn<int>("shjn");

    QTest::newRow("JN 1") << 1 << 100;
    QTest::newRow("JN 32767") << 32767 << 100;
    // One setting is pushed to an end while the other keeps an ordinary value.
    QTest::newRow("SHJN 1") << 69 << 1;
    QTest::newRow("SHJN 32767") << 69 << 32767;
}

void TestStartup::skillPickersFollowJNAndSHJN()
{
    QFETCH(int, jn);
    QFETCH(int, shjn);

    TempDatabase database(QStringLiteral("70"), QString::number(jn), QString::number(shjn));
    database.use();
    WindowController controller;
    QVERIFY(controller.start());
    MainWindow *main = controller.mainWindow();
    main->selectPage(MainWindow::SkillTab);
    // Combo6 and Combo7 start at 0 and end one below Combo5 and Combo8: JN 70 would give 0–69 and
    // 1–70.
    QCOMPARE(items(child<QComboBox>(main, "Combo6")), numbers(0, jn - 1));
    QCOMPARE(items(child<QComboBox>(main, "Combo5")), numbers(1, jn));
    QCOMPARE(items(child<QComboBox>(main, "Combo7")), numbers(0, shjn - 1));
    QCOMPARE(items(child<QComboBox>(main, "Combo8")), numbers(1, shjn));
    QCOMPARE(child<QComboBox>(main, "Combo6")->currentText(), QStringLiteral("0"));
    QCOMPARE(child<QComboBox>(main, "Combo8")->currentText(), QStringLiteral("1"));
}

void TestStartup::largestBoundsStayInsideTables()
{
    // Every picker may offer 32767; the built-in tables end long before.
    TempDatabase database(QStringLiteral("32767"), QStringLiteral("32767"), QStringLiteral("32767"));
    database.use();
    HintRecorder hints;
    WindowController controller;
    QVERIFY(controller.start());
    // Becomes null if this window is deleted; after the meridian window closes, the test asks the
    // controller for the main window again.
    QPointer<MainWindow> main = controller.mainWindow();

    // 人物: the highest levels are beyond the level table.
    setText(main, QStringLiteral("Combo1"), QStringLiteral("32766"));
    setText(main, QStringLiteral("Combo2"), QStringLiteral("32767"));
    click(main, QStringLiteral("Command1"));
    // Levels 32766 to 32767 lie beyond the level table and are refused with the wrong-level hint
    // rather than given a result.
    QCOMPARE(hints.messages, QStringList{QStringLiteral("您输入的等级有误！")});
    child<QLineEdit>(main, QStringLiteral("Text2"))->setText(QStringLiteral("1E+300"));
    setText(main, QStringLiteral("Combo3"), QStringLiteral("69"));
    click(main, QStringLiteral("Command3"));
    // An experience of 1E+300 from level 69 gives 70, not a level past the table, even though the
    // pickers allow 32767.
    QCOMPARE(fieldText(main, QStringLiteral("Text3")), QStringLiteral("70"));
    auto *combo4 = child<QComboBox>(main, QStringLiteral("Combo4"));
    combo4->setCurrentIndex(combo4->count() - 1);
    QCOMPARE(combo4->currentText(), QStringLiteral("32767"));
    // Choosing Combo4's last item, 32767, alone fills Text7 with 30000000.
    QCOMPARE(fieldText(main, QStringLiteral("Text7")), QStringLiteral("30000000"));

    // 技能: the meridian table ends too; no life-skill row lies that high.
    main->selectPage(MainWindow::SkillTab);
    hints.messages.clear();
    setText(main, QStringLiteral("Combo6"), QStringLiteral("32766"));
    setText(main, QStringLiteral("Combo5"), QStringLiteral("32767"));
    click(main, QStringLiteral("Command7"));
    QCOMPARE(hints.messages, QStringList{QStringLiteral("您输入的等级有误！")});
    setText(main, QStringLiteral("Combo7"), QStringLiteral("32766"));
    setText(main, QStringLiteral("Combo8"), QStringLiteral("32767"));
    click(main, QStringLiteral("Command12"));
    const QStringList lifeSkill{fieldText(main, QStringLiteral("Text8")), fieldText(main, QStringLiteral("Text12")),
                                fieldText(main, QStringLiteral("Text13"))};
    // With no life-skill row at those levels, all three results read 0 and no hint is added.
    QCOMPARE(lifeSkill, (QStringList{"0", "0", "0"}));

    // The meridian window adds every entry of the table and no more.
    click(main, QStringLiteral("Command5"));
    QPointer<QWidget> meridian = controller.replacingWindow();
    QVERIFY(meridian);
    child<QLineEdit>(meridian, QStringLiteral("Text1_0"))->setText(QStringLiteral("0"));
    child<QLineEdit>(meridian, QStringLiteral("Text2_0"))->setText(QStringLiteral("32767"));
    // The field keeps the 32767 as typed; the sums below stop at the table's last entry.
    QCOMPARE(fieldText(meridian, QStringLiteral("Text2_0")), QStringLiteral("32767"));
    click(meridian, QStringLiteral("Command1"));
    // The sums of the whole meridian tables, levels 0 to 68.
    QCOMPARE(fieldText(meridian, QStringLiteral("Text3_0")), QStringLiteral("2972026"));
    QCOMPARE(fieldText(meridian, QStringLiteral("Text4_0")), QStringLiteral("1013438"));
    meridian->close();
    // The main window returns through the event loop after the close, so the check is retried
    // until it appears.
    QTRY_VERIFY(controller.mainWindow());

    // The simulator: levels 10 to 32767, acupoints 0 to 32767.
    controller.mainWindow()->tabStrip()->setCurrentIndex(MainWindow::SimulatorTab);
    QPointer<QWidget> simulator = controller.replacingWindow();
    QVERIFY(simulator);
    // Simulator levels start at 10; the acupoint picker holds 32768 items, 0 to 32767.
    QCOMPARE(items(child<QComboBox>(simulator, QStringLiteral("Combo1"))), numbers(10, 32767));
    QCOMPARE(child<QComboBox>(simulator, QStringLiteral("Combo2_6"))->count(), 32768);
    click(simulator, QStringLiteral("Command5"));
    QLineEdit *level = child<QComboBox>(simulator, QStringLiteral("Combo1"))->lineEdit();
    level->selectAll();
    // Typed key by key into the combo's line edit, so the level is taken from typing.
    QTest::keyClicks(level, QStringLiteral("32767"));
    QStringList attributes;
    for (int i = 0; i < 5; ++i)
        attributes << fieldText(simulator, QStringLiteral("Text2_%1").arg(i));
    // 丐帮 at level 10 plus one point in each per level above it.
    QCOMPARE(attributes, (QStringList{"32787", "32777", "32817", "32777", "32777"}));
    // Potential is 32757 × 5 = 163785.
    QCOMPARE(fieldText(simulator, QStringLiteral("Text4")), QStringLiteral("163785"));
    QLineEdit *acupoint = child<QComboBox>(simulator, QStringLiteral("Combo2_3"))->lineEdit();
    acupoint->selectAll();
    QTest::keyClicks(acupoint, QStringLiteral("32767"));
    QCOMPARE(acupoint->text(), QStringLiteral("32767"));
    // Still only the hint from Command7: neither the meridian sums, the simulator levels nor the
    // 32767 acupoint added one.
    QCOMPARE(hints.messages, QStringList{QStringLiteral("您输入的等级有误！")});
    simulator->close();
    QTRY_VERIFY(controller.mainWindow());
}

void TestStartup::simulatorRefusesDJBelowItsStartLevel()
{
    // DJ 1 is usable for startup but lies below the simulator's start level of 10.
    TempDatabase database(QStringLiteral("1"));
    database.use();
    HintRecorder hints;
    WindowController controller;
    QVERIFY(controller.start());
    QPointer<MainWindow> first = controller.mainWindow();
    // Selecting the simulator tab tries to open it; the refusal names DJ and the 10 to 32767
    // range.
    first->tabStrip()->setCurrentIndex(MainWindow::SimulatorTab);
    QCOMPARE(hints.messages,
             QStringList{QStringLiteral("设置行的 DJ 值“1”不是 10 到 32767 之间的整数，无法打开人物模拟。")});
    // The simulator never shows; a fresh main window comes back on 人物.
    QTRY_VERIFY(!first);
    // The fresh main window appears through the event loop, so the check is retried.
    QTRY_VERIFY(controller.mainWindow());
    QVERIFY(!controller.replacingWindow());
    // The fresh main window opens on the character tab rather than on the simulator tab that was
    // selected.
    QCOMPARE(controller.mainWindow()->tabStrip()->currentIndex(), int(MainWindow::CharacterTab));
}

QTEST_MAIN(TestStartup)
#include "TestStartup.moc"
