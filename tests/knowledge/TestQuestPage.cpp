/*
 * Drives the quest page of the main window through widgets found by object name: the SSTab2 tab
 * bar picks a collection, List1 lists that collection's titles, and Text14 shows the text of the
 * chosen title. initTestCase builds one database for the whole case: story rows in a deliberate
 * order, hidden-quest rows with one NULL text, and an empty third collection. Each test then
 * starts a fresh WindowController on that database and selects the quest page, which is what fills
 * the list. Clicks and keys go through QTest, so the widgets' own signals do the work being
 * checked.
 */
#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/WindowController.h"
#include "base/Settings.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

using testsupport::TempDatabase;
using testsupport::child;

class TestQuestPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void titlesFollowSsTab2_data();
    void titlesFollowSsTab2();
    void clickingTitleShowsItsText_data();
    void clickingTitleShowsItsText();
    void anotherTitleReplacesText();
    void typingIntoTextChangesNothing();
    void listAndSsTab2AgreeAfterLeavingPage();

private:
    static QStringList titles(const QListWidget *list);
    void clickTab(int index);
    void clickTitle(const QString &title);

    QTemporaryDir m_settingsDir;
    std::unique_ptr<TempDatabase> m_db;
    std::unique_ptr<WindowController> m_controller;
    MainWindow *m_main = nullptr;
    QTabBar *m_ssTab2 = nullptr;
    QListWidget *m_list1 = nullptr;
    QPlainTextEdit *m_text14 = nullptr;
};

namespace {
const QStringList StoryTitles = {QStringLiteral("第二章 长安风云"), QStringLiteral("第一章 初入江湖"),
                                 QStringLiteral("胡商'阿里'的驼队")};
const QStringList HiddenTitles = {QStringLiteral("杏花村醉翁"), QStringLiteral("雁门关外孤坟")};
} // namespace

void TestQuestPage::initTestCase()
{
    // Settings go to a file in the temporary directory, so whatever the window saves disappears
    // with it.
    base::setSettingsFile(m_settingsDir.filePath(QStringLiteral("toolbox.ini")));
    // Rows in an order that no sorting would give; the guide is empty.
    m_db = std::make_unique<TempDatabase>();
    // Doubled single quotes are SQL escapes, so the third title is stored as 胡商'阿里'的驼队. The second
    // chapter's text holds a line break, so comparisons cover the whole text and not just its
    // first line. 雁门关外孤坟 has NULL text, which the page shows as a placeholder.
    m_db->exec(QStringLiteral(
        "INSERT INTO 剧情 VALUES ('第二章 长安风云', '到长安城的四海镖局找总镖头韩镇岳。\n奖励：经验4500。');"
        "INSERT INTO 剧情 VALUES ('第一章 初入江湖', '在杏花村与柳老汉对话。');"
        "INSERT INTO 剧情 VALUES ('胡商''阿里''的驼队', '在敦煌城外找到阿里的驼队。');"
        "INSERT INTO 隐藏任务 VALUES ('杏花村醉翁', '带一坛女儿红给村口的醉翁。');"
        "INSERT INTO 隐藏任务 VALUES ('雁门关外孤坟', NULL)"));
    m_db->use();
}

void TestQuestPage::init()
{
    // Each test gets a new controller, and cleanup destroys it, so the tab and selection from one
    // test never reach the next. The database from initTestCase is shared, and no test here writes
    // to it.
    m_controller = std::make_unique<WindowController>();
    QVERIFY(m_controller->start());
    m_main = m_controller->mainWindow();
    m_ssTab2 = child<QTabBar>(m_main, QStringLiteral("SSTab2"));
    m_list1 = child<QListWidget>(m_main, QStringLiteral("List1"));
    m_text14 = child<QPlainTextEdit>(m_main, QStringLiteral("Text14"));
    // Checked before any use, so a widget missing under that name fails init rather than a later
    // dereference.
    QVERIFY(m_ssTab2 && m_list1 && m_text14);
    QCOMPARE(m_list1->count(), 0); // empty until page 3 is selected
    m_main->selectPage(MainWindow::QuestTab);
}

void TestQuestPage::cleanup()
{
    m_controller.reset();
}

