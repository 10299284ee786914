/*
 * Drives every toolbox window through QTest key and mouse events on a copy of the shipped game
 * database, which holds three extra questions added for these tests. Each check starts a new
 * WindowController, and cleanup drops it again. onWindow is the shared path: it starts the main
 * window on a page, opens the window under test the way the player does, and runs a check callback
 * while that window is active. Modal windows are caught by a zero-interval timer running inside
 * their own exec(). Data-driven pairs cover the first focus, Tab and Shift+Tab cycles, Enter, Esc,
 * the search box, the question list, copying and tooltips. fill, shownText and press handle
 * writing fields, reading them and sending keys.
 */
#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/WindowController.h"
#include "ui/MessageHint.h"
#include "ui/TabControl.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <memory>

using testsupport::TempDatabase;

// Every window worked with the keyboard alone: where the focus starts, the
// order Tab visits the controls in, Enter running a frame's 计算, Esc
// closing, Ctrl+F, the question list, copying results, and the tips on the
// buttons that replace the main window.
class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    // Runs once for the whole class, so every test shares one database.
    void initTestCase();
    // Runs after every test and every data row.
    void cleanup();

    void focusStartsOnFirstInput_data();
    void focusStartsOnFirstInput();
    void tabFollowsReadingOrder_data();
    void tabFollowsReadingOrder();
    void enterRunsFramesCalculation_data();
    void enterRunsFramesCalculation();
    void enterOnButtonClicksThatButton();
    void escapeClosesWindow_data();
    void escapeClosesWindow();
    void questionSearchBoxTakesFocus_data();
    void questionSearchBoxTakesFocus();
    void answerFollowsCurrentRow();
    void copyShownText_data();
    void copyShownText();
    void copyReadingText_data();
    void copyReadingText();
    void tipsExplainButtons();

private:
    // Creates a new controller, shows page and waits until the main window is active. Returns null
    // if either step fails.
    MainWindow *startMain(int page);
    // Opens a window as the player does, from a main window on page: an
    // empty opener is the main window itself, "tab" the simulator's tab, else
    // the objectName of a page's button or a menu item. check runs while the
    // window is active; a modal window is closed afterwards unless check
    // closed it. False when the window did not appear.
    bool onWindow(int page, const QString &opener, const std::function<void(QWidget *)> &check);

    // Set once in initTestCase and never reset between tests.
    std::unique_ptr<TempDatabase> m_db;
    // Replaced by startMain and reset in cleanup.
    std::unique_ptr<WindowController> m_controller;
};

namespace {

// The name testsupport gives the focused widget, compared against the objectNames in the data
// tables.
QString focusedName()
{
    return testsupport::focusName(QApplication::focusWidget());
}

// Sends a key where the player's key goes: to the focused control.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // When nothing has focus, the key goes to the active window, so the keystroke is never sent to
    // null.
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    QTest::keyClick(target, key, modifiers);
}

// W defaults to QWidget for callers that only need to focus or click the child.
template <class W = QWidget>
W *child(const QWidget *window, const QString &name, const std::source_location where = std::source_location::current())
{
    return testsupport::child<W>(window, name, where);
}

// "name=value": writes value into the named field as the program would.
void fill(QWidget *window, const QStringList &entries)
{
    for (const QString &entry : entries) {
        // section from field 1 onwards keeps everything after the first =. A value may contain =,
        // and Text2= gives an empty value.
        const QString name = entry.section(u'=', 0, 0), value = entry.section(u'=', 1);
        // Combo boxes are filled through their edit text rather than by choosing an item, so any
        // value can be entered.
        if (auto *combo = testsupport::findChild<QComboBox>(window, name))
            combo->setEditText(value);
        else if (auto *edit = testsupport::findChild<QLineEdit>(window, name))
            edit->setText(value);
        else
            QFAIL(qPrintable(QStringLiteral("no field ") + name));
    }
}

// Looks for a combo box, a line edit, a label and a plain text edit, in that order. A missing
// field returns a marker string, so the comparison fails with a readable value instead of
// crashing.
QString shownText(const QWidget *window, const QString &name)
{
    if (auto *combo = testsupport::findChild<QComboBox>(window, name))
        return combo->currentText();
    if (auto *edit = testsupport::findChild<QLineEdit>(window, name))
        return edit->text();
    if (auto *label = testsupport::findChild<QLabel>(window, name))
        return label->text();
    if (auto *area = testsupport::findChild<QPlainTextEdit>(window, name))
        return area->toPlainText();
    return QStringLiteral("(no field %1)").arg(name);
}

