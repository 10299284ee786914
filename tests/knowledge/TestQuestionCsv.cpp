/*
 * Tests reading and writing question files, and the import and export built on them.
 * readQuestionCsv takes raw bytes and returns the questions, a count of rejected rows, and an
 * error that, when set, leaves the questions empty. writeQuestionCsv returns bytes with CRLF line
 * ends and quoting, which are checked by reading them back. importQuestionFile and
 * exportPlayerQuestions go through files in the case's temporary directory and a TempDatabase made
 * in each test. They report through a TransferOutcome's ok flag and the message the player sees.
 */
#include "TestSupport.h"

#include "db/Statements.h"
#include "knowledge/QuestionCsv.h"
#include "knowledge/QuestionTransfer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using knowledge::readQuestionCsv;
using knowledge::writeQuestionCsv;
using testsupport::TempDatabase;

// A question as read from a file: 题目|答案.
static QStringList pairs(const QList<db::Question> &questions)
{
    // Joined with | so one list compare checks question, answer and order together; a line break
    // inside a field stays in the string.
    QStringList out;
    for (const db::Question &q : questions)
        out << q.question + u'|' + q.answer;
    return out;
}

// Question files (CSV, UTF-8, header 题目,答案) and the import and export of
// the player's own questions.
class TestQuestionCsv : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void notAQuestionFile_data();
    void notAQuestionFile();
    void writtenFileReadsBack();
    void importReportsCounts();
    void importOfAWrongFileChangesNothing();
    void exportWritesThePlayersQuestions();

private:
    QString writeFile(const QByteArray &bytes);
    QTemporaryDir m_dir;
};

QString TestQuestionCsv::writeFile(const QByteArray &bytes)
{
    // Always the same name, truncated on open, so each call replaces the file written by the one
    // before.
    const QString path = m_dir.filePath(QStringLiteral("题目.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        QTest::qFail(qPrintable(QStringLiteral("cannot write ") + path), __FILE__, __LINE__);
    file.write(bytes);
    return path;
}

void TestQuestionCsv::read_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<int>("invalidRows");

    QTest::newRow("plain rows, CRLF") << QByteArray("题目,答案\r\n李白字什么？,太白\r\n诗圣是谁？,杜甫\r\n")
                                      << QStringList{"李白字什么？|太白", "诗圣是谁？|杜甫"} << 0;
    QTest::newRow("LF and no line end at the end") << QByteArray("题目,答案\n李白字什么？,太白")
                                                   << QStringList{"李白字什么？|太白"} << 0;
    // A UTF-8 byte-order mark before the header is skipped, so the header still matches.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF题目,答案\n甲,乙\n") << QStringList{"甲|乙"} << 0;
    // Inside quotes, a doubled quote is one quote and commas and line breaks belong to the field.
    // The full-width comma is never a separator.
    QTest::newRow("quoted comma, quote and line break")
        << QByteArray("题目,答案\n\"上联，下联,\"\"对\"\"\",\"第一行\n第二行\"\n") << QStringList{"上联，下联,\"对\"|第一行\n第二行"}
        << 0;
    // Spaces and tabs around a field are trimmed.
    QTest::newRow("blanks trimmed") << QByteArray("题目,答案\n  甲 ,\t乙 \n") << QStringList{"甲|乙"} << 0;
    // Empty lines, including a lone CRLF, are skipped without being counted as invalid.
    QTest::newRow("blank lines skipped") << QByteArray("题目,答案\n\n甲,乙\n\r\n") << QStringList{"甲|乙"} << 0;
    // Rows without exactly a question and an answer are counted, not read.
    QTest::newRow("one field") << QByteArray("题目,答案\n只有题目\n甲,乙\n") << QStringList{"甲|乙"} << 1;
    QTest::newRow("three fields") << QByteArray("题目,答案\n甲,乙,丙\n") << QStringList{} << 1;
    // An answer that is empty after trimming makes the row invalid, so 甲, and 甲, followed by a
    // space count as two.
    QTest::newRow("empty answer") << QByteArray("题目,答案\n甲,\n甲, \n") << QStringList{} << 2;
    QTest::newRow("empty question") << QByteArray("题目,答案\n,乙\n") << QStringList{} << 1;
    // Text after a closing quote rejects only that row, and reading goes on with 丙,丁.
    QTest::newRow("text after a closing quote") << QByteArray("题目,答案\n\"甲\"x,乙\n丙,丁\n") << QStringList{"丙|丁"} << 1;
}

void TestQuestionCsv::read()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, questions);
    QFETCH(int, invalidRows);
    const knowledge::CsvQuestions read = readQuestionCsv(file);
    QCOMPARE(read.error, QString());
    QCOMPARE(pairs(read.questions), questions);
    QCOMPARE(read.invalidRows, invalidRows);
}

void TestQuestionCsv::notAQuestionFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error");

    // The empty file, the English header and a first line of data all fail the header check with
    // the same message.
    QTest::newRow("empty file") << QByteArray() << "第一行应为“题目,答案”";
    QTest::newRow("another header") << QByteArray("question,answer\n甲,乙\n") << "第一行应为“题目,答案”";
    QTest::newRow("no header") << QByteArray("甲,乙\n") << "第一行应为“题目,答案”";
    // Bytes that are not valid UTF-8, whether text in another encoding or a binary file, give the
    // encoding error and not the header error.
    QTest::newRow("GBK text") << QByteArray("\xCC\xE2\xC4\xBF,\xB4\xF0\xB0\xB8\n") << "文件不是 UTF-8 编码的文本";
    // The explicit length of 16 keeps the zero bytes, at which a plain C-string constructor would
    // stop.
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << "文件不是 UTF-8 编码的文本";
    QTest::newRow("quote never closed") << QByteArray("题目,答案\n甲,乙\n\"丙,丁\n戊,己\n") << "第 3 行的引号没有结束";
}

