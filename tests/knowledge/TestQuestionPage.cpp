/*
 * Drives the question page of the main window end to end against a temporary question bank. init
 * fills a new database with the six bank entries, and each test starts a WindowController and
 * selects the question tab. The tests then type into Text11, click rows and buttons, and read back
 * ListView1, the labels, the frame caption and the recorded hints or opened addresses. Searches
 * finish a moment after each change, so rows() and clickRow wait for the running search before
 * reading the model. The settings file lives in a directory kept for the whole run and is deleted
 * after each test, so a web/search value written by one test never reaches the next.
 */
#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/WindowController.h"
#include "base/Settings.h"
#include "db/Statements.h"
#include "knowledge/QuestionListModel.h"
#include "ui/FileChooser.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QUrl>

using testsupport::HintRecorder;
using testsupport::TempDatabase;
using testsupport::typeText;
using testsupport::UrlRecorder;

// A row of the list as the player reads it: 题目 and 答案.
using Row = QPair<QString, QString>;

// Each slot runs between init and cleanup, so it sees the six bank rows in a new database and
// builds its own window; only the settings directory outlives a single test.
class TestQuestionPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void countInFrameCaption_data();
    void countInFrameCaption();
    void countRefreshedOnlyBySelectingPage();
    void typingSearchesOnEveryChange();
    void pasteAndDeleteSearch();
    void search_data();
    void search();
    void rowClickShowsQuestionAndAnswer();
    void rowClickOnNumberBeyond16Bits();
    void clickInEmptyListDoesNothing();
    void clearButton_data();
    void clearButton();
    void webSearch_data();
    void webSearch();
    void webSearchRefusesBadHost_data();
    void webSearchRefusesBadHost();
    void searchFailureShownOnceUntilASearchSucceeds();
    void importAndExportThroughTheFileMenu();
    void longListLoadsAsItScrolls();
    void busyBankSaysSoInTheStatusBar();
    void searchTextLimit_data();
    void searchTextLimit();
    void nearMatchesFollowTaggedAndHighlighted();
    void categoryFilterLimitsTheSearch();

private:
    MainWindow *startOnQuestionPage();
    // Finds a named widget under the main window. The defaulted source_location is taken at the
    // calling line and passed on, so the lookup carries the test's position rather than this
    // helper's. m_controller must already be set, as it is after startOnQuestionPage.
    template <class T>
    T *child(const char *name, const std::source_location where = std::source_location::current()) const
    {
        return testsupport::child<T>(m_controller->mainWindow(), QString::fromUtf8(name), where);
    }
    QList<Row> rows() const;
    void clickRow(int row);

    // Replaced in every init and released in cleanup, after the controller.
    std::unique_ptr<TempDatabase> m_db;
    // Created by startOnQuestionPage or directly by a test and null before that, so child() and
    // rows() must not run earlier.
    std::unique_ptr<WindowController> m_controller;
    // Lives for the whole run; initTestCase points the settings file into it.
    QTemporaryDir m_settingsDir;
};

// The six questions every test starts with, in insertion order. bankRow(id) reads entry id - 1, so
// the tests rely on the list showing rows in the order they were stored. Entry 2 holds a percent
// sign, entry 4 a quote and an underscore, and entry 5 ends with 科, which the search rows depend
// on.
static const char *const bank[][2] = {
    {"科举制度创立于哪个朝代？", "隋朝"}, {"回春术恢复上限6%+300的生命", "对"}, {"李白字什么？", "太白"},
    {"Tom's 问题 a_b", "引号"},           {"殿试由谁主持？科", "皇帝"},         {"举人是哪一级考试的考中者？", "乡试"},
};

void TestQuestionPage::initTestCase()
{
    // Set once for the run. cleanup deletes the file after each test, and the settings tests write
    // to it before starting the window.
    base::setSettingsFile(m_settingsDir.filePath(QStringLiteral("toolbox.ini")));
}

void TestQuestionPage::init()
{
    m_db = std::make_unique<TempDatabase>();
    // Single quotes in a question are doubled to fit inside the SQL literal, so entry 4 is stored
    // as Tom's. Answers are inserted as they are, so none of them may contain a quote.
    for (const auto &q : bank)
        m_db->exec(QStringLiteral("INSERT INTO 答题库 (题目, 答案) VALUES ('%1', '%2')")
                       .arg(QString::fromUtf8(q[0]).replace(u'\'', QLatin1String("''")), QString::fromUtf8(q[1])));
    m_db->use();
}