// Right-clicks a control and chooses the item with this caption (before
// any shortcut text) from its menu. False when the menu or an enabled item
// of that caption is missing; the menu is closed either way.
bool chooseFromRightClickMenu(QWidget *target, const QString &caption)
{
    const QPoint at(3, 3);
    // A mouse-reason context menu event at (3, 3) in the widget, with the matching global
    // position.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    // The menu is looked up as the active popup, so this only works for a widget that shows its
    // menu without blocking.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    QAction *chosen = nullptr;
    // The text is cut at the tab to drop any shortcut. When several actions match, the last one
    // wins.
    for (QAction *action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) == caption && action->isEnabled() && action->isVisible())
            chosen = action;
    }
    // The menu is closed before the chosen action runs.
    menu->close();
    if (chosen)
        chosen->trigger();
    // Returns true exactly when a matching enabled action was triggered.
    return chosen;
}

} // namespace

void TestKeyboard::initTestCase()
{
    // The full shipped data is needed, because the expected results below, such as 13893, come
    // from it.
    m_db = TempDatabase::copyOfGameDatabase();
    // Three questions only these rows hold, in stored order.
    m_db->exec(QStringLiteral("INSERT INTO 答题库 (题目, 答案) VALUES ('键盘题一：江湖第一剑', '甲');"
                              "INSERT INTO 答题库 (题目, 答案) VALUES ('键盘题二：江湖第一刀', '乙');"
                              "INSERT INTO 答题库 (题目, 答案) VALUES ('键盘题三：江湖第一枪', '丙')"));
    // Must come before any controller starts, so every toolbox opens this copy.
    m_db->use();
}