void TestQuestionCsv::notAQuestionFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, error);
    const knowledge::CsvQuestions read = readQuestionCsv(file);
    QCOMPARE(read.error, error);
    // On an error even the valid rows before it are dropped.
    QVERIFY(read.questions.isEmpty());
}

void TestQuestionCsv::writtenFileReadsBack()
{
    const QList<db::Question> questions{{1, QStringLiteral("上联，下联,\"对\""), QStringLiteral("第一行\n第二行")},
                                        {2, QStringLiteral("李白字什么？"), QStringLiteral("太白")}};
    const QByteArray file = writeQuestionCsv(questions);
    // CRLF follows the header and each row. Only a field holding a comma, a quote or a line break
    // is quoted, and the id is not written.
    QCOMPARE(file, QByteArray("题目,答案\r\n\"上联，下联,\"\"对\"\"\",\"第一行\n第二行\"\r\n李白字什么？,太白\r\n"));
    QCOMPARE(pairs(readQuestionCsv(file).questions), pairs(questions));
}

void TestQuestionCsv::importReportsCounts()
{
    TempDatabase database;
    database.exec(QStringLiteral("INSERT INTO 答题库 (题目, 答案) VALUES ('李白字什么？', '太白')"));
    database.use();
    // Traced: 新题一 and 新题二 are added. 李白字什么 matches the stored 李白字什么？, and 新题一？ matches 新题一 from
    // earlier in the same file, so two are skipped as duplicates. 坏行 is the one invalid row.
    const QString path = writeFile("题目,答案\n新题一,一\n李白字什么,太白\n坏行\n新题二,二\n新题一？,一\n");
    const knowledge::TransferOutcome outcome = knowledge::importQuestionFile(path);
    QVERIFY(outcome.ok);
    QCOMPARE(outcome.message, QStringLiteral("导入 2 道，跳过重复 2 道，无效 1 行"));
    // The row written by exec is not among the player's questions. Importing the file again skips
    // four: the two just added and the same two as before.
    QCOMPARE(pairs(*db::playerQuestions().value), (QStringList{"新题一|一", "新题二|二"}));

    // The same file again: everything is there already.
    QCOMPARE(knowledge::importQuestionFile(path).message, QStringLiteral("导入 0 道，跳过重复 4 道，无效 1 行"));
}

void TestQuestionCsv::importOfAWrongFileChangesNothing()
{
    TempDatabase database;
    database.use();
    const QString path = writeFile("question,answer\n甲,乙\n");
    const knowledge::TransferOutcome outcome = knowledge::importQuestionFile(path);
    QVERIFY(!outcome.ok);
    // The reader's error is appended after the sentence naming the path.
    QCOMPARE(outcome.message, QStringLiteral("无法导入“%1”：这不是题目文件（CSV，第一行为“题目,答案”）。第一行应为“题目,答案”")
                                  .arg(path));
    QVERIFY(db::playerQuestions().value->isEmpty());
    // A failed import creates no player database file.
    QVERIFY(!QFile::exists(database.playerPath()));

    const knowledge::TransferOutcome missing = knowledge::importQuestionFile(m_dir.filePath(QStringLiteral("无此文件.csv")));
    QVERIFY(!missing.ok);
    // A path with no file behind it fails with a message ending 不是一个文件.
    QVERIFY2(missing.message.endsWith(QStringLiteral("：不是一个文件")), qPrintable(missing.message));
}

void TestQuestionCsv::exportWritesThePlayersQuestions()
{
    TempDatabase database;
    // The row written by exec stays out of the export; only the row added through addQuestion is
    // written.
    database.exec(QStringLiteral("INSERT INTO 答题库 (题目, 答案) VALUES ('随游戏提供的题', '不导出')"));
    database.use();
    QVERIFY(db::addQuestion(QStringLiteral("玩家题,带逗号"), QStringLiteral("答")).ok());
    const QString path = m_dir.filePath(QStringLiteral("导出.csv"));
    const knowledge::TransferOutcome outcome = knowledge::exportPlayerQuestions(path);
    QVERIFY(outcome.ok);
    QCOMPARE(outcome.message, QStringLiteral("已导出 1 道题目到“%1”").arg(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The comma in the question forces quoting.
    QCOMPARE(file.readAll(), QByteArray("题目,答案\r\n\"玩家题,带逗号\",答\r\n"));

    // Into a folder that does not exist: said, and nothing written.
    const knowledge::TransferOutcome failed = knowledge::exportPlayerQuestions(m_dir.filePath(QStringLiteral("无/导出.csv")));
    // A folder that does not exist makes the export fail, with a message starting 无法导出到“.
    QVERIFY(!failed.ok);
    QVERIFY2(failed.message.startsWith(QStringLiteral("无法导出到“")), qPrintable(failed.message));
}

QTEST_GUILESS_MAIN(TestQuestionCsv)
#include "TestQuestionCsv.moc"
