/*
 * Runs the db statements against a small temporary game database. init builds a fresh TempDatabase
 * before every test, inserts a few rows and calls use() on it. Each test therefore starts from six
 * questions numbered 1 to 6, the sixth without a 题目, and may change files freely. Questions the
 * player adds go to a second file at playerPath() and are numbered from 1000000001 up, after the
 * shipped ones, while the game file stays unchanged. searchQuestions is checked against
 * scanQuestions, the plain statement, and every call returns a DbResult read through ok(), error
 * and value, where an absent value means no row.
 */
#include "TestSupport.h"

#include "db/Connection.h"
#include "db/QuestionReader.h"
#include "db/Statements.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace db;
using testsupport::TempDatabase;

// Lets QuestBook values serve as a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(db::QuestBook)

class TestStatements : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before every test function, so no test sees rows or files another one left
    // behind.
    void init();

    void settingsRowAsText();
    void settingsRowMissing();
    void countQuestions();
    void search_data();
    void search();
    void searchKeepsStoredOrder();
    void indexGivesPlainRows_data();
    void indexGivesPlainRows();
    void searchReadsThroughIndex();
    void searchWithoutIndexTables();
    void searchPageByPage();
    void searchReadsTextsAsStored_data();
    void searchReadsTextsAsStored();
    void questionById();
    void addQuestionAssignsNumberAndIsFound();
    void addQuestionLeavesGameDatabaseAlone();
    void addQuestionToReadOnlyPlayerFileFails();
    void questionNumbersBeyond16Bits();
    void duplicateQuestions_data();
    void duplicateQuestions();
    void rowsOfAnotherProgramAreCompared();
    void importAddsNewQuestionsOnce();
    void importIsAllOrNothing();
    void newerGameDatabaseKeepsPlayersQuestions();
    void playersQuestionsAreCategorised();
    void olderPlayerFileGainsCategory_data();
    void olderPlayerFileGainsCategory();
    void questTitlesAndTexts_data();
    void questTitlesAndTexts();
    void lifeSkillSums();
    void wushuangAndFormationLookups();
    void scenicSpotsInStoredOrder();
    void failures_data();
    void failures();

private:
    // Reassigned by each init, which destroys the previous database.
    std::unique_ptr<TempDatabase> m_db;
};

void TestStatements::init()
{
    m_db = std::make_unique<TempDatabase>();
    // Quotes are doubled inside the SQL literals. 剧情 holds 第一章 twice, and the 生活技能 rows are small
    // enough to sum by hand in lifeSkillSums.
    m_db->exec(QStringLiteral(
        "INSERT INTO 答题库 (题目, 答案) VALUES ('科举制度创立于哪个朝代？', '隋朝');"
        "INSERT INTO 答题库 (题目, 答案) VALUES ('回春术恢复上限6%+300的生命', '对');"
        "INSERT INTO 答题库 (题目, 答案) VALUES ('李白字什么？', '太白');"
        "INSERT INTO 答题库 (题目, 答案) VALUES ('Tom''s 问题 a_b', '引号');"
        "INSERT INTO 答题库 (题目, 答案) VALUES ('殿试由谁主持？科', '皇帝');"
        "INSERT INTO 答题库 (题目, 答案) VALUES (NULL, '没有题目');"
        "INSERT INTO 剧情 (标题, 剧情内容) VALUES ('第一章', '初入江湖');"
        "INSERT INTO 剧情 (标题, 剧情内容) VALUES ('第二章', NULL);"
        "INSERT INTO 剧情 (标题, 剧情内容) VALUES ('第一章', '同名的第二行');"
        "INSERT INTO 隐藏任务 (标题, 活动内容) VALUES ('胡商''阿里''的驼队', '驼队内容');"
        "INSERT INTO 任务大全 (标题, 活动内容) VALUES ('夜袭', '夜袭内容');"
        "INSERT INTO 生活技能 VALUES (0, 10, 100, 1, 20, 200, 2);"
        "INSERT INTO 生活技能 VALUES (1, 11, 110, 1, 21, 210, 2);"
        "INSERT INTO 生活技能 VALUES (2, 12, 120, 2, 22, 220, 3);"
        "INSERT INTO 无双技能 VALUES ('回春术', 40, '恢复己方指定单位上限6%+300的生命。');"
        "INSERT INTO 无双技能 VALUES ('妙手回春·群体', 90, NULL);"
        "INSERT INTO 名胜古迹 VALUES ('乙 — 洛阳城 (2,2)');"
        "INSERT INTO 名胜古迹 VALUES ('甲 — 长安城 (1,1)');"
        "INSERT INTO 阵法简介 VALUES ('一字长蛇阵', '首尾相顾')"));
    m_db->use();
}