void TestKeyboard::cleanup()
{
    // Removes the handler the HintRecorder installed, so later tests show no stale recorder.
    ui::setHintHandler({});
    m_controller.reset();
    // Windows closed through deleteLater are really deleted here, before the next test starts its
    // own controller.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

MainWindow *TestKeyboard::startMain(int page)
{
    m_controller = std::make_unique<WindowController>();
    if (!m_controller->start())
        return nullptr;
    MainWindow *main = m_controller->mainWindow();
    main->selectPage(page);
    // Activated explicitly, because keys sent through press only reach the focused control of the
    // active window.
    QApplication::setActiveWindow(main);
    if (!QTest::qWaitForWindowActive(main))
        return nullptr;
    return main;
}

bool TestKeyboard::onWindow(int page, const QString &opener, const std::function<void(QWidget *)> &check)
{
    MainWindow *main = startMain(page);
    if (!main)
        return false;
    // An empty opener means the main window itself is the window under test.
    if (opener.isEmpty()) {
        check(main);
        return true;
    }
    if (opener == QLatin1String("tab")) {
        // Selecting the simulator tab opens a window that replaces the main window. It is then
        // handled below like the other replacing windows.
        main->selectPage(MainWindow::SimulatorTab);
    } else if (auto *action = main->findChild<QAction *>(opener); action || opener == QLatin1String("Command14")
               || opener == QLatin1String("Command15") || opener == QLatin1String("Command16")
               || opener == QLatin1String("Command17") || opener == QLatin1String("Command18")) {
        // Modal: check runs inside the window's own exec().
        bool ran = false;
        // The timer fires inside the modal's event loop, because the trigger or click below blocks
        // until that loop ends. With an interval of 0 it fires on every pass until a modal window
        // appears.
        auto *poll = new QTimer;
        poll->setInterval(0);
        // Captures ran by reference. This is sound only because the timer is destroyed before
        // onWindow returns.
        connect(poll, &QTimer::timeout, poll, [&ran, poll, check] {
            QWidget *window = QApplication::activeModalWidget();
            if (!window)
                return;
            poll->stop();
            poll->deleteLater();
            ran = true;
            // Guarded with QPointer because check may close or delete the window.
            QPointer<QWidget> guard = window;
            // A dialog counts as active with its parent: wait for its own turn.
            if (QTest::qWaitFor([guard] { return guard && QApplication::activeWindow() == guard; }))
                check(window);
            // Closes the modal if check left it open, which ends its exec() and lets the trigger
            // or click return.
            if (guard && guard->isVisible())
                guard->close();
        });
        poll->start();
        // A QPointer because the timer may already have been deleted through deleteLater. Deleting
        // a null pointer does nothing.
        const QPointer<QTimer> pending = poll;
        if (action)
            action->trigger();
        else
            QTest::mouseClick(child<QPushButton>(main, opener), Qt::LeftButton);
        // No window came: the poll must not outlive ran, nor catch a later window.
        delete pending.data();
        // False when no modal ever appeared, in which case check never ran.
        return ran;
    } else {
        QTest::mouseClick(child<QPushButton>(main, opener), Qt::LeftButton);
    }
    // The window that replaced the main one must appear and become active before check runs.
    QWidget *replacing = m_controller->replacingWindow();
    if (!replacing || !QTest::qWaitForWindowActive(replacing))
        return false;
    check(replacing);
    return true;
}

// ---- where the focus starts ----

void TestKeyboard::focusStartsOnFirstInput_data()
{
    // Page numbers are the main window's tab indices, as the row names show. Openers that start
    // with M are menu actions.
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("focused");

    // main window, on each page it can come back on
    QTest::newRow("人物 page") << 0 << ""
                               << "Combo1";
    QTest::newRow("技能 page") << 1 << ""
                               << "Combo6";
    QTest::newRow("综合查询 page") << 2 << ""
                                   << "Text11";
    QTest::newRow("任务攻略 page") << 3 << ""
                                   << "List1";
    // windows that replace the main window
    QTest::newRow("add question") << 2 << "Command10"
                                  << "Text1";
    QTest::newRow("meridian window") << 1 << "Command5"
                                     << "Text1_0";
    QTest::newRow("shop window: the top field") << 1 << "Command11"
                                                << "Text10";
    QTest::newRow("simulator: the first role") << 0 << "tab"
                                               << "Command1";
    // modal windows
    QTest::newRow("gem window") << 1 << "Command15"
                                << "Text1";
    QTest::newRow("无双技能") << 1 << "Command16"
                              << "Option1_0";
    QTest::newRow("名胜坐标") << 1 << "Command14"
                              << "List1";
    QTest::newRow("阵法介绍") << 1 << "Command17"
                              << "Option1_0";
    QTest::newRow("send message: the type box") << 0 << "M发送消息"
                                                << "Combo1";
    QTest::newRow("change log") << 0 << "M更新信息"
                                << "Text1";
}

void TestKeyboard::focusStartsOnFirstInput()
{
    QFETCH(int, page);
    QFETCH(QString, opener);
    QFETCH(QString, focused);

    QString seen;
    // The focus is read at the moment the window becomes active, before any key is pressed.
    QVERIFY2(onWindow(page, opener, [&](QWidget *) { seen = focusedName(); }), "the window did not open");
    QCOMPARE(seen, focused);
}

// ---- Tab order ----

void TestKeyboard::tabFollowsReadingOrder_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("opener");
    // Covers the whole ring. A control missing from the ring, or an extra one, makes the list
    // differ.
    QTest::addColumn<QStringList>("cycle"); // from the first input, Tab by Tab, until back there

    QTest::newRow("人物 page") << 0 << "" << QStringList{"Combo1", "Combo2",   "Command1", "Command2", "Text2",
                                                         "Combo3", "Command3", "Command4", "Combo4",   "SSTab1"};
    QTest::newRow("技能 page") << 1 << ""
                               << QStringList{"Combo6",    "Combo5",    "Command7",  "Command6",  "Command5",
                                              "Option1",   "Combo7",    "Combo8",    "Command12", "Command13",
                                              "Command18", "Command17", "Command16", "Command15", "Command14",
                                              "Command11", "SSTab1"};
    QTest::newRow("综合查询 page") << 2 << ""
                                   << QStringList{"Text11",    "CategoryFilter", "Command8", "Command9", "Command10",
                                                  "ListView1", "Label9",         "Label10",  "SSTab1"};
    QTest::newRow("任务攻略 page") << 3 << "" << QStringList{"List1", "Text14", "SSTab1", "SSTab2"};
    QTest::newRow("add question") << 2 << "Command10" << QStringList{"Text1", "Text2", "Command1", "Command2"};
    // The meridian window has seven rows, each with a from field and a to field, visited row by
    // row.
    QStringList meridian;
    for (int i = 0; i < 7; ++i)
        meridian << QStringLiteral("Text1_%1").arg(i) << QStringLiteral("Text2_%1").arg(i);
    QTest::newRow("meridian window") << 1 << "Command5"
                                     << (meridian << "Command1"
                                                  << "Command2"
                                                  << "Command3");
    QTest::newRow("shop window") << 1 << "Command11"
                                 << QStringList{"Text10", "Text1", "Command1", "Command2", "Text3",
                                                "Text4",  "Text5", "Text6",    "Command3", "Command4"};
    // Before a sect is chosen the simulation is not usable; saved and shared
    // builds are, and undo and redo have nothing to do yet.
    QTest::newRow("simulator") << 0 << "tab"
                               << QStringList{"Command1",      "Command2", "Command3", "Command4",  "Command5",
                                              "Command6",      "Combo2_0", "Combo2_1", "Combo2_2",  "Combo2_3",
                                              "Combo2_4",      "Combo2_5", "Combo2_6", "SaveBuild", "OpenBuild",
                                              "CompareBuilds", "ShareCode"};
    QTest::newRow("gem window") << 1 << "Command15" << QStringList{"Text1", "Text2", "Command1", "Command2"};
}