void TestQuestionPage::cleanup()
{
    // The window goes first, while the database it was started on still exists. The settings file
    // is then removed, so values written by webSearch or webSearchRefusesBadHost do not carry
    // over.
    m_controller.reset();
    m_db.reset();
    QFile::remove(base::settingsFile());
}

MainWindow *TestQuestionPage::startOnQuestionPage()
{
    m_controller = std::make_unique<WindowController>();
    // A failed start yields null, which every caller checks with QVERIFY.
    if (!m_controller->start())
        return nullptr;
    MainWindow *w = m_controller->mainWindow();
    // Selecting the page is what puts the count into the frame caption, as
    // countRefreshedOnlyBySelectingPage shows.
    w->selectPage(MainWindow::QuestionTab);
    return w;
}

QList<Row> TestQuestionPage::rows() const
{
    // If the search is still running after the wait, this only warns, so the caller's comparison
    // then reports the rows that are actually there.
    if (!testsupport::waitForSearch(m_controller->mainWindow()))
        qWarning("the search did not finish");
    const QAbstractItemModel *model = child<QTreeView>("ListView1")->model();
    QList<Row> out;
    // Column 0 holds the ID and column 3 the category; only 题目 in column 1 and 答案 in column 2 are
    // compared.
    for (int r = 0; r < model->rowCount(); ++r)
        out << Row(model->index(r, 1).data().toString(), model->index(r, 2).data().toString());
    return out;
}