void TestStatements::settingsRowAsText()
{
    const auto r = readSettings();
    QVERIFY(r.ok());
    QVERIFY(r.value);
    // The settings come back as text, "70" rather than a number.
    QCOMPARE(r.value->DJ, QStringLiteral("70"));
    QCOMPARE(r.value->JN, QStringLiteral("69"));
    QCOMPARE(r.value->SHJN, QStringLiteral("100"));
}

void TestStatements::settingsRowMissing()
{
    // An emptied table is a valid, empty answer: ok() with no value rather than an error.
    m_db->exec(QStringLiteral("DELETE FROM 后台系统"));
    const auto r = readSettings();
    QVERIFY(r.ok());
    QVERIFY(!r.value);
}

void TestStatements::countQuestions()
{
    const auto r = db::countQuestions();
    QVERIFY(r.ok());
    // The row with a NULL 题目 is counted too.
    QCOMPARE(*r.value, 6);
}

void TestStatements::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qint64>>("ids");

    // Question 5 ends in 科, so a match may fall anywhere in the text.
    QTest::newRow("one character") << "科" << QList<qint64>{1, 5};
    QTest::newRow("two characters") << "科举" << QList<qint64>{1};
    // The empty text finds every question but 6, whose 题目 is NULL.
    QTest::newRow("empty lists every question with a 题目") << "" << QList<qint64>{1, 2, 3, 4, 5};
    QTest::newRow("no match") << "没有这种题" << QList<qint64>{};
    // typed pattern characters are plain characters
    QTest::newRow("percent is literal") << "6%" << QList<qint64>{2};
    // Only question 2 holds a %, so % is not read as a wildcard.
    QTest::newRow("percent alone matches only a percent") << "%" << QList<qint64>{2};
    QTest::newRow("underscore is literal") << "a_b" << QList<qint64>{4};
    QTest::newRow("underscore matches no other character") << "_" << QList<qint64>{4};
    QTest::newRow("quote is searched like any character") << "'" << QList<qint64>{4};
    QTest::newRow("quote in a longer text") << "Tom's" << QList<qint64>{4};
    QTest::newRow("backslash") << "\\" << QList<qint64>{};
    // The whole text is searched for as plain characters and finds nothing.
    QTest::newRow("statement text cannot escape") << "' OR '1'='1" << QList<qint64>{};
    // found by fuzzing: LIKE ends its pattern at a NUL, matching everything
    QTest::newRow("embedded NUL matches nothing") << QString(QChar(0)) + u'_' << QList<qint64>{};
}

void TestStatements::search()
{
    QFETCH(QString, text);
    QFETCH(QList<qint64>, ids);
    const auto r = searchQuestions(text);
    // If the search fails, its error text becomes the failure message.
    QVERIFY2(r.ok(), qPrintable(r.error));
    QList<qint64> got;
    for (const Question &q : *r.value)
        got << q.id;
    QCOMPARE(got, ids);
}

void TestStatements::searchKeepsStoredOrder()
{
    // This row gets ID 7, after every shipped row.
    m_db->exec(QStringLiteral("INSERT INTO 答题库 (题目, 答案) VALUES ('科目三', '后加')"));
    const auto r = searchQuestions(QStringLiteral("科"));
    QCOMPARE(r.value->size(), 3);
    // Rows come in ID order, 1, 5 and 7, whatever their text.
    QCOMPARE(r.value->at(0).answer, QStringLiteral("隋朝"));
    QCOMPARE(r.value->at(2).answer, QStringLiteral("后加"));
}

// r must hold a value, because r.value is read without a check.
static QList<qint64> ids(const DbResult<QList<Question>> &r)
{
    QList<qint64> out;
    for (const Question &q : *r.value)
        out << q.id;
    return out;
}