void TestKeyboard::tabFollowsReadingOrder()
{
    QFETCH(int, page);
    QFETCH(QString, opener);
    QFETCH(QStringList, cycle);

    QStringList forward, backward;
    auto walk = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        // The starting control is recorded first. The walk stops once Tab brings the focus back to
        // it.
        QStringList seen{focusedName()};
        const QWidget *start = QApplication::focusWidget();
        // The walk is capped at 40 keys, so a ring that never returns to its start still ends, and
        // the comparison then shows where it went.
        for (int i = 0; i < 40; ++i) {
            press(key, modifiers);
            if (QApplication::focusWidget() == start)
                break;
            seen << focusedName();
        }
        return seen;
    };
    QVERIFY2(onWindow(page, opener,
                      [&](QWidget *) {
                          forward = walk(Qt::Key_Tab, Qt::NoModifier);
                          // Starts where the forward walk stopped, which is the first control
                          // again when the ring closed.
                          backward = walk(Qt::Key_Backtab, Qt::ShiftModifier);
                      }),
             "the window did not open");
    QCOMPARE(forward, cycle);
    // Shift+Tab visits the same controls the other way round.
    QStringList reversed{cycle.first()};
    for (qsizetype i = cycle.size() - 1; i > 0; --i)
        reversed << cycle[i];
    QCOMPARE(backward, reversed);
}

// ---- Enter ----

void TestKeyboard::enterRunsFramesCalculation_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("enterIn");
    // The 提示 entries are compared with every recorded message joined by a vertical bar.
    QTest::addColumn<QStringList>("expected"); // "field=text"; "提示=message" for a message

    // 人物: level 1 to 10 needs 89 + 195 + 373 + 650 + 1049 + 1597 + 2318 + 3238 + 4384
    QTest::newRow("人物, level to experience")
        << 0 << "" << QStringList{"Combo1=1", "Combo2=10"} << "Combo2" << QStringList{"Text1=13893"};
    QTest::newRow("人物, level to experience, from the first picker")
        << 0 << "" << QStringList{"Combo1=1", "Combo2=2"} << "Combo1" << QStringList{"Text1=89"};
    QTest::newRow("人物, a level out of range")
        << 0 << "" << QStringList{"Combo1=0", "Combo2=10"} << "Combo1" << QStringList{"提示=您输入的等级有误！"};
    // 1000 from level 1: 89 + 195 + 373 reach level 4 with 343 left, 307 short of level 5
    QTest::newRow("人物, experience to level") << 0 << "" << QStringList{"Text2=1000", "Combo3=1"} << "Text2"
                                               << QStringList{"Text3=4", "Text4=343", "Text5=307", "Text6=5"};
    QTest::newRow("人物, experience to level, from the level picker")
        << 0 << "" << QStringList{"Text2=1000", "Combo3=1"} << "Combo3" << QStringList{"Text3=4", "Text4=343"};
    QTest::newRow("人物, experience to level, empty")
        << 0 << "" << QStringList{"Text2="} << "Text2" << QStringList{"提示=请您输入现有经验值！"};
    // 技能, meridian 0 to 10: the entries of levels 0 to 9
    QTest::newRow("技能, meridian") << 1 << "" << QStringList{"Combo6=0", "Combo5=10"} << "Combo5"
                                    << QStringList{"Text10=1641", "Text9=565"};
    // 技能, life skill 5 to 6 in the guild: the seed row of level 5
    QTest::newRow("技能, life skill") << 1 << "" << QStringList{"Combo7=5", "Combo8=6"} << "Combo8"
                                      << QStringList{"Text8=1980", "Text12=732", "Text13=8"};
    // meridian window, 5 to 9 with both ends: 154 + 198 + 253 + 319 + 418 and 50 + 70 + 90 + 110 + 140
    QTest::newRow("meridian window") << 1 << "Command5" << QStringList{"Text1_0=5", "Text2_0=9", "Text1_1=7"}
                                     << "Text1_1"
                                     << QStringList{"Text3_0=1342", "Text4_0=460", "Text3_1=", "Text5=1342",
                                                    "Text6=460"};
    // shop window: a commerce index of 0 costs nothing
    QTest::newRow("shop, opening") << 1 << "Command11" << QStringList{"Text10=0", "Text1=2"} << "Text1"
                                   << QStringList{"Text2=0", "Text9="};
    QTest::newRow("shop, running") << 1 << "Command11"
                                   << QStringList{"Text10=0", "Text3=5", "Text4=3", "Text5=24", "Text6=1000"} << "Text6"
                                   << QStringList{"Text7=0", "Text8=0", "Text9=1000", "Text2="};
    QTest::newRow("shop, opening without an index")
        << 1 << "Command11" << QStringList{} << "Text1" << QStringList{"提示=商业指数不能为空!"};
    // gem window, level 15 at 0.33万: 2^14 level-1 gems
    QTest::newRow("gem window") << 1 << "Command15" << QStringList{"Text1=15", "Text2=0.33"} << "Text2"
                                << QStringList{"Text3=16384 颗", "Text4=8192 颗", "Text5=4096 颗", "Text6=5406.72万"};
}