void TestQuestionPage::clickRow(int row)
{
    // A failed QVERIFY here returns from this helper only, so the calling test carries on and its
    // next comparison fails instead. The click lands on the centre of the row's 题目 cell, and an
    // invalid rect means that row does not exist.
    QVERIFY(testsupport::waitForSearch(m_controller->mainWindow()));
    auto *list = child<QTreeView>("ListView1");
    const QRect cell = list->visualRect(list->model()->index(row, 1));
    QVERIFY(cell.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

static Row bankRow(int id)
{
    // Ids start at 1, so id 1 reads bank[0] and only 1 to 6 are valid.
    return Row(QString::fromUtf8(bank[id - 1][0]), QString::fromUtf8(bank[id - 1][1]));
}

static QList<Row> bankRows(std::initializer_list<int> ids)
{
    QList<Row> out;
    for (int id : ids)
        out << bankRow(id);
    return out;
}

void TestQuestionPage::countInFrameCaption_data()
{
    // extraSql runs before the window starts, so the caption counts its effect: 6 as stored, 0
    // after the delete, and 7 when a row with a NULL 题目 is added.
    QTest::addColumn<QString>("extraSql");
    QTest::addColumn<QString>("caption");

    QTest::newRow("six questions") << ""
                                   << "问题区   <<< 共有  6  条记录 >>>";
    QTest::newRow("empty bank") << "DELETE FROM 答题库"
                                << "问题区   <<< 共有  0  条记录 >>>";
    QTest::newRow("a question without 题目 is counted") << "INSERT INTO 答题库 (题目, 答案) VALUES (NULL, '无题')"
                                                        << "问题区   <<< 共有  7  条记录 >>>";
}

void TestQuestionPage::countInFrameCaption()
{
    QFETCH(QString, extraSql);
    QFETCH(QString, caption);
    if (!extraSql.isEmpty())
        m_db->exec(extraSql);
    QVERIFY(startOnQuestionPage());
    QCOMPARE(child<QGroupBox>("Frame6")->title(), caption);
}

void TestQuestionPage::countRefreshedOnlyBySelectingPage()
{
    // The controller starts without selecting the page, so the caption is still the bare 问题区 until
    // the page is shown.
    m_controller = std::make_unique<WindowController>();
    QVERIFY(m_controller->start());
    MainWindow *w = m_controller->mainWindow();
    auto *frame6 = child<QGroupBox>("Frame6");
    QCOMPARE(frame6->title(), QStringLiteral("问题区"));

    w->selectPage(MainWindow::QuestionTab);
    typeText(child<QLineEdit>("Text11"), QStringLiteral("科"));
    QCOMPARE(rows(), bankRows({1, 5}));

    // Searching does not recount; selecting the page again does and keeps the list.
    m_db->exec(QStringLiteral("INSERT INTO 答题库 (题目, 答案) VALUES ('新科题', '新')"));
    // 举 makes the box read 科举. The new row holds 科 but not 科举, so it never enters the list, and
    // the caption's 6 becomes 7 only after the page is selected again.
    typeText(child<QLineEdit>("Text11"), QStringLiteral("举"));
    QCOMPARE(frame6->title(), QStringLiteral("问题区   <<< 共有  6  条记录 >>>"));
    // Leaving for CharacterTab and coming back is what triggers the recount.
    w->selectPage(MainWindow::CharacterTab);
    w->selectPage(MainWindow::QuestionTab);
    QCOMPARE(frame6->title(), QStringLiteral("问题区   <<< 共有  7  条记录 >>>"));
    QCOMPARE(rows(), bankRows({1}));
}

void TestQuestionPage::typingSearchesOnEveryChange()
{
    QVERIFY(startOnQuestionPage());
    auto *text11 = child<QLineEdit>("Text11");
    // The spy counts model resets, one per finished search, so each typed character should add
    // exactly one.
    QSignalSpy searches(child<QTreeView>("ListView1")->model(), &QAbstractItemModel::modelReset);
    // On a fresh page no search has run until the box changes, so the wait finds an empty list.
    QCOMPARE(rows(), QList<Row>()); // empty until the first search

    // Each change starts a search; its rows arrive a moment later.
    typeText(text11, QStringLiteral("科"));
    QCOMPARE(rows(), bankRows({1, 5}));
    QCOMPARE(searches.size(), 1);

    typeText(text11, QStringLiteral("举"));
    QCOMPARE(rows(), bankRows({1}));
    QCOMPARE(searches.size(), 2);
}

void TestQuestionPage::pasteAndDeleteSearch()
{
    QVERIFY(startOnQuestionPage());
    auto *text11 = child<QLineEdit>("Text11");
    typeText(text11, QStringLiteral("科举"));

    // Backspace from 科举 leaves 科, which matches entries 1 and 5 again.
    QTest::keyClick(text11, Qt::Key_Backspace);
    QCOMPARE(text11->text(), QStringLiteral("科"));
    QCOMPARE(rows(), bankRows({1, 5}));

    QApplication::clipboard()->setText(QStringLiteral("李白"));
    // Ctrl+A then Ctrl+V replaces the whole text with the clipboard in one edit. The later Ctrl+A
    // then Delete empties the box, and an empty search lists all six entries.
    QTest::keyClick(text11, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text11, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text11->text(), QStringLiteral("李白"));
    QCOMPARE(rows(), bankRows({3}));

    QTest::keyClick(text11, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text11, Qt::Key_Delete);
    QCOMPARE(rows(), bankRows({1, 2, 3, 4, 5, 6}));
}

void TestQuestionPage::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Row>>("expected");

    // substring of 题目 anywhere, in stored order
    QTest::newRow("one character, start and end of 题目") << "科" << bankRows({1, 5});
    QTest::newRow("two characters") << "科举" << bankRows({1});
    // 隋朝 appears only as the answer of entry 1, so the empty result shows that 答案 is not searched.
    QTest::newRow("answer text is not searched") << "隋朝" << QList<Row>();
    QTest::newRow("nothing matches") << "没有这种题" << QList<Row>();
    // characters that mean something in a statement are plain characters
    QTest::newRow("single quote") << "'" << bankRows({4});
    QTest::newRow("percent sign") << "6%" << bankRows({2});
    // If % acted as a wildcard it would match all six entries; only entry 2, which contains the
    // sign, is expected.
    QTest::newRow("percent sign alone") << "%" << bankRows({2});
    // Likewise _ matches only entry 4, which holds a_b, instead of every entry with at least one
    // character.
    QTest::newRow("underscore") << "_" << bankRows({4});
    // The quotes are searched as plain text; no entry contains this string, so the list stays
    // empty.
    QTest::newRow("quote trick") << "' OR '1'='1" << QList<Row>();
}

void TestQuestionPage::search()
{
    QFETCH(QString, text);
    QFETCH(QList<Row>, expected);
    QVERIFY(startOnQuestionPage());
    auto *text11 = child<QLineEdit>("Text11");
    typeText(text11, text);
    // Checking the box first makes sure the whole text was accepted before the rows are judged.
    QCOMPARE(text11->text(), text);
    QCOMPARE(rows(), expected);
}

void TestQuestionPage::rowClickShowsQuestionAndAnswer()
{
    QVERIFY(startOnQuestionPage());
    auto *label9 = child<QLabel>("Label9");
    auto *label10 = child<QLabel>("Label10");
    QCOMPARE(label9->text(), QStringLiteral("题目："));
    QCOMPARE(label10->text(), QStringLiteral("答案："));

    typeText(child<QLineEdit>("Text11"), QStringLiteral("科"));
    // Row 1 of the 科 search is entry 5, the second match, so the labels show its 题目 and 答案 after
    // their prefixes.
    clickRow(1);
    QCOMPARE(label9->text(), QStringLiteral("题目：殿试由谁主持？科"));
    QCOMPARE(label10->text(), QStringLiteral("答案：皇帝"));

    // A search that finds nothing leaves the labels as they are.
    typeText(child<QLineEdit>("Text11"), QStringLiteral("无"));
    QCOMPARE(rows(), QList<Row>());
    QCOMPARE(label9->text(), QStringLiteral("题目：殿试由谁主持？科"));

    // Arial 9 pt; the answer in magenta.
    for (QLabel *label : {label9, label10}) {
        QCOMPARE(label->font().family(), QStringLiteral("Arial"));
        QCOMPARE(label->font().pointSize(), 9);
    }
    // Magenta here means red 255, green 0 and blue 255, read from the label palette's WindowText
    // role.
    QCOMPARE(label10->palette().color(QPalette::WindowText), QColor(255, 0, 255));
}

void TestQuestionPage::rowClickOnNumberBeyond16Bits()
{
    // The highest number a shipped question may have.
    m_db->exec(QStringLiteral("INSERT INTO 答题库 (ID, 题目, 答案) VALUES (999999999, '很靠后的题<b>', 'A&B')"));
    // 999999999 is far above 65535, so both the ID column and the click must handle numbers wider
    // than 16 bits.
    QVERIFY(startOnQuestionPage());
    typeText(child<QLineEdit>("Text11"), QStringLiteral("很靠后"));
    QVERIFY(testsupport::waitForSearch(m_controller->mainWindow()));
    QCOMPARE(child<QTreeView>("ListView1")->model()->index(0, 0).data().toString(), QStringLiteral("999999999"));
    clickRow(0);
    // The labels show <b> and & exactly as stored, and the plain-text format checked below means
    // no markup is rendered.
    QCOMPARE(child<QLabel>("Label9")->text(), QStringLiteral("题目：很靠后的题<b>"));
    QCOMPARE(child<QLabel>("Label10")->text(), QStringLiteral("答案：A&B"));
    QCOMPARE(child<QLabel>("Label9")->textFormat(), Qt::PlainText);
}

void TestQuestionPage::clickInEmptyListDoesNothing()
{
    QVERIFY(startOnQuestionPage());
    auto *list = child<QTreeView>("ListView1");
    // No search has run, so the list has no rows and the point (50, 10) lands on empty viewport;
    // both labels must keep only their prefixes.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(50, 10));
    QCOMPARE(child<QLabel>("Label9")->text(), QStringLiteral("题目："));
    QCOMPARE(child<QLabel>("Label10")->text(), QStringLiteral("答案："));
}

void TestQuestionPage::clearButton_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("searches");
    QTest::addColumn<QList<Row>>("expected");

    // Clearing an already empty box changes nothing, so no search runs and no reset is seen. With
    // 科举 typed, clearing runs one search for the empty text, and that search lists all six
    // entries.
    QTest::newRow("empty box: no change, no search") << "" << 0 << QList<Row>();
    QTest::newRow("filled box: every question") << "科举" << 1 << bankRows({1, 2, 3, 4, 5, 6});
}