void TestStatements::indexGivesPlainRows_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qint64>>("expected");

    // ASCII letters match in either case, as LIKE compares them; no other letters do
    QTest::newRow("lower case finds upper case") << "" << "tom" << QList<qint64>{4};
    QTest::newRow("upper case finds lower case") << "" << "A_B" << QList<qint64>{4};
    QTest::newRow("full-width letter is not folded")
        << "INSERT INTO 答题库 (题目, 答案) VALUES ('ＡＢ题', '全角')" << "ａｂ" << QList<qint64>{};
    QTest::newRow("accented letter is not folded")
        << "INSERT INTO 答题库 (题目, 答案) VALUES ('Émile', '法')" << "émile" << QList<qint64>{};
    // characters the bank does not hold, repeated characters
    QTest::newRow("character no question holds") << "" << "龘" << QList<qint64>{};
    QTest::newRow("repeated character") << "INSERT INTO 答题库 (题目, 答案) VALUES ('科科', '两个')" << "科科"
                                        << QList<qint64>{7};
    // ？ is the full-width mark, found in questions 1, 3 and 5.
    QTest::newRow("a character in half the questions") << "" << "？" << QList<qint64>{1, 3, 5};
    QTest::newRow("a NUL character matches nothing") << "" << QString(QChar(0)) + u'科' << QList<qint64>{};
    // the index follows every change of the bank
    QTest::newRow("question changed") << "UPDATE 答题库 SET 题目 = '状元是第几名？' WHERE ID = 1" << "科"
                                      << QList<qint64>{5};
    QTest::newRow("question changed, new text found")
        << "UPDATE 答题库 SET 题目 = '状元是第几名？' WHERE ID = 1" << "状元" << QList<qint64>{1};
    QTest::newRow("question deleted") << "DELETE FROM 答题库 WHERE ID = 5" << "科" << QList<qint64>{1};
    // The renumbered row moves behind 5, since rows come in ID order.
    QTest::newRow("question renumbered") << "UPDATE 答题库 SET ID = 90 WHERE ID = 1" << "科" << QList<qint64>{5, 90};
    QTest::newRow("question given a 题目") << "UPDATE 答题库 SET 题目 = '无题科' WHERE ID = 6" << "科"
                                         << QList<qint64>{1, 5, 6};
    // An emptied 题目 drops out of the results just as a NULL one does.
    QTest::newRow("question's 题目 emptied") << "UPDATE 答题库 SET 题目 = '' WHERE ID = 5" << "科" << QList<qint64>{1};
    QTest::newRow("question's 题目 set to NULL") << "UPDATE 答题库 SET 题目 = NULL WHERE ID = 1" << "科"
                                               << QList<qint64>{5};
    // Changing only the answer leaves the results as they were.
    QTest::newRow("only the answer changed") << "UPDATE 答题库 SET 答案 = '科' WHERE ID = 3" << "科"
                                             << QList<qint64>{1, 5};
    // ID 0 sorts before 1.
    QTest::newRow("numbered before the others")
        << "INSERT INTO 答题库 (ID, 题目, 答案) VALUES (0, '科学', '零')" << "科" << QList<qint64>{0, 1, 5};
}

void TestStatements::indexGivesPlainRows()
{
    QFETCH(QString, change);
    QFETCH(QString, text);
    QFETCH(QList<qint64>, expected);
    // An empty change tests the bank as init left it.
    if (!change.isEmpty())
        m_db->exec(change);
    const auto indexed = searchQuestions(text);
    const auto plain = scanQuestions(text);
    QVERIFY2(indexed.ok(), qPrintable(indexed.error));
    QVERIFY2(plain.ok(), qPrintable(plain.error));
    QCOMPARE(ids(plain), expected);
    QCOMPARE(ids(indexed), expected);
    // Beyond the IDs, the texts of each row must agree between the two statements.
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(indexed.value->at(i).question, plain.value->at(i).question);
        QCOMPARE(indexed.value->at(i).answer, plain.value->at(i).answer);
    }
}

void TestStatements::searchReadsThroughIndex()
{
    // A question written while the index was not kept is missing from the
    // search, not from the plain statement: the search reads the index.
    m_db->exec(QStringLiteral("DROP TRIGGER 题目索引_新增;"
                              "INSERT INTO 答题库 (题目, 答案) VALUES ('索引里没有的李白题', '无')"));
    QCOMPARE(ids(searchQuestions(QStringLiteral("李白"))), QList<qint64>{3});
    QCOMPARE(ids(scanQuestions(QStringLiteral("李白"))), (QList<qint64>{3, 7}));
    // One character is looked up as itself.
    QCOMPARE(ids(searchQuestions(QStringLiteral("李"))), QList<qint64>{3});
}

void TestStatements::searchWithoutIndexTables()
{
    // With the index table gone, the search still answers with the same rows 1 and 5.
    m_db->exec(QStringLiteral("DROP TABLE 题目索引"));
    const auto r = searchQuestions(QStringLiteral("科"));
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(ids(r), (QList<qint64>{1, 5}));
}