void TestKeyboard::enterRunsFramesCalculation()
{
    QFETCH(int, page);
    QFETCH(QString, opener);
    QFETCH(QStringList, inputs);
    QFETCH(QString, enterIn);
    QFETCH(QStringList, expected);

    // Collects the messages the window would otherwise show in a box, so the check never blocks.
    testsupport::HintRecorder hints;
    QStringList seen, wanted;
    QVERIFY2(onWindow(page, opener,
                      [&](QWidget *window) {
                          fill(window, inputs);
                          // Enter goes to whichever control the row names, to show that it works
                          // from every input of the frame.
                          child(window, enterIn)->setFocus();
                          press(Qt::Key_Return);
                          for (const QString &entry : expected) {
                              const QString name = entry.section(u'=', 0, 0);
                              wanted << entry;
                              // Each seen entry is built in the same name=text form as expected,
                              // so a failure shows both side by side.
                              seen << name + u'='
                                      + (name == QStringLiteral("提示") ? hints.messages.join(u'|')
                                                                        : shownText(window, name));
                          }
                      }),
             "the window did not open");
    QCOMPARE(seen, wanted);
}

void TestKeyboard::enterOnButtonClicksThatButton()
{
    // Enter on the frame's 清空 clears; it does not calculate.
    MainWindow *main = startMain(MainWindow::CharacterTab);
    QVERIFY(main);
    fill(main, {QStringLiteral("Combo1=1"), QStringLiteral("Combo2=10")});
    child(main, QStringLiteral("Combo2"))->setFocus();
    press(Qt::Key_Return);
    // Enter in a picker first calculates, so there is a result to clear.
    QCOMPARE(shownText(main, QStringLiteral("Text1")), QStringLiteral("13893"));
    child(main, QStringLiteral("Command2"))->setFocus();
    press(Qt::Key_Return);
    // Enter on the focused 清空 button clicks it. The result empties and both pickers go back to 1
    // and 2.
    QCOMPARE(shownText(main, QStringLiteral("Text1")), QString());
    QCOMPARE(shownText(main, QStringLiteral("Combo1")), QStringLiteral("1"));
    QCOMPARE(shownText(main, QStringLiteral("Combo2")), QStringLiteral("2"));
}

// ---- Esc ----

void TestKeyboard::escapeClosesWindow_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("opener");
    // For a window that replaced the main window, the page the new main window must show.
    QTest::addColumn<int>("returnPage"); // -1: modal, the main window stays
    QTest::addColumn<QString>("focusedAfter"); // in the main window that comes back

    QTest::newRow("add question") << 2 << "Command10" << 2 << "Text11";
    QTest::newRow("meridian window") << 1 << "Command5" << 1 << "Combo6";
    QTest::newRow("shop window") << 1 << "Command11" << 1 << "Combo6";
    QTest::newRow("simulator") << 0 << "tab" << 0 << "Combo1";
    QTest::newRow("gem window") << 1 << "Command15" << -1 << "";
    QTest::newRow("无双技能") << 1 << "Command16" << -1 << "";
    QTest::newRow("名胜坐标") << 1 << "Command14" << -1 << "";
    QTest::newRow("阵法介绍") << 1 << "Command17" << -1 << "";
    QTest::newRow("装备打造属性") << 1 << "Command18" << -1 << "";
    QTest::newRow("关于") << 0 << "M关于" << -1 << "";
    // The focus starts in a field nobody types into.
    QTest::newRow("send message") << 0 << "M发送消息" << -1 << "";
    QTest::newRow("change log") << 0 << "M更新信息" << -1 << "";
}

void TestKeyboard::escapeClosesWindow()
{
    QFETCH(int, page);
    QFETCH(QString, opener);
    QFETCH(int, returnPage);
    QFETCH(QString, focusedAfter);

    QPointer<QWidget> window;
    QPointer<MainWindow> firstMain;
    QString mainFocus;
    bool hidden = false;
    QVERIFY2(onWindow(page, opener,
                      [&](QWidget *w) {
                          // For a modal window, the main window still exists, and its focus is
                          // noted to compare afterwards. For a replacing window, mainWindow() is
                          // checked for null first.
                          window = w;
                          firstMain = m_controller->mainWindow();
                          if (firstMain)
                              mainFocus = testsupport::focusName(firstMain->focusWidget());
                          press(Qt::Key_Escape);
                          // Read straight after Esc, while w is certainly still alive.
                          hidden = !w->isVisible();
                      }),
             "the window did not open");
    QVERIFY2(hidden, "Esc left the window open");
    // Gone for good, as after its close box.
    QTRY_VERIFY(!window);
    MainWindow *main = m_controller->mainWindow();
    QVERIFY(main);
    QVERIFY(main->isVisible());
    if (returnPage < 0) {
        // The main window waited and carries on where it was.
        QCOMPARE(main, firstMain.data());
        QCOMPARE(testsupport::focusName(main->focusWidget()), mainFocus);
        return;
    }
    QCOMPARE(main->tabStrip()->currentIndex(), returnPage);
    QVERIFY(QTest::qWaitForWindowActive(main));
    // The main window that comes back puts the focus on its page's first input.
    QCOMPARE(focusedName(), focusedAfter);
}

