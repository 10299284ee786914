/*
 * Tests the main window that WindowController starts, each time against a fresh TempDatabase built
 * from a DJ value and a settings file kept inside a temporary directory. Every test goes through
 * startMain, which makes the database current before the controller starts, and cleanup drops the
 * controller, resets the clock and removes the settings file so no state reaches the next test.
 * The checks cover picker ranges, page switches, layout names and fixed size, the question list,
 * handing the window over and getting a new one back, a failed reload and exit, the clock text,
 * and web menu addresses seen through UrlRecorder and HintRecorder.
 */
#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/WindowController.h"
#include "base/Clock.h"
#include "base/Settings.h"
#include "ui/TabControl.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

using testsupport::HintRecorder;
using testsupport::TempDatabase;
using testsupport::items;
using testsupport::numbers;
using testsupport::UrlRecorder;
using testsupport::child;

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void pickersFollowMaxLevel_data();
    void pickersFollowMaxLevel();
    void pageSwitchResetsSkillPickers();
    void layoutNamesAndSize();
    void questionListColumns();
    void handOverBringsFreshMainWindow();
    void failedComeBackEndsToolbox_data();
    void failedComeBackEndsToolbox();
    void exitEndsToolbox();
    void clockFormat();
    void webMenuOpensConfiguredAddresses();
    void webMenuRefusesBadAddress_data();
    void webMenuRefusesBadAddress();

private:
    // Returns null when the controller fails to start, so every caller checks the pointer before
    // using it; the default DJ of "70" sets the level ranges the picker tests expect.
    MainWindow *startMain(const QString &dj = QStringLiteral("70"));

    std::unique_ptr<TempDatabase> m_db;
    std::unique_ptr<WindowController> m_controller;
    // Lives as long as the test object; initTestCase puts the settings file inside it.
    QTemporaryDir m_settingsDir;
};

void TestMainWindow::initTestCase()
{
    // Set once before any test, so every QSettings opened on base::settingsFile() in these tests
    // reads and writes the file inside m_settingsDir.
    base::setSettingsFile(m_settingsDir.filePath(QStringLiteral("toolbox.ini")));
}

void TestMainWindow::cleanup()
{
    // The controller goes first, so its windows are gone before the clock and settings are reset
    // under them.
    m_controller.reset();
    // An empty clock function replaces the fixed time clockFormat installs.
    base::setClock({});
    // Values written by one test, such as web/official, must not reach the next one.
    QFile::remove(base::settingsFile());
}

MainWindow *TestMainWindow::startMain(const QString &dj)
{
    // Assigning a new TempDatabase destroys the previous test's one; dj is the maximum level the
    // pickers are filled up to.
    m_db = std::make_unique<TempDatabase>(dj);
    m_db->use();
    m_controller = std::make_unique<WindowController>();
    if (!m_controller->start())
        return nullptr;
    return m_controller->mainWindow();
}

// Each row names a web menu action, the settings key it reads, and a value that must neither be
// opened nor pass without a hint.
void TestMainWindow::webMenuRefusesBadAddress_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // values that reached the desktop's open action as they were
    QTest::newRow("官网: local file") << "M霁月寻踪官网"
                                      << "web/official"
                                      << "file:///etc/passwd";
    QTest::newRow("官网: script") << "M霁月寻踪官网"
                                  << "web/official"
                                  << "javascript:alert(1)";
    QTest::newRow("官网: remote shell") << "M霁月寻踪官网"
                                        << "web/official"
                                        << "ssh://host.test/x";
    QTest::newRow("官网: bare path") << "M霁月寻踪官网"
                                     << "web/official"
                                     << "/etc/passwd";
    QTest::newRow("官网: option") << "M霁月寻踪官网"
                                  << "web/official"
                                  << "--manual";
    // Has a scheme but an empty host.
    QTest::newRow("官网: no host") << "M霁月寻踪官网"
                                   << "web/official"
                                   << "https:///news";
    // Has a host, but also a user name before it.
    QTest::newRow("官网: user name") << "M霁月寻踪官网"
                                     << "web/official"
                                     << "https://user@host.test/";
    QTest::newRow("多玩: local file") << "M多玩"
                                      << "web/portal"
                                      << "file:///etc/passwd";
    QTest::newRow("多玩: share") << "M多玩"
                                 << "web/portal"
                                 << "smb://host.test/share";
    // An empty value is refused too, and the hint then ends right after the colon.
    QTest::newRow("多玩: empty") << "M多玩"
                                 << "web/portal"
                                 << "";
}