void TestStatements::searchPageByPage()
{
    // Three pages of two rows, across the shipped questions and the player's.
    QVERIFY(addQuestion(QStringLiteral("玩家的科目"), QStringLiteral("甲")).ok());
    QVERIFY(addQuestion(QStringLiteral("玩家的第二科"), QStringLiteral("乙")).ok());
    // This third question holds no 科, so only the empty search below counts it.
    QVERIFY(addQuestion(QStringLiteral("与此无关"), QStringLiteral("丙")).ok());
    QuestionReader reader;
    reader.start(QStringLiteral("科"));
    QList<qint64> pages;
    QuestionReader::Page page;
    int count = 0;
    // The reader is asked for pages of two rows at a time.
    do {
        page = reader.next(2);
        QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
        for (qsizetype i = 0; i < page.rows.size(); ++i)
            pages << page.rows.id(i);
        pages << -1; // page end
        ++count;
    } while (!page.atEnd && count < 10);
    // Pages of two come back as 1 and 5, then the player's two, then an empty page carrying atEnd.
    // A full page does not report the end by itself.
    QCOMPARE(pages, (QList<qint64>{1, 5, -1, 1000000001, 1000000002, -1, -1}));
    QString error;
    // count() gives 4 for the search 科 while pages are being read.
    QCOMPARE(reader.count(&error), std::optional<qint64>(4));
    reader.start(QString());
    QCOMPARE(reader.count(&error), std::optional<qint64>(8)); // five 题目 of the shipped six, three of the player
}

void TestStatements::searchReadsTextsAsStored_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("part");

    QTest::newRow("Chinese") << "“诗圣”指的是哪位诗人？" << "杜甫" << "诗圣";
    // An empty answer comes back as empty text.
    QTest::newRow("empty answer") << "空答案题" << "" << "答案";
    // Characters beyond the basic plane take two UTF-16 units each, and the texts must still come
    // back unchanged.
    QTest::newRow("characters outside the basic plane") << "𠀀字与😀题" << "𠀁" << "与😀";
    QTest::newRow("mixed widths and blanks") << " a B　Ｃ题 " << " 1 " << "B　Ｃ";
}

void TestStatements::searchReadsTextsAsStored()
{
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QFETCH(QString, part);
    const auto added = addQuestion(question, answer);
    QVERIFY2(added.ok(), qPrintable(added.error));
    const qint64 id = added.value->id;
    // The question is looked up both in the full list and by a part of its text.
    for (const QString &text : {QString(), part}) {
        const auto all = searchQuestions(text);
        const auto found
            = std::find_if(all.value->cbegin(), all.value->cend(), [id](const Question &q) { return q.id == id; });
        QVERIFY(found != all.value->cend());
        QCOMPARE(found->question, question);
        QCOMPARE(found->answer, answer);
    }
    // Its neighbours in the list keep their own texts.
    QCOMPARE(searchQuestions(QString()).value->at(1).question, QStringLiteral("回春术恢复上限6%+300的生命"));
    QCOMPARE(searchQuestions(QString()).value->at(1).answer, QStringLiteral("对"));
}

void TestStatements::questionById()
{
    const auto found = db::questionById(3);
    QVERIFY(found.ok());
    QCOMPARE(found.value->question, QStringLiteral("李白字什么？"));
    QCOMPARE(found.value->answer, QStringLiteral("太白"));

    // Question 6 exists but has a NULL 题目.
    const auto absentText = db::questionById(6);
    QCOMPARE(absentText.value->question, QString()); // NULL reads as empty text

    // An unknown ID is not an error: ok() with no value.
    const auto none = db::questionById(999);
    QVERIFY(none.ok());
    QVERIFY(!none.value);
}

void TestStatements::addQuestionAssignsNumberAndIsFound()
{
    const auto added = addQuestion(QStringLiteral("新题目'引号'"), QStringLiteral("新答案"));
    QVERIFY2(added.ok(), qPrintable(added.error));
    // The player's first question: 1,000,000,000 + 1.
    QCOMPARE(added.value->id, 1000000001);
    // stored holds the existing question when the text is a duplicate; here it is empty, so the
    // question was added.
    QVERIFY(!added.value->stored);
    QCOMPARE(*db::countQuestions().value, 7);
    // The quote in the search text is matched as a character.
    const auto found = searchQuestions(QStringLiteral("新题目'"));
    QCOMPARE(found.value->size(), 1);
    QCOMPARE(found.value->first().answer, QStringLiteral("新答案"));
    QCOMPARE(db::questionById(1000000001).value->question, QStringLiteral("新题目'引号'"));
    // The player's questions follow the shipped ones.
    QCOMPARE(searchQuestions(QStringLiteral("科")).value->size(), 2);
    // Before this add, 科 finds only 1 and 5, since the first player question lacks it; this one
    // gets 1000000002.
    QCOMPARE(addQuestion(QStringLiteral("第二道新题科"), QStringLiteral("答")).value->id, 1000000002);
    QList<qint64> ids;
    const auto withKe = searchQuestions(QStringLiteral("科"));
    for (const Question &q : *withKe.value)
        ids << q.id;
    QCOMPARE(ids, (QList<qint64>{1, 5, 1000000002}));
}