void TestQuestionPage::clearButton()
{
    QFETCH(QString, typed);
    QFETCH(int, searches);
    QFETCH(QList<Row>, expected);
    QVERIFY(startOnQuestionPage());
    auto *text11 = child<QLineEdit>("Text11");
    typeText(text11, typed);
    if (!typed.isEmpty())
        clickRow(0);
    const QString shown = child<QLabel>("Label9")->text();

    // The spy starts after the typing, so it counts only the searches caused by the button.
    QSignalSpy spy(child<QTreeView>("ListView1")->model(), &QAbstractItemModel::modelReset);
    QTest::mouseClick(child<QPushButton>("Command8"), Qt::LeftButton);
    QCOMPARE(text11->text(), QString());
    QCOMPARE(rows(), expected);
    QCOMPARE(spy.size(), searches);
    QCOMPARE(child<QLabel>("Label9")->text(), shown); // the labels keep what they show
}

void TestQuestionPage::webSearch_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("address");

    // An empty host removes the key, which leaves the page to its default host. The empty-box row
    // expects the fixed query that is sent when nothing is typed.
    QTest::newRow("typed text, default host") << ""
                                              << "科举" << QByteArray("https://www.baidu.com/s?wd=%E7%A7%91%E4%B8%BE");
    QTest::newRow("empty box, default host")
        << ""
        << ""
        << QByteArray("https://www.baidu.com/s?wd=%E9%9C%81%E6%9C%88%E5%AF%BB%E8%B8%AA%20%E7%A7%91%E4%B8%BE%20"
                      "%E7%AD%94%E6%A1%88%20%E7%AD%94%E9%A2%98");
    // & and # are encoded as %26 and %23, so they stay inside wd instead of starting a new
    // parameter or a fragment.
    QTest::newRow("ampersand and hash stay in the query, host from settings")
        << "https://search.test"
        << "a&b#c" << QByteArray("https://search.test/s?wd=a%26b%23c");
}