void TestMainWindow::webMenuRefusesBadAddress()
{
    QFETCH(QString, item);
    QFETCH(QString, key);
    QFETCH(QString, value);
    {
        // The braces end the QSettings before startMain, so the value is written to the file
        // before the main window reads it; clear() leaves this key as the only one set.
        QSettings settings(base::settingsFile(), QSettings::IniFormat);
        settings.clear();
        settings.setValue(key, value);
    }
    MainWindow *w = startMain();
    QVERIFY(w);
    // Given anyScheme(), so the empty list checked below is not just a result of filtering by
    // scheme.
    UrlRecorder opened(UrlRecorder::anyScheme());
    HintRecorder hints;
    child<QAction>(w, item)->trigger();

    QCOMPARE(opened.urls, QList<QUrl>());
    // Exactly one hint, its text built from the key and the refused value.
    QCOMPARE(hints.messages, QStringList{QStringLiteral("设置 %1 不是有效的网址：%2").arg(key, value)});
}



void TestMainWindow::pickersFollowMaxLevel_data()
{
    QTest::addColumn<QString>("dj");
    QTest::addColumn<QStringList>("combo1");
    QTest::addColumn<QStringList>("combo2");
    QTest::addColumn<QStringList>("combo4");

    // With DJ 70, Combo1 and Combo3 stop one below the maximum (1 to 69), Combo2 starts one above
    // the minimum (2 to 70), and Combo4 covers the whole range.
    QTest::newRow("DJ 70") << "70" << numbers(1, 69) << numbers(2, 70) << numbers(1, 70);
    // With DJ 1 the lower and upper pickers have no level to offer, so they come out empty and
    // only Combo4 holds "1".
    QTest::newRow("DJ 1") << "1" << QStringList() << QStringList() << QStringList{"1"};
}

void TestMainWindow::pickersFollowMaxLevel()
{
    QFETCH(QString, dj);
    QFETCH(QStringList, combo1);
    QFETCH(QStringList, combo2);
    QFETCH(QStringList, combo4);

    MainWindow *w = startMain(dj);
    QVERIFY(w);
    QCOMPARE(items(child<QComboBox>(w, "Combo1")), combo1);
    QCOMPARE(items(child<QComboBox>(w, "Combo3")), combo1);
    QCOMPARE(items(child<QComboBox>(w, "Combo2")), combo2);
    QCOMPARE(items(child<QComboBox>(w, "Combo4")), combo4);
    // The laid-out texts stay.
    const struct
    {
        const char *name;
        const char *text;
    } shown[] = {{"Combo1", "1"}, {"Combo2", "2"}, {"Combo3", "1"}, {"Combo4", "1"}};
    // Checked for both rows, so even with DJ 1 and empty item lists the shown texts stay 1, 2, 1,
    // 1, meaning they do not come from the items.
    for (const auto &s : shown)
        QCOMPARE(child<QComboBox>(w, s.name)->currentText(), QString::fromLatin1(s.text));
    // The character page, index 0, is the one shown after start.
    QCOMPARE(w->tabStrip()->currentIndex(), 0);
}

void TestMainWindow::pageSwitchResetsSkillPickers()
{
    MainWindow *w = startMain();
    auto *combo5 = child<QComboBox>(w, "Combo5");
    auto *combo6 = child<QComboBox>(w, "Combo6");
    auto *combo7 = child<QComboBox>(w, "Combo7");
    auto *combo8 = child<QComboBox>(w, "Combo8");
    QCOMPARE(combo5->count(), 0); // only after page 1 was selected

    w->selectPage(MainWindow::SkillTab);
    // With DJ 70, Combo6 runs 0 to 68 and Combo5 1 to 69, while Combo7 and Combo8 run to 99 and
    // 100.
    QCOMPARE(items(combo6), numbers(0, 68));
    QCOMPARE(items(combo5), numbers(1, 69));
    QCOMPARE(items(combo7), numbers(0, 99));
    QCOMPARE(items(combo8), numbers(1, 100));

    // Texts other than the defaults, so the reset checked below can be seen.
    combo5->setEditText(QStringLiteral("33"));
    combo7->setEditText(QStringLiteral("7"));
    w->selectPage(MainWindow::CharacterTab);
    for (QComboBox *c : {combo5, combo6, combo7, combo8})
        QCOMPARE(c->count(), 0);
    QCOMPARE(combo5->currentText(), QStringLiteral("1"));
    QCOMPARE(combo6->currentText(), QStringLiteral("0"));
    QCOMPARE(combo7->currentText(), QStringLiteral("0"));
    QCOMPARE(combo8->currentText(), QStringLiteral("1"));

    // Coming back fills the items again, but the text stays the reset "1", not the "33" typed
    // before.
    w->selectPage(MainWindow::SkillTab);
    QCOMPARE(items(combo5), numbers(1, 69));
    QCOMPARE(combo5->currentText(), QStringLiteral("1"));
}