// Item texts from top to bottom, so a comparison checks order as well as content.
QStringList TestQuestPage::titles(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

void TestQuestPage::clickTab(int index)
{
    // Clicks the centre of the tab's rectangle so the tab bar's own mouse handling changes the
    // index. If the click misses, the compare marks the calling test failed.
    QTest::mouseClick(m_ssTab2, Qt::LeftButton, {}, m_ssTab2->tabRect(index).center());
    QCOMPARE(m_ssTab2->currentIndex(), index);
}

void TestQuestPage::clickTitle(const QString &title)
{
    // Requires exactly one exact match, so a title listed twice or not at all fails instead of
    // clicking some other item.
    const QList<QListWidgetItem *> found = m_list1->findItems(title, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    // Mouse events for list items go to the viewport, at the centre of the item's visual
    // rectangle.
    QTest::mouseClick(m_list1->viewport(), Qt::LeftButton, {}, m_list1->visualItemRect(found.first()).center());
}

void TestQuestPage::titlesFollowSsTab2_data()
{
    // tabClicks are tab indexes clicked in order, starting from tab 0. shown is the list expected
    // afterwards, in order.
    QTest::addColumn<QList<int>>("tabClicks");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("page 3 shows the story") << QList<int>{} << StoryTitles;
    QTest::newRow("隐藏任务 replaces the story") << QList<int>{1} << HiddenTitles;
    QTest::newRow("剧情任务 again brings the story back") << QList<int>{1, 0} << StoryTitles;
    // Tab 2's collection has no rows in the database.
    QTest::newRow("empty collection gives an empty list") << QList<int>{1, 2} << QStringList{};
}

void TestQuestPage::titlesFollowSsTab2()
{
    QFETCH(QList<int>, tabClicks);
    QFETCH(QStringList, shown);

    // Every row starts on tab 0 because init builds a new window.
    QCOMPARE(m_ssTab2->currentIndex(), 0);
    for (int index : tabClicks)
        clickTab(index);
    QCOMPARE(titles(m_list1), shown);
}

void TestQuestPage::clickingTitleShowsItsText_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    QTest::newRow("story text, whole") << 0 << "第二章 长安风云"
                                       << "到长安城的四海镖局找总镖头韩镇岳。\n奖励：经验4500。";
    QTest::newRow("title holding single quotes") << 0 << "胡商'阿里'的驼队" << "在敦煌城外找到阿里的驼队。";
    QTest::newRow("hidden quest") << 1 << "杏花村醉翁" << "带一坛女儿红给村口的醉翁。";
    // A NULL text shows as the title, a full-width colon and 暂无资料.
    QTest::newRow("absent text") << 1 << "雁门关外孤坟" << "雁门关外孤坟：暂无资料";
}

void TestQuestPage::clickingTitleShowsItsText()
{
    QFETCH(int, tab);
    QFETCH(QString, title);
    QFETCH(QString, text);

    // Tab 0 is already current after init, so it is not clicked.
    if (tab != 0)
        clickTab(tab);
    clickTitle(title);
    QCOMPARE(m_text14->toPlainText(), text);
}

void TestQuestPage::anotherTitleReplacesText()
{
    clickTitle(QStringLiteral("第一章 初入江湖"));
    QCOMPARE(m_text14->toPlainText(), QStringLiteral("在杏花村与柳老汉对话。"));
    // Arrow keys choose a title as a click does.
    QTest::keyClick(m_list1, Qt::Key_Down);
    // Down moves from 第一章 to the next item, which is 胡商'阿里'的驼队 in the stored order. The text
    // follows the selection change just as it does for a click.
    QCOMPARE(m_text14->toPlainText(), QStringLiteral("在敦煌城外找到阿里的驼队。"));
    // Another collection leaves the text until a title is clicked.
    clickTab(1);
    QCOMPARE(m_text14->toPlainText(), QStringLiteral("在敦煌城外找到阿里的驼队。"));
}

void TestQuestPage::typingIntoTextChangesNothing()
{
    clickTitle(QStringLiteral("第二章 长安风云"));
    const QString shown = m_text14->toPlainText();
    m_text14->setFocus();
    // Ctrl+End puts the cursor at the end, where typed letters would be appended if the text
    // accepted edits.
    QTest::keyClick(m_text14, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(m_text14, QStringLiteral("abc 12"));
    // After each editing key, Home then Delete would remove the first character of the line, so
    // any accepted edit would change the text compared below.
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab}) {
        QTest::keyClick(m_text14, key);
        QTest::keyClick(m_text14, Qt::Key_Home);
        QTest::keyClick(m_text14, Qt::Key_Delete);
    }
    QCOMPARE(m_text14->toPlainText(), shown);
    // Selecting with the keyboard still works.
    QTest::keyClick(m_text14, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(m_text14, Qt::Key_End, Qt::ShiftModifier);
    // Shift+End from the very start selects only up to the line break stored in the text, so the
    // selection is the whole first line.
    QCOMPARE(m_text14->textCursor().selectedText(), QStringLiteral("到长安城的四海镖局找总镖头韩镇岳。"));
}

void TestQuestPage::listAndSsTab2AgreeAfterLeavingPage()
{
    clickTab(1);
    // Leaving for the character page and coming back must keep tab 1 and show the hidden-quest
    // titles, not the story.
    m_main->selectPage(MainWindow::CharacterTab);
    m_main->selectPage(MainWindow::QuestTab);
    QCOMPARE(m_ssTab2->currentIndex(), 1);
    QCOMPARE(titles(m_list1), HiddenTitles);
    clickTitle(QStringLiteral("杏花村醉翁"));
    QCOMPARE(m_text14->toPlainText(), QStringLiteral("带一坛女儿红给村口的醉翁。"));
}

QTEST_MAIN(TestQuestPage)
#include "TestQuestPage.moc"
