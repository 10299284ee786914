/*
 * Tests the question search that runs off the window's thread and reports back through two
 * signals: rowsReady carries the found rows, first-page and last-page flags and an error text, and
 * countReady carries the match count. Before each test, init fills a fresh temporary database. The
 * first test starts three searches in a row and checks that only the last one's results and count
 * arrive. The second deletes the database file and checks that the search still ends, with an
 * error text and no count.
 */
#include "TestSupport.h"

#include "knowledge/QuestionSearch.h"

#include <QSignalSpy>
#include <QTest>

using testsupport::TempDatabase;

// The search off the window's thread: only the newest search is shown, and
// its count follows its rows.
class TestQuestionSearch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newerSearchReplacesOlder();
    void failureEndsTheSearch();

private:
    std::unique_ptr<TempDatabase> m_db;
};

void TestQuestionSearch::init()
{
    // init runs before each test function, so every test gets its own three-row database. The rows
    // are inserted before use() makes it the database the search reads.
    m_db = std::make_unique<TempDatabase>();
    // Two questions hold 科 (the first and the third, whose text ends in 科), and only the second
    // holds 李. So 科 would find 2 rows, 科举 1 row (隋朝) and 李 1 row (太白). Finding 太白 alone shows that
    // the 李 search won.
    m_db->exec(QStringLiteral("INSERT INTO 答题库 (题目, 答案) VALUES ('科举制度创立于哪个朝代？', '隋朝');"
                              "INSERT INTO 答题库 (题目, 答案) VALUES ('李白字什么？', '太白');"
                              "INSERT INTO 答题库 (题目, 答案) VALUES ('殿试由谁主持？科', '皇帝')"));
    m_db->use();
}

void TestQuestionSearch::newerSearchReplacesOlder()
{
    knowledge::QuestionSearch search;
    QSignalSpy rows(&search, &knowledge::QuestionSearch::rowsReady);
    QSignalSpy counts(&search, &knowledge::QuestionSearch::countReady);
    // Three keystrokes before the window's thread looks again: only the last counts.
    search.start(QStringLiteral("科"));
    // Each start begins while the earlier search is still running, because the test gives the
    // event loop no turn in between.
    search.start(QStringLiteral("科举"));
    search.start(QStringLiteral("李"));
    // The search is still running here because the work happens on another thread; QTRY_VERIFY
    // then keeps running the event loop until it ends.
    QVERIFY(search.isBusy());
    QTRY_VERIFY(!search.isBusy());
    QCOMPARE(rows.size(), 1);
    // The rowsReady arguments are, in order, the rows, the first-page flag, the last-page flag and
    // (index 3, used below) the error text.
    const auto found = rows.first().at(0).value<db::QuestionRows>();
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.answer(0), QStringLiteral("太白"));
    QCOMPARE(rows.first().at(1).toBool(), true); // first page
    QCOMPARE(rows.first().at(2).toBool(), true); // and the last
    // The count follows its own rows: a single count of 1, for the 李 search.
    QCOMPARE(counts.size(), 1);
    QCOMPARE(counts.first().at(0).toLongLong(), 1);
}

void TestQuestionSearch::failureEndsTheSearch()
{
    knowledge::QuestionSearch search;
    QSignalSpy rows(&search, &knowledge::QuestionSearch::rowsReady);
    QSignalSpy counts(&search, &knowledge::QuestionSearch::countReady);
    // With the file gone, the search fails as it reads. The failure still comes through rowsReady,
    // whose fourth argument names the missing file.
    QVERIFY(QFile::remove(m_db->path()));
    search.start(QStringLiteral("科"));
    QTRY_VERIFY(!search.isBusy());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().at(3).toString(), QStringLiteral("找不到数据库文件"));
    // A failed search emits no count.
    QCOMPARE(counts.size(), 0);
}

QTEST_GUILESS_MAIN(TestQuestionSearch)
#include "TestQuestionSearch.moc"