void TestStatements::addQuestionLeavesGameDatabaseAlone()
{
    // The bytes of the game file before any add.
    QFile shipped(m_db->path());
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QByteArray before = shipped.readAll();
    shipped.close();
    // The shipped file as installed: read-only.
    QVERIFY(QFile::setPermissions(m_db->path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const auto added = addQuestion(QStringLiteral("题"), QStringLiteral("答"));
    QVERIFY2(added.ok(), qPrintable(added.error));
    QCOMPARE(*db::countQuestions().value, 7);
    // The new question comes last, after every shipped row.
    QCOMPARE(searchQuestions(QStringLiteral("题")).value->last().answer, QStringLiteral("答"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QVERIFY(shipped.readAll() == before);
    // Nothing beside the shipped file: no journal, no write-ahead log.
    QCOMPARE(QDir(QFileInfo(m_db->path()).path()).entryList({QStringLiteral("SJK.db*")}, QDir::Files),
             QStringList{QStringLiteral("SJK.db")});
    // The player's file is in write-ahead-log mode.
    QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
    check.setDatabaseName(m_db->playerPath());
    QVERIFY(check.open());
    {
        QSqlQuery q(check);
        QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("wal"));
    }
    check.close();
    // The handle is emptied before removeDatabase, which Qt wants called only when no QSqlDatabase
    // still refers to the connection. The QSqlQuery is scoped above for the same reason.
    check = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
}

void TestStatements::addQuestionToReadOnlyPlayerFileFails()
{
    // The first add creates the player's file, so there is a file to make read-only.
    QVERIFY(addQuestion(QStringLiteral("题"), QStringLiteral("答")).ok());
    DbResult<AddedQuestion> added;
    {
        // readOnly's block ends right after the second add.
        testsupport::ReadOnlyFile readOnly(m_db->playerPath());
        QVERIFY2(readOnly.isReadOnly(), "the player's file could not be made read-only");
        added = addQuestion(QStringLiteral("另一题"), QStringLiteral("答"));
    }
    QCOMPARE(added.error, QStringLiteral("数据库文件是只读的，无法写入"));
    QVERIFY(!added.value);
    // Only the first add counts: 6 shipped and 1 of the player.
    QCOMPARE(*db::countQuestions().value, 7);
}

void TestStatements::questionNumbersBeyond16Bits()
{
    // 70000 is beyond what 16 bits hold.
    m_db->exec(QStringLiteral("INSERT INTO 答题库 (ID, 题目, 答案) VALUES (70000, '很靠后的题', '七万')"));
    const auto found = searchQuestions(QStringLiteral("很靠后"));
    QCOMPARE(found.value->first().id, 70000);
    QCOMPARE(db::questionById(70000).value->answer, QStringLiteral("七万"));
    // A high shipped number does not move the player's numbering, which still starts at
    // 1000000001.
    QCOMPARE(addQuestion(QStringLiteral("再下一题"), QStringLiteral("答")).value->id, 1000000001);
}

void TestStatements::duplicateQuestions_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<qint64>("storedId"); // 0: a new question

    // 科举制度创立于哪个朝代？ is question 1 of the shipped bank.
    QTest::newRow("the same text") << "科举制度创立于哪个朝代？" << qint64(1);
    QTest::newRow("half-width question mark") << "科举制度创立于哪个朝代?" << qint64(1);
    QTest::newRow("no punctuation") << "科举制度创立于哪个朝代" << qint64(1);
    QTest::newRow("blanks and an ideographic blank") << " 科举 制度　创立于哪个朝代？ " << qint64(1);
    QTest::newRow("punctuation added") << "科举制度，创立于哪个朝代？！" << qint64(1);
    QTest::newRow("full-width letters and case") << "ＴＯＭ's 问题 A_B" << qint64(4);
    QTest::newRow("one character more") << "科举制度创立于哪个朝代呢？" << qint64(0);
    QTest::newRow("one character fewer") << "科举制度创立于哪朝代？" << qint64(0);
    // A question the player added before.
    QTest::newRow("the player's own question") << "玩家自己的题目。" << qint64(1000000001);
}

void TestStatements::duplicateQuestions()
{
    QFETCH(QString, question);
    QFETCH(qint64, storedId);
    // Added before each row, so the last row has a player question to match.
    QVERIFY(addQuestion(QStringLiteral("玩家自己的题目"), QStringLiteral("玩家的答案")).ok());

    const auto added = addQuestion(question, QStringLiteral("另一个答案"));
    QVERIFY2(added.ok(), qPrintable(added.error));
    // A new question raises the count to 8: 6 shipped, the player's own and this one.
    if (storedId == 0) {
        QVERIFY(!added.value->stored);
        QCOMPARE(*db::countQuestions().value, 8);
        return;
    }
    QVERIFY(added.value->stored);
    // A duplicate gets ID 0; nothing is written, and the count stays 7.
    QCOMPARE(added.value->id, 0);
    QCOMPARE(added.value->stored->id, storedId);
    // The reported row must match what questionById returns for its ID.
    QCOMPARE(added.value->stored->question, db::questionById(storedId).value->question);
    QCOMPARE(*db::countQuestions().value, 7);
}

void TestStatements::rowsOfAnotherProgramAreCompared()
{
    QVERIFY(addQuestion(QStringLiteral("第一道"), QStringLiteral("一")).ok());
    // Another SQLite client writes a row without its key.
    TempDatabase::execOn(m_db->playerPath(), QStringLiteral("INSERT INTO 答题库 (题目, 答案) VALUES ('外来的题', '外')"));
    // Found as a duplicate, though that row was written outside addQuestion.
    const auto added = addQuestion(QStringLiteral("外来的题？"), QStringLiteral("另"));
    QVERIFY2(added.ok(), qPrintable(added.error));
    QVERIFY(added.value->stored);
    QCOMPARE(added.value->stored->answer, QStringLiteral("外"));
}

void TestStatements::importAddsNewQuestionsOnce()
{
    QVERIFY(addQuestion(QStringLiteral("已有的玩家题"), QStringLiteral("有")).ok());
    // The five entries give 2 added and 3 duplicates: one shipped, one of the player, and 新题 一,
    // which matches 新题一 earlier in the same list.
    const QList<Question> file{
        {0, QStringLiteral("新题一"), QStringLiteral("一")},
        {0, QStringLiteral("李白字什么"), QStringLiteral("太白")}, // shipped
        {0, QStringLiteral("已有的玩家题？"), QStringLiteral("有")}, // the player's
        {0, QStringLiteral("新题二"), QStringLiteral("二")},
        {0, QStringLiteral("新题 一"), QStringLiteral("一")}, // the same file, again
    };
    const auto imported = importQuestions(file);
    QVERIFY2(imported.ok(), qPrintable(imported.error));
    QCOMPARE(imported.value->added, 2);
    QCOMPARE(imported.value->duplicates, 3);
    QStringList own;
    const auto stored = playerQuestions();
    for (const Question &q : *stored.value)
        own << q.question;
    // Stored order: the question added before, then the new ones in list order.
    QCOMPARE(own, (QStringList{QStringLiteral("已有的玩家题"), QStringLiteral("新题一"), QStringLiteral("新题二")}));
}

void TestStatements::importIsAllOrNothing()
{
    // The file may not grow by a page: the second half of a long import fails.
    QVERIFY(addQuestion(QStringLiteral("第一道"), QStringLiteral("一")).ok());
    // fullDisk is turned on only after the first add, which must still succeed.
    testsupport::fullDisk();
    QList<Question> file;
    for (int i = 0; i < 500; ++i)
        file.append({0, QStringLiteral("导入的第%1道很长的题目").arg(i).repeated(20), QStringLiteral("答")});
    const auto imported = importQuestions(file);
    // Switched back before any check, since a failing QCOMPARE returns at once and would leave it
    // on.
    testsupport::fullDisk(false);
    QCOMPARE(imported.error, QStringLiteral("磁盘空间不足"));
    // Only the question from before remains, so none of the 500 was kept.
    QCOMPARE(playerQuestions().value->size(), 1);
}

// The 分类 of every row of the player's file, in stored order.
static QStringList playerCategories(const QString &path)
{
    QStringList categories;
    {
        // The connection and its query live inside the block, so both are gone before
        // removeDatabase below.
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("categories"));
        file.setDatabaseName(path);
        if (file.open()) {
            QSqlQuery q(file);
            // A failing SELECT, such as one naming a column the file lacks, puts its error text
            // into the list, so the comparison shows it.
            if (q.exec(QStringLiteral("SELECT 分类 FROM 答题库 ORDER BY ID")))
                while (q.next())
                    categories << q.value(0).toString();
            else
                categories << q.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("categories"));
    return categories;
}

void TestStatements::playersQuestionsAreCategorised()
{
    QVERIFY(addQuestion(QStringLiteral("玩家加的题"), QStringLiteral("加")).ok());
    // Imported rows get the same 分类 as added ones.
    const auto imported = importQuestions({{0, QStringLiteral("玩家导入的题"), QStringLiteral("导")}});
    QVERIFY2(imported.ok(), qPrintable(imported.error));
    // One 玩家添加 for the added row and one for the imported row.
    QCOMPARE(playerCategories(m_db->playerPath()), (QStringList{QStringLiteral("玩家添加"), QStringLiteral("玩家添加")}));
}

void TestStatements::olderPlayerFileGainsCategory_data()
{
    QTest::addColumn<bool>("writes");
    QTest::newRow("on the next read") << false;
    QTest::newRow("on the next add") << true;
}

void TestStatements::olderPlayerFileGainsCategory()
{
    QFETCH(bool, writes);
    // A player's file of an earlier version: the question table without 分类.
    QVERIFY(QDir().mkpath(QFileInfo(m_db->playerPath()).absolutePath()));
    // The old file has 题目键 but no 分类, sets user_version 1 and holds one row numbered as a player
    // question.
    TempDatabase::execOn(m_db->playerPath(),
                         QStringLiteral("CREATE TABLE 答题库 (ID INTEGER PRIMARY KEY AUTOINCREMENT, 题目 TEXT, 答案 TEXT, 题目键 TEXT);"
                                        "INSERT INTO 答题库 (ID, 题目, 答案) VALUES (1000000001, '旧版的题', '旧');"
                                        "PRAGMA user_version = 1"));
    QStringList expected{QStringLiteral("玩家添加")};
    // Either a read or an add must create 分类 and fill it in for the old row.
    if (writes) {
        const auto added = addQuestion(QStringLiteral("新版加的题"), QStringLiteral("新"));
        QVERIFY2(added.ok(), qPrintable(added.error));
        expected << QStringLiteral("玩家添加");
    } else {
        const auto count = db::countQuestions();
        QVERIFY2(count.ok(), qPrintable(count.error));
        QCOMPARE(*count.value, 7); // six shipped, one of the player
    }
    QCOMPARE(playerCategories(m_db->playerPath()), expected);
}

void TestStatements::newerGameDatabaseKeepsPlayersQuestions()
{
    QVERIFY(addQuestion(QStringLiteral("玩家的科举题"), QStringLiteral("玩家答案")).ok());
    // A newer shipped database: other questions, other numbers.
    TempDatabase newer;
    newer.exec(QStringLiteral("INSERT INTO 答题库 (题目, 答案) VALUES ('新版的第一题', '一');"
                              "INSERT INTO 答题库 (题目, 答案) VALUES ('新版的科举题', '二')"));
    // QFile::copy does not overwrite an existing file, so the old one is removed first.
    QVERIFY(QFile::remove(m_db->path()));
    QVERIFY(QFile::copy(newer.path(), m_db->path()));

    QCOMPARE(*db::countQuestions().value, 3);
    QList<qint64> ids;
    QStringList answers;
    const auto found = searchQuestions(QStringLiteral("科举题"));
    for (const Question &q : *found.value) {
        ids << q.id;
        answers << q.answer;
    }
    // The new shipped row 2 comes first, then the player's question under its own number.
    QCOMPARE(ids, (QList<qint64>{2, 1000000001}));
    QCOMPARE(answers, (QStringList{QStringLiteral("二"), QStringLiteral("玩家答案")}));
    QCOMPARE(db::questionById(1000000001).value->question, QStringLiteral("玩家的科举题"));
}

void TestStatements::questTitlesAndTexts_data()
{
    QTest::addColumn<db::QuestBook>("book");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    // Two rows share 第一章, and questText gives the first one's text.
    QTest::newRow("story, first of two rows with one title")
        << QuestBook::Story << QStringList{"第一章", "第二章", "第一章"} << "第一章" << "初入江湖";
    QTest::newRow("hidden quest with quotes in the title")
        << QuestBook::Hidden << QStringList{"胡商'阿里'的驼队"} << "胡商'阿里'的驼队" << "驼队内容";
    QTest::newRow("quest guide") << QuestBook::Guide << QStringList{"夜袭"} << "夜袭" << "夜袭内容";
}

void TestStatements::questTitlesAndTexts()
{
    QFETCH(db::QuestBook, book);
    QFETCH(QStringList, titles);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // Titles come in stored order, duplicates included.
    QCOMPARE(*questTitles(book).value, titles);
    QCOMPARE(*questText(book, title).value, text);
}

void TestStatements::lifeSkillSums()
{
    // lifeSkillCost sums rows from..to inclusive. For the guild it takes the 2nd to 4th columns of
    // rows 0 and 1: 10+11 = 21, 100+110 = 210, 1+1 = 2.
    const auto guild = lifeSkillCost(Teacher::Guild, 0, 1);
    QVERIFY(guild.ok());
    QCOMPARE(*guild.value->experience, 21.0);
    QCOMPARE(*guild.value->money, 210.0);
    QCOMPARE(*guild.value->third, 2.0);

    // For the NPC it takes the 5th to 7th columns of rows 1 and 2: 21+22 = 43, 210+220 = 430, 2+3
    // = 5.
    const auto npc = lifeSkillCost(Teacher::Npc, 1, 2);
    QCOMPARE(*npc.value->experience, 43.0);
    QCOMPARE(*npc.value->money, 430.0);
    QCOMPARE(*npc.value->third, 5.0);

    // from-level equal to to-level: the upper bound is below the lower one
    const auto none = lifeSkillCost(Teacher::Guild, 2, 1);
    QVERIFY(none.ok());
    // With no rows summed, every sum is absent rather than 0.
    QVERIFY(!none.value->experience && !none.value->money && !none.value->third);
}

void TestStatements::wushuangAndFormationLookups()
{
    const auto skill = wushuangSkill(QStringLiteral("回春术"));
    // rage comes back as text, although it was inserted as the number 40.
    QCOMPARE(skill.value->rage, QStringLiteral("40"));
    QCOMPARE(skill.value->description, QStringLiteral("恢复己方指定单位上限6%+300的生命。"));
    // A NULL description reads as empty text.
    QCOMPARE(wushuangSkill(QStringLiteral("妙手回春·群体")).value->description, QString());
    QVERIFY(!wushuangSkill(QStringLiteral("回春")).value); // exact match only
    QCOMPARE(*formationText(QStringLiteral("一字长蛇阵")).value, QStringLiteral("首尾相顾"));
    // An unknown formation gives no value rather than empty text.
    QVERIFY(!formationText(QStringLiteral("十面埋伏阵")).value);
}

void TestStatements::scenicSpotsInStoredOrder()
{
    // 乙 comes before 甲, so the rows are not sorted.
    QCOMPARE(*scenicSpots().value, (QStringList{"乙 — 洛阳城 (2,2)", "甲 — 长安城 (1,1)"}));
}

void TestStatements::failures_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("reason");

    // Each setup breaks the file in a different way, and the error must start with the matching
    // reason.
    QTest::newRow("missing file") << "missing" << "找不到数据库文件";
    QTest::newRow("garbage file") << "garbage" << "文件不是有效的数据库";
    QTest::newRow("missing table") << "notable" << "数据库缺少所需的数据表或字段";
}

void TestStatements::failures()
{
    QFETCH(QString, setup);
    QFETCH(QString, reason);
    if (setup == QLatin1String("missing")) {
        QFile::remove(m_db->path());
    } else if (setup == QLatin1String("garbage")) {
        QFile f(m_db->path());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 4096 bytes that do not make a SQLite header.
        f.write(QByteArray(4096, 'x'));
    } else {
        m_db->exec(QStringLiteral("DROP TABLE 答题库"));
    }
    const auto count = db::countQuestions();
    QVERIFY(!count.ok());
    QVERIFY2(count.error.startsWith(reason), qPrintable(count.error));
    // The search fails on the same broken file.
    QVERIFY(!db::searchQuestions(QStringLiteral("科")).ok());
    // Opening never leaves an empty database behind in place of a missing one.
    if (setup == QLatin1String("missing"))
        QVERIFY(!QFile::exists(m_db->path()));
}

QTEST_GUILESS_MAIN(TestStatements)
#include "TestStatements.moc"