void TestQuestionPage::webSearch()
{
    QFETCH(QString, host);
    QFETCH(QString, typed);
    QFETCH(QByteArray, address);
    {
        // The QSettings object is scoped so it is destroyed, and its change written out, before
        // the window starts and reads the file.
        QSettings settings(base::settingsFile(), QSettings::IniFormat);
        if (host.isEmpty())
            settings.remove(QStringLiteral("web/search"));
        else
            settings.setValue(QStringLiteral("web/search"), host);
    }
    QVERIFY(startOnQuestionPage());
    typeText(child<QLineEdit>("Text11"), typed);

    UrlRecorder recorder;
    QTest::mouseClick(child<QPushButton>("Command9"), Qt::LeftButton);

    // Exactly one address must be opened per click, and it is compared in encoded form.
    QCOMPARE(recorder.urls.size(), 1);
    QCOMPARE(recorder.urls.first().toEncoded(), address);
}

void TestQuestionPage::webSearchRefusesBadHost_data()
{
    QTest::addColumn<QString>("host");

    // hosts that made a local-file, share or broken address
    QTest::newRow("local file") << "file:///etc";
    QTest::newRow("share") << "smb://share.test";
    QTest::newRow("script") << "javascript:alert(1)";
    QTest::newRow("option") << "--manual";
    QTest::newRow("no host") << "https://";
    QTest::newRow("user name") << "https://user@search.test";
    // Here the key is set to an empty string rather than removed, and that is refused as well,
    // unlike the missing key in webSearch, which uses the default host.
    QTest::newRow("empty") << "";
}

void TestQuestionPage::webSearchRefusesBadHost()
{
    QFETCH(QString, host);
    {
        QSettings settings(base::settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("web/search"), host);
    }
    QVERIFY(startOnQuestionPage());
    typeText(child<QLineEdit>("Text11"), QStringLiteral("科举"));

    // anyScheme records opens of every scheme, so a file:, smb: or javascript: address would be
    // caught if one were opened.
    UrlRecorder opened(UrlRecorder::anyScheme());
    HintRecorder hints;
    QTest::mouseClick(child<QPushButton>("Command9"), Qt::LeftButton);

    QCOMPARE(opened.urls, QList<QUrl>());
    // Exactly one hint is expected: the refusal text followed by the host as configured, which for
    // the empty row is the bare refusal text.
    QCOMPARE(hints.messages, QStringList{QStringLiteral("设置 web/search 不是有效的网址：") + host});
}

void TestQuestionPage::searchFailureShownOnceUntilASearchSucceeds()
{
    QVERIFY(startOnQuestionPage());
    auto *text11 = child<QLineEdit>("Text11");
    typeText(text11, QStringLiteral("科"));
    QCOMPARE(rows().size(), 2);
    // A copy is kept beside the database so the file can be deleted now and restored later by
    // rename.
    const QString kept = m_db->path() + QStringLiteral(".kept");
    QVERIFY(QFile::copy(m_db->path(), kept));

    HintRecorder hints;
    const QStringList once{QStringLiteral("无法读取题库：找不到数据库文件")};
    // With the file gone, the next search fails: the list empties and one hint names the missing
    // file.
    QVERIFY(QFile::remove(m_db->path()));
    typeText(text11, QStringLiteral("举"));
    QCOMPARE(rows(), QList<Row>());
    QCOMPARE(hints.messages, once);
    // Typing on while the file is gone raises no box per keystroke.
    typeText(text11, QStringLiteral("制度"));
    // Backspace starts another search without a call to rows(), so the explicit wait makes sure
    // that search has failed before the hints are checked.
    text11->backspace();
    QVERIFY(testsupport::waitForSearch(m_controller->mainWindow()));
    QCOMPARE(hints.messages, once);

    // A search that works ends the run of failures; the next failure is told again.
    QVERIFY(QFile::rename(kept, m_db->path()));
    // setText replaces the text in one change, so 科 matches two rows. This working search ends the
    // run of failures without adding a hint.
    text11->setText(QStringLiteral("科"));
    QCOMPARE(rows().size(), 2);
    QCOMPARE(hints.messages, once);
    QVERIFY(QFile::remove(m_db->path()));
    // After the second removal, typing 举 fails again and the same message is added once more, two
    // in all.
    typeText(text11, QStringLiteral("举"));
    QVERIFY(testsupport::waitForSearch(m_controller->mainWindow()));
    QCOMPARE(hints.messages, once + once);
}