// ---- the search box ----

void TestKeyboard::questionSearchBoxTakesFocus_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("how");

    // Every row must end on the question page with the search box focused.
    QTest::newRow("Ctrl+F from a level picker") << 0 << "Combo2"
                                                << "Ctrl+F";
    QTest::newRow("Ctrl+F from the experience field") << 0 << "Text2"
                                                      << "Ctrl+F";
    QTest::newRow("Ctrl+F from the walkthrough text") << 3 << "Text14"
                                                      << "Ctrl+F";
    QTest::newRow("Ctrl+F from the question list") << 2 << "ListView1"
                                                   << "Ctrl+F";
    QTest::newRow("Ctrl+Tab from the 技能 page") << 1 << "Combo6"
                                                 << "Ctrl+Tab";
    QTest::newRow("Ctrl+PgUp from the 任务攻略 page") << 3 << "List1"
                                                      << "Ctrl+PgUp";
    QTest::newRow("a click on the tab") << 0 << "Combo1"
                                        << "click";
}

void TestKeyboard::questionSearchBoxTakesFocus()
{
    QFETCH(int, page);
    QFETCH(QString, focused);
    QFETCH(QString, how);

    MainWindow *main = startMain(page);
    QVERIFY(main);
    auto *search = child<QLineEdit>(main, QStringLiteral("Text11"));
    // Text is preset so the Ctrl+F rows can check that it gets selected.
    search->setText(QStringLiteral("江湖"));
    child(main, focused)->setFocus();
    // Confirms the starting focus, so the shortcut really moves the focus away from it.
    QCOMPARE(focusedName(), focused);
    if (how == QLatin1String("Ctrl+F"))
        press(Qt::Key_F, Qt::ControlModifier);
    else if (how == QLatin1String("Ctrl+Tab"))
        press(Qt::Key_Tab, Qt::ControlModifier);
    else if (how == QLatin1String("Ctrl+PgUp"))
        press(Qt::Key_PageUp, Qt::ControlModifier);
    else
        QTest::mouseClick(main->tabStrip()->tabBar(), Qt::LeftButton, {},
                          main->tabStrip()->tabBar()->tabRect(MainWindow::QuestionTab).center());
    QCOMPARE(main->tabStrip()->currentIndex(), int(MainWindow::QuestionTab));
    QCOMPARE(focusedName(), QStringLiteral("Text11"));
    // Typing starts a new search.
    if (how == QLatin1String("Ctrl+F"))
        QCOMPARE(search->selectedText(), QStringLiteral("江湖"));
}

// ---- the question list ----

void TestKeyboard::answerFollowsCurrentRow()
{
    // The question page starts with the focus in Text11, the search box.
    MainWindow *main = startMain(MainWindow::QuestionTab);
    QVERIFY(main);
    // 键盘题 matches only the three rows added in initTestCase, so the list shows them in stored
    // order.
    child<QLineEdit>(main, QStringLiteral("Text11"))->setText(QStringLiteral("键盘题"));
    auto *list = child<QTreeView>(main, QStringLiteral("ListView1"));
    QTRY_COMPARE(list->model()->rowCount(), 3); // the search runs off the window's thread
    auto shown = [main] {
        return shownText(main, QStringLiteral("Label9")) + u'|' + shownText(main, QStringLiteral("Label10"));
    };
    const QString first = QStringLiteral("题目：键盘题一：江湖第一剑|答案：甲");
    const QString second = QStringLiteral("题目：键盘题二：江湖第一刀|答案：乙");
    const QString third = QStringLiteral("题目：键盘题三：江湖第一枪|答案：丙");

    // Tab from the search box to the list: its first row becomes current.
    for (int i = 0; i < 5; ++i)
        press(Qt::Key_Tab);
    QCOMPARE(focusedName(), QStringLiteral("ListView1"));
    QCOMPARE(shown(), first);
    press(Qt::Key_Down);
    QCOMPARE(shown(), second);
    press(Qt::Key_Down);
    QCOMPARE(shown(), third);
    press(Qt::Key_Up);
    QCOMPARE(shown(), second);
    press(Qt::Key_Home);
    QCOMPARE(shown(), first);
    // The mouse moves it as well.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 1)).center());
    QCOMPARE(shown(), third);
    // Enter shows the current row again.
    child<QLabel>(main, QStringLiteral("Label9"))->setText(QStringLiteral("题目："));
    child<QLabel>(main, QStringLiteral("Label10"))->setText(QStringLiteral("答案："));
    press(Qt::Key_Return);
    QCOMPARE(shown(), third);
}