void TestMainWindow::layoutNamesAndSize()
{
    MainWindow *w = startMain();
    const char *names[] = {"SSTab1", "Picture1", "Picture2", "Picture3", "Picture4", "SSTab2", "Frame1", "Frame2",
                           "Frame3", "Frame4", "Frame5", "Frame6", "Frame7", "Frame8", "Frame9", "Combo1", "Combo8",
                           "Text1", "Text14", "Command1", "Command18", "Label14", "ListView1", "List1", "Image1",
                           "Image2", "picLOAD", "Label5", "StatusBar1", "Timer1", "Option1", "Option2"};
    for (const char *name : names)
        QVERIFY2(w->findChild<QObject *>(QString::fromUtf8(name)), name);
    // The 387 pixels of height are split between the central widget and the status bar, so only
    // their sum is fixed.
    QCOMPARE(w->centralWidget()->height() + w->statusBar()->height(), 387);
    QCOMPARE(w->centralWidget()->width(), 558);
    // Equal minimum and maximum sizes keep the window from being resized.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(child<QWidget>(w, "picLOAD")->isHidden());
    QCOMPARE(child<QGroupBox>(w, "Frame6")->title(), QStringLiteral("问题区"));
}

void TestMainWindow::questionListColumns()
{
    MainWindow *w = startMain();
    auto *list = child<QTreeView>(w, "ListView1");
    QCOMPARE(list->model()->columnCount(), 4);
    QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("编号"));
    QCOMPARE(list->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("题目"));
    QCOMPARE(list->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("答案"));
    QCOMPARE(list->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("分类"));
    // Column 0, 编号, is in the model but never shown.
    QVERIFY(list->isColumnHidden(0));
    // 题目 gives up the narrow 分类 column's width.
    QCOMPARE(list->columnWidth(1) + list->columnWidth(3), 400);
    // The 答案 column keeps its own width whatever the split between 题目 and 分类.
    QCOMPARE(list->columnWidth(2), 106);
    QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The list starts empty until a search fills it.
    QCOMPARE(list->model()->rowCount(), 0);
}

void TestMainWindow::handOverBringsFreshMainWindow()
{
    // A QPointer becomes null once the window is deleted, which is what the QTRY below waits for.
    QPointer<MainWindow> first = startMain();
    QSignalSpy finished(m_controller.get(), &WindowController::finished);

    QPointer<QWidget> replacing = new QWidget;
    m_controller->handOver(replacing, MainWindow::QuestionTab);
    QVERIFY(replacing->isVisible());
    // QTRY because the deletion happens through the event loop, not during handOver.
    QTRY_VERIFY(!first); // the main window is unloaded
    QVERIFY(!m_controller->mainWindow());
    // Losing the main window during a hand-over does not end the toolbox.
    QCOMPARE(finished.size(), 0);

    replacing->close();
    QTRY_VERIFY(!replacing);
    MainWindow *second = m_controller->mainWindow();
    QVERIFY(second);
    QVERIFY(second->isVisible());
    // The new window opens on the page passed to handOver.
    QCOMPARE(second->tabStrip()->currentIndex(), int(MainWindow::QuestionTab));
    // The load ran again: caption and pickers of a fresh window.
    QVERIFY(second->windowTitle().startsWith(QStringLiteral("霁月寻踪工具箱  ")));
    // 70 items, as Combo4 holds 1 to 70 with DJ 70.
    QCOMPARE(child<QComboBox>(second, "Combo4")->count(), 70);
    QCOMPARE(finished.size(), 0);
}

void TestMainWindow::failedComeBackEndsToolbox_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");

    QTest::newRow("settings row deleted") << "DELETE FROM 后台系统" << "数据库中没有设置行";
    QTest::newRow("settings value spoilt") << "UPDATE 后台系统 SET DJ = 'abc'" << "设置行的 DJ 值“abc”";
    // An empty damage string makes the test delete the database file instead of running SQL.
    QTest::newRow("database file gone") << "" << "找不到数据库文件";
}