void TestQuestionPage::importAndExportThroughTheFileMenu()
{
    QTemporaryDir files;
    const QString in = files.filePath(QStringLiteral("朋友的题目.csv"));
    const QString out = files.filePath(QStringLiteral("我的题目.csv"));
    {
        QFile file(in);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A header line and two questions. The result message reports one imported, one skipped as
        // a duplicate and none invalid.
        file.write("题目,答案\n科举考试的第一名叫什么？,状元\n李白字什么,太白\n");
    }
    QString chosen;
    QList<ui::FileAction> asked;
    // Replaces the file dialog: each request is logged in asked and answered with chosen, where an
    // empty string acts as a cancel.
    ui::setFileChooser([&](ui::FileAction action, const QString &) {
        asked << action;
        return chosen;
    });
    auto trigger = [this](const char *name) {
        FIND_CHILD(action, QAction, m_controller->mainWindow(), QString::fromUtf8(name));
        action->trigger();
    };

    QVERIFY(startOnQuestionPage());
    typeText(child<QLineEdit>("Text11"), QStringLiteral("科举"));
    HintRecorder hints;
    // Cancelled: nothing happens.
    trigger("M导入题目");
    // A cancelled import shows no hint at all.
    QCOMPARE(hints.messages, QStringList());

    chosen = in;
    trigger("M导入题目");
    QCOMPARE(hints.messages, QStringList{QStringLiteral("导入 1 道，跳过重复 1 道，无效 0 行")});
    // The page shows the new question at once.
    QCOMPARE(child<QGroupBox>("Frame6")->title(), QStringLiteral("问题区   <<< 共有  7  条记录 >>>"));
    // With 科举 typed, the refreshed list shows entry 1 and the imported question after it.
    QCOMPARE(rows(),
             (QList<Row>{{QStringLiteral("科举制度创立于哪个朝代？"), QStringLiteral("隋朝")},
                         {QStringLiteral("科举考试的第一名叫什么？"), QStringLiteral("状元")}}));

    chosen = out;
    hints.messages.clear();
    // Only the imported question is exported, under the same header and with CRLF line ends.
    trigger("M导出我添加的题目");
    QCOMPARE(hints.messages, QStringList{QStringLiteral("已导出 1 道题目到“%1”").arg(out)});
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("题目,答案\r\n科举考试的第一名叫什么？,状元\r\n"));
    // Three requests in order: the cancelled import, the import and the export.
    QCOMPARE(asked, (QList<ui::FileAction>{ui::FileAction::Open, ui::FileAction::Open, ui::FileAction::Save}));
    // Puts the default chooser back so later tests do not reach this lambda and the locals it
    // captured by reference.
    ui::setFileChooser({});
}

void TestQuestionPage::longListLoadsAsItScrolls()
{
    // 1,200 more questions: a first page of 300 rows, the rest as the list scrolls.
    m_db->exec(QStringLiteral("INSERT INTO 答题库 (题目, 答案) "
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
                              "SELECT '第' || i || '道长题', i FROM n"));
    QVERIFY(startOnQuestionPage());
    auto *list = child<QTreeView>("ListView1");
    typeText(child<QLineEdit>("Text11"), QStringLiteral("长题"));
    // After the search only the first 300 matches are in the model, with entry 300 last, while
    // Panel2 already counts all 1200.
    QCOMPARE(rows().size(), 300);
    QCOMPARE(rows().at(299), Row(QStringLiteral("第300道长题"), QStringLiteral("300")));
    // The count covers every match, not only the rows read.
    QCOMPARE(child<QLabel>("Panel2")->text(), QStringLiteral("找到 1200 条"));

    list->scrollToBottom();
    // Scrolling to the bottom makes the view fetch more rows. QTRY_COMPARE polls until all 1200
    // are loaded, after which canFetchMore reports nothing left.
    QTRY_COMPARE(rows().size(), 1200);
    QCOMPARE(rows().at(1199), Row(QStringLiteral("第1200道长题"), QStringLiteral("1200")));
    QVERIFY(!list->model()->canFetchMore({}));

    // A new search starts from its own first page.
    // 10道: the numbers ending in 10, from 10 to 1110.
    child<QLineEdit>("Text11")->setText(QStringLiteral("10道"));
    // 10, 110 and so on up to 1110 make 12 rows, fewer than one page, so the whole result arrives
    // at once and Panel2 shows the same count.
    QCOMPARE(rows().size(), 12);
    QCOMPARE(rows().last(), Row(QStringLiteral("第1110道长题"), QStringLiteral("1110")));
    QCOMPARE(child<QLabel>("Panel2")->text(), QStringLiteral("找到 12 条"));
}