// ---- copying what the windows show ----

void TestKeyboard::copyShownText_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("compute"); // a button to click first, or empty
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("copied");

    // Adds two rows for each case, one copying by keys and one by the right-click menu. The data
    // tag tells them apart.
    auto rows = [](const char *name, int page, const char *opener, const QStringList &inputs, const char *compute,
                   const char *field, const QString &copied) {
        // Ctrl+A, Ctrl+C once a click gave it the focus; or right-click → 复制
        // with nothing selected.
        for (const char *way : {"Ctrl+A, Ctrl+C", "right-click, 复制"}) {
            QTest::addRow("%s, %s", name, way) << page << QString::fromUtf8(opener) << inputs
                                               << QString::fromLatin1(compute) << QString::fromLatin1(field) << copied;
        }
    };
    rows("人物 result", 0, "", {"Combo1=1", "Combo2=10"}, "Command1", "Text1", "13893");
    rows("技能 result", 1, "", {"Combo6=0", "Combo5=10"}, "Command7", "Text9", "565");
    rows("meridian window result", 1, "Command5", {"Text1_0=5", "Text2_0=9"}, "Command1", "Text3_0", "1342");
    rows("meridian window total", 1, "Command5", {"Text1_0=5", "Text2_0=9"}, "Command1", "Text6", "460");
    rows("shop result", 1, "Command11", {"Text10=0", "Text1=2"}, "Command1", "Text2", "0");
    rows("gem result", 1, "Command15", {"Text1=3", "Text2=1"}, "Command1", "Text6", "4万");
    rows("simulator sect", 0, "tab", {}, "Command5", "Text5", "丐帮");
    // A sect choice starts with no potential.
    rows("simulator potential", 0, "tab", {}, "Command5", "Text4", "0");
    rows("无双技能 description", 1, "Command16", {}, "", "Label3", "技能描述：恢复己方指定单位上限6%+300的生命。");
    rows("answer area, question", 2, "", {"Text11=键盘题二"}, "", "Label9", "题目：键盘题二：江湖第一刀");
    rows("answer area, answer", 2, "", {"Text11=键盘题二"}, "", "Label10", "答案：乙");
}

void TestKeyboard::copyShownText()
{
    QFETCH(int, page);
    QFETCH(QString, opener);
    QFETCH(QStringList, inputs);
    QFETCH(QString, compute);
    QFETCH(QString, field);
    QFETCH(QString, copied);
    // Rows whose tag ends in 复制 copy through the right-click menu.
    const bool byMenu = QString::fromUtf8(QTest::currentDataTag()).endsWith(QStringLiteral("复制"));

    // The clipboard is seeded first, so a copy that does nothing cannot pass with text left over
    // from an earlier row.
    QGuiApplication::clipboard()->setText(QStringLiteral("nothing yet"));
    bool chosen = true;
    QString clipboard;
    QVERIFY2(onWindow(page, opener,
                      [&](QWidget *window) {
                          fill(window, inputs);
                          if (!compute.isEmpty())
                              QTest::mouseClick(child<QPushButton>(window, compute), Qt::LeftButton);
                          // The question page: the first row found becomes current.
                          if (auto *list = testsupport::findChild<QTreeView>(window, QStringLiteral("ListView1"));
                              list && child<QLineEdit>(window, QStringLiteral("Text11"))->text().size()) {
                              QVERIFY(QTest::qWaitFor([list] { return list->model()->rowCount() > 0; }));
                              list->setCurrentIndex(list->model()->index(0, 1));
                          }
                          QWidget *target = child(window, field);
                          // The click gives the field the focus that Ctrl+A and Ctrl+C need.
                          QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, 2));
                          if (byMenu) {
                              // &Copy is the caption of Qt's standard edit menu item, mnemonic
                              // included. The menu is used with nothing selected.
                              chosen = chooseFromRightClickMenu(target, QStringLiteral("&Copy"));
                          } else {
                              QVERIFY(target->hasFocus());
                              press(Qt::Key_A, Qt::ControlModifier);
                              press(Qt::Key_C, Qt::ControlModifier);
                          }
                          clipboard = QGuiApplication::clipboard()->text();
                      }),
             "the window did not open");
    QVERIFY2(chosen, "no enabled &Copy in the right-click menu");
    QCOMPARE(clipboard, copied);
}