void TestMainWindow::failedComeBackEndsToolbox()
{
    QFETCH(QString, damage);
    QFETCH(QString, reason);

    QPointer<MainWindow> first = startMain();
    QVERIFY(first);
    QSignalSpy finished(m_controller.get(), &WindowController::finished);
    QPointer<QWidget> replacing = new QWidget;
    m_controller->handOver(replacing, MainWindow::SkillTab);
    QTRY_VERIFY(!first);

    // The database goes wrong while the replacing window is open.
    if (damage.isEmpty())
        QVERIFY(QFile::remove(m_db->path()));
    else
        m_db->exec(damage);
    // Made just before the close, so the one message expected is the hint the failed reload gives.
    HintRecorder hints;
    replacing->close();
    QTRY_VERIFY(!replacing);

    // The main window cannot load again: the player is told why, and the
    // toolbox ends with a failure instead of running on without a window.
    QTRY_COMPARE(finished.size(), 1);
    // finished carries the exit code as its first argument: 1 here, 0 after 退出.
    QCOMPARE(finished.first().first().toInt(), 1);
    QCOMPARE(hints.messages.size(), 1);
    QVERIFY2(hints.messages.first().contains(reason), qPrintable(hints.messages.first()));
    QVERIFY(!m_controller->mainWindow());
    QVERIFY(!m_controller->replacingWindow());
    // No window of any kind is left running once the toolbox ends.
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestMainWindow::exitEndsToolbox()
{
    MainWindow *w = startMain();
    QSignalSpy finished(m_controller.get(), &WindowController::finished);
    child<QAction>(w, "M退出")->trigger();
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), 0);
    QVERIFY(!m_controller->mainWindow());
}

void TestMainWindow::clockFormat()
{
    MainWindow *w = startMain();
    auto *panel4 = child<QLabel>(w, "Panel4");
    QCOMPARE(panel4->text(), QString()); // empty until the first tick
    // A fixed time makes the text predictable: 8:05:09 on 1 March 2013 shows as "2013-03-01
    // 08:05:09", zero-padded with two spaces between date and time.
    base::setClock([] { return QDateTime(QDate(2013, 3, 1), QTime(8, 5, 9)); });
    // Called directly instead of waiting for Timer1, which only has to be running every 1000 ms.
    w->tickClock();
    QCOMPARE(panel4->text(), QStringLiteral("2013-03-01  08:05:09"));
    QCOMPARE(child<QTimer>(w, "Timer1")->interval(), 1000);
    QVERIFY(child<QTimer>(w, "Timer1")->isActive());
}

void TestMainWindow::webMenuOpensConfiguredAddresses()
{
    {
        QSettings settings(base::settingsFile(), QSettings::IniFormat);
        // Only the official address is set; web/portal is left out, so 多玩 opens whatever address
        // it uses without a setting.
        settings.setValue("web/official", "https://official.test/");
    }
    MainWindow *w = startMain();
    testsupport::UrlRecorder recorder;
    child<QAction>(w, "M霁月寻踪官网")->trigger();
    child<QAction>(w, "M多玩")->trigger();

    QCOMPARE(recorder.urls.size(), 2);
    QCOMPARE(recorder.urls[0], QUrl(QStringLiteral("https://official.test/")));
    // Only the scheme and an empty query are checked for that address, since the test does not set
    // it.
    QCOMPARE(recorder.urls[1].scheme(), QStringLiteral("https"));
    QVERIFY(recorder.urls[1].query().isEmpty());

    // Menu captions as laid out, each with its access key (Alt+F, Alt+W, Alt+V, Alt+H).
    const struct
    {
        const char *name;
        const char *caption;
    } menus[] = {{"M文件", "文件(&F)"}, {"M网站", "网站(&W)"}, {"M视图", "视图(&V)"}, {"M帮助", "帮助(&H)"}};
    for (const auto &m : menus)
        QCOMPARE(child<QMenu>(w, QString::fromUtf8(m.name))->title(), QString::fromUtf8(m.caption));
    // MM and MMM are only checked to exist by name.
    for (const char *item : {"M关于", "M发送消息", "M更新信息", "MM", "MMM"})
        QVERIFY2(w->findChild<QAction *>(QString::fromUtf8(item)), item);
}

QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