void TestQuestionPage::busyBankSaysSoInTheStatusBar()
{
    // The player's question is added through db::addQuestion, so it lives in the player's file
    // that the helper process will lock.
    QVERIFY(db::addQuestion(QStringLiteral("玩家加的科举题"), QStringLiteral("甲")).ok());
    // Another program holds the player's file so that even readers wait.
    QProcess other;
    // The helper takes an exclusive transaction in rollback-journal mode, which in SQLite also
    // blocks readers. If it cannot, its error output becomes the failure message.
    QVERIFY2(testsupport::holdLock(other, m_db->playerPath(), "PRAGMA journal_mode = DELETE;\nBEGIN EXCLUSIVE;"),
             other.readAllStandardError().constData());
    HintRecorder hints;
    QVERIFY(startOnQuestionPage());
    // Counting the bank on the page's set-up says why it cannot.
    const QStringList counted{QStringLiteral("无法读取题库：数据库正被其他程序占用，请稍后再试")};
    // Setting up the page tries to count the bank and fails once with the busy message.
    QCOMPARE(hints.messages, counted);
    for (const char *typed : {"科", "举"})
        typeText(child<QLineEdit>("Text11"), QString::fromUtf8(typed));
    // The shipped rows are listed; no box per keystroke, a word in the status bar.
    QCOMPARE(rows(), bankRows({1}));
    // Typing two more characters adds no hint; the status bar carries the busy message instead.
    QCOMPARE(hints.messages, counted);
    QCOMPARE(m_controller->mainWindow()->statusBar()->currentMessage(), QStringLiteral("题库正忙，请稍后再搜"));

    // The other program is done: the player's question is found again.
    other.closeWriteChannel();
    QVERIFY(other.waitForFinished());
    child<QLineEdit>("Text11")->backspace();
    // Backspace leaves 科, so entries 1 and 5 come back, followed by the player's question.
    QCOMPARE(rows(), bankRows({1, 5}) << Row(QStringLiteral("玩家加的科举题"), QStringLiteral("甲")));
}

void TestQuestionPage::searchTextLimit_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("refused");

    // 99 copies of 题 plus 科 make exactly 100 characters; one more 科 gives 101.
    const QString hundred = QString(99, u'题') + u'科';
    QTest::newRow("100 characters fit") << hundred << hundred << false;
    // Text that is too long is refused as a whole, not cut to 100, and a single hint says so.
    QTest::newRow("101 characters are refused whole") << hundred + u'科' << QString() << true;
    QTest::newRow("a huge paste is refused") << QString(20000, u'科') << QString() << true;
    // 𠀀 is one character in two UTF-16 units.
    const QString wide = QString(50, u'科') + QString::fromUtf16(u"𠀀").repeated(50);
    // 50 plus 50 surrogate pairs are 150 UTF-16 units but 100 characters, so this row shows the
    // limit counts characters.
    QTest::newRow("100 characters outside the basic plane fit") << wide << wide << false;
}

void TestQuestionPage::searchTextLimit()
{
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QFETCH(bool, refused);
    QVERIFY(startOnQuestionPage());
    auto *box = child<QLineEdit>("Text11");
    HintRecorder hints;
    QApplication::clipboard()->setText(pasted);
    // Focus is set before Ctrl+V so the paste goes into the box.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), kept);
    QCOMPARE(hints.messages,
             refused ? QStringList{QStringLiteral("搜索内容最多 100 个字，超出了这个长度，这次输入没有填入。")}
                     : QStringList());
}