void TestKeyboard::copyReadingText_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("choice"); // the list or option that shows the text
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("beginning"); // of the shipped text

    // Two rows for each text, one per copying method.
    for (const char *way : {"Ctrl+A, Ctrl+C", "right-click, 全选 and 复制"}) {
        QTest::addRow("walkthrough, %s", way) << 3 << ""
                                              << "List1"
                                              << "Text14"
                                              << "适合等级：1至5级。新建角色后";
        QTest::addRow("阵法介绍, %s", way) << 1 << "Command17"
                                           << "Option1_0"
                                           << "Text1"
                                           << "五人一字排开，首尾相应。";
    }
}

void TestKeyboard::copyReadingText()
{
    QFETCH(int, page);
    QFETCH(QString, opener);
    QFETCH(QString, choice);
    QFETCH(QString, field);
    QFETCH(QString, beginning);
    const bool byMenu = QString::fromUtf8(QTest::currentDataTag()).endsWith(QStringLiteral("复制"));

    QGuiApplication::clipboard()->setText(QStringLiteral("nothing yet"));
    QString shown, clipboard;
    bool chosen = true;
    QVERIFY2(onWindow(page, opener,
                      [&](QWidget *window) {
                          // The walkthrough is a list whose first row shows its text. The
                          // formation window instead needs its first option clicked.
                          if (auto *list = testsupport::findChild<QListWidget>(window, choice))
                              list->setCurrentRow(0);
                          else
                              QTest::mouseClick(child(window, choice), Qt::LeftButton);
                          auto *text = child<QPlainTextEdit>(window, field);
                          // Noted before copying, because the clipboard must receive the whole
                          // text and nothing else.
                          shown = text->toPlainText();
                          QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
                          if (byMenu) {
                              // Select All comes first because Copy needs a selection. When Select
                              // All is missing, && skips the second menu.
                              chosen = chooseFromRightClickMenu(text->viewport(), QStringLiteral("Select All"))
                                  && chooseFromRightClickMenu(text->viewport(), QStringLiteral("&Copy"));
                          } else {
                              press(Qt::Key_A, Qt::ControlModifier);
                              press(Qt::Key_C, Qt::ControlModifier);
                          }
                          clipboard = QGuiApplication::clipboard()->text();
                      }),
             "the window did not open");
    QVERIFY2(chosen, "no enabled Select All or &Copy in the right-click menu");
    // Only the start of the shipped text is checked, and at most 40 characters are shown on a
    // failure.
    QVERIFY2(shown.startsWith(beginning), qPrintable(shown.left(40)));
    QCOMPARE(clipboard, shown);
}

// ---- tips ----

void TestKeyboard::tipsExplainButtons()
{
    // The tip shown on every control that replaces the main window.
    const QString replaces = QStringLiteral("打开后主窗口会暂时关闭，关闭此窗口即可返回");
    MainWindow *main = startMain(MainWindow::CharacterTab);
    QVERIFY(main);
    // The simulator's tab carries the tip, and so do the three buttons that open replacing
    // windows.
    QCOMPARE(main->tabStrip()->tabToolTip(MainWindow::SimulatorTab), replaces);
    for (const char *button : {"Command5", "Command11", "Command10"})
        QCOMPARE(child(main, QString::fromLatin1(button))->toolTip(), replaces);
    // Buttons that calculate in place or open modals carry no tip.
    for (const char *other : {"Command7", "Command15", "Command8"})
        QCOMPARE(child(main, QString::fromLatin1(other))->toolTip(), QString());

    // The simulator's step buttons name their attribute and their step.
    QStringList tips;
    QVERIFY(onWindow(0, QStringLiteral("tab"), [&](QWidget *window) {
        // Step buttons for four different attributes, in both directions, plus Command14, whose
        // tip must mention 潜力.
        for (const char *name : {"Command8_0", "Command9_1", "Command10_2", "Command11_4", "Command14"})
            tips << child(window, QString::fromLatin1(name))->toolTip();
    }));
    // All five tips are collected before any of their texts is checked.
    QCOMPARE(tips.size(), 5);
    QVERIFY2(tips[0].contains(QStringLiteral("体质加 1 点")) && tips[0].contains(QStringLiteral("潜力")),
             qPrintable(tips[0]));
    QVERIFY2(tips[1].contains(QStringLiteral("内力加 5 点")), qPrintable(tips[1]));
    QVERIFY2(tips[2].contains(QStringLiteral("力量减 1 点")), qPrintable(tips[2]));
    QVERIFY2(tips[3].contains(QStringLiteral("敏捷减 5 点")), qPrintable(tips[3]));
    QVERIFY2(tips[4].contains(QStringLiteral("潜力")), qPrintable(tips[4]));
}

QTEST_MAIN(TestKeyboard)
#include "TestKeyboard.moc"