void TestQuestionPage::nearMatchesFollowTaggedAndHighlighted()
{
    // The player's own question is stored with its spelling, so it can be
    // found near; the shipped rows of this bank are matched exactly only.
    QVERIFY(db::addQuestion(QStringLiteral("李白的字是什么？"), QStringLiteral("青莲")).ok());
    QVERIFY(startOnQuestionPage());
    typeText(child<QLineEdit>("Text11"), QStringLiteral("李白字什么"));
    // 李白字什么 appears in entry 3 exactly as typed. The player's 李白的字是什么？ has 的 and 是 in between, so
    // it is found only as a near match and listed after.
    QCOMPARE(rows(), bankRows({3}) << Row(QStringLiteral("李白的字是什么？"), QStringLiteral("青莲")));
    QCOMPARE(child<QLabel>("Panel2")->text(), QStringLiteral("找到 2 条"));

    auto *list = child<QTreeView>("ListView1");
    const QAbstractItemModel *model = list->model();
    // MatchTagRole is empty for the exact match and 相似 for the near one, while Panel2 counts both.
    QCOMPARE(model->index(0, 1).data(QuestionListModel::MatchTagRole).toString(), QString());
    QCOMPARE(model->index(1, 1).data(QuestionListModel::MatchTagRole).toString(), QStringLiteral("相似"));

    // Both rows show the typed characters on the highlight's yellow.
    const QImage shown = list->viewport()->grab().toImage();
    for (int row = 0; row < 2; ++row) {
        const QRect cell = list->visualRect(model->index(row, 1));
        int yellow = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x)
                yellow += shown.pixelColor(x * shown.width() / list->viewport()->width(),
                                           y * shown.height() / list->viewport()->height())
                    == QColor(255, 230, 120);
        }
        QVERIFY2(yellow > 0, qPrintable(QStringLiteral("row %1 has no highlighted character").arg(row)));
    }
}

void TestQuestionPage::categoryFilterLimitsTheSearch()
{
    // Two shipped questions get categories of their own; the rest stay 玩家添加.
    m_db->exec(QStringLiteral("UPDATE 答题库 SET 分类 = '历史' WHERE 题目 LIKE '科举制度%'"));
    // Only entries 1 and 3 start with 科举制度 or 李白, so entries 2, 4, 5 and 6 keep the other
    // category.
    m_db->exec(QStringLiteral("UPDATE 答题库 SET 分类 = '古诗词' WHERE 题目 LIKE '李白%'"));
    QVERIFY(startOnQuestionPage());
    auto *filter = child<QComboBox>("CategoryFilter");
    QVERIFY(filter);
    const QStringList expectedItems{QStringLiteral("全部"), QStringLiteral("古诗词"), QStringLiteral("历史"),
                                    QStringLiteral("玩家添加")};
    QStringList items;
    for (int i = 0; i < filter->count(); ++i)
        items << filter->itemText(i);
    // 全部 comes first, followed by the three categories present in the bank.
    QCOMPARE(items, expectedItems);
    QCOMPARE(filter->currentText(), QStringLiteral("全部"));
    QVERIFY(!filter->isEditable());
    // The box is read-only and must carry both an accessible name and a tool tip.
    QVERIFY(!filter->accessibleName().isEmpty());
    QVERIFY(!filter->toolTip().isEmpty());

    typeText(child<QLineEdit>("Text11"), QStringLiteral("科"));
    const QList<Row> all{{QStringLiteral("科举制度创立于哪个朝代？"), QStringLiteral("隋朝")},
                         {QStringLiteral("殿试由谁主持？科"), QStringLiteral("皇帝")}};
    QCOMPARE(rows(), all);
    // With 科 typed, 历史 keeps only entry 1, whose category shows in column 3. 玩家添加 keeps only entry
    // 5, and index 0, 全部, brings both back.
    filter->setCurrentIndex(filter->findText(QStringLiteral("历史")));
    QCOMPARE(rows(), QList<Row>({{QStringLiteral("科举制度创立于哪个朝代？"), QStringLiteral("隋朝")}}));
    QCOMPARE(child<QTreeView>("ListView1")->model()->index(0, 3).data().toString(), QStringLiteral("历史"));
    filter->setCurrentIndex(filter->findText(QStringLiteral("玩家添加")));
    QCOMPARE(rows(), QList<Row>({{QStringLiteral("殿试由谁主持？科"), QStringLiteral("皇帝")}}));
    filter->setCurrentIndex(0);
    QCOMPARE(rows(), all);
}

QTEST_MAIN(TestQuestionPage)
#include "TestQuestionPage.moc"
