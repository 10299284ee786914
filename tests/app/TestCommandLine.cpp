/*
 * Runs the built toolbox program as a child process and checks its exit status, stdout and stderr.
 * Every test function and every data row gets a fresh temporary home from init, and the player's
 * database is created under that home. The answer command is checked as JSON and as tab-separated
 * text, with loose matches, usage errors and picture input. Import, answer and export are chained
 * through one home. Status 0 means matches were printed, 1 means nothing matched, and 2 means a
 * usage or input error with its reason on stderr.
 */
#include "QuestionPicture.h"
#include "ProgramRun.h"
#include "TestSupport.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

// The toolbox's command line, run as a player's script runs it: the built
// program with the shipped game database, a home of its own and no display.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so no file or database carries over from
    // one case to the next.
    void init();
    void answerAsJson();
    void answerAsText();
    void answerLoosely_data();
    void answerLoosely();
    void answerExitStatus_data();
    void answerExitStatus();
    void importThenAnswerThenExport();
    void answerFromPicture_data();
    void answerFromPicture();

private:
    using Run = testsupport::ProgramRun;
    // Starts the program named by the build's TOOLBOX_PROGRAM with m_home as its home, and waits
    // for it to finish.
    Run run(const QStringList &arguments);

    // Replaced by init. The QTemporaryDir it held removes its directory when destroyed.
    std::unique_ptr<QTemporaryDir> m_home;
};

void TestCommandLine::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
}

TestCommandLine::Run TestCommandLine::run(const QStringList &arguments)
{
    return testsupport::runProgram(QStringLiteral(TOOLBOX_PROGRAM), arguments, m_home->path());
}

void TestCommandLine::answerAsJson()
{
    const Run r = run({QStringLiteral("answer"), QStringLiteral("--json"), QStringLiteral("殿试第一名")});
    QCOMPARE(r.status, 0);
    // The whole reply must be a JSON array of match objects, best first. On a failure the raw
    // stdout is printed.
    const QJsonDocument reply = QJsonDocument::fromJson(r.out);
    QVERIFY2(reply.isArray(), r.out.constData());
    QVERIFY2(reply.array().size() >= 2, r.out.constData());
    const QJsonObject best = reply.array().first().toObject();
    QCOMPARE(best.value(QStringLiteral("question")).toString(), QStringLiteral("科举殿试第一名称为什么？"));
    QCOMPARE(best.value(QStringLiteral("answer")).toString(), QStringLiteral("状元"));
    // Only a positive id is required here; the exact value depends on the shipped data.
    QVERIFY(best.value(QStringLiteral("id")).toInteger() > 0);
    QCOMPARE(best.value(QStringLiteral("exact")).toBool(), true);
    // An exact match scores exactly 1.0, which the text output prints as 1.00.
    QCOMPARE(best.value(QStringLiteral("score")).toDouble(), 1.0);
    // The near matches follow, best first. The nearest shares 试第, 第一 and
    // 一名: 3 of the text's 4 pairs, and 6 of the 4 + 13 pairs of both.
    const QJsonObject near = reply.array().at(1).toObject();
    QCOMPARE(near.value(QStringLiteral("question")).toString(), QStringLiteral("明清科举中乡试第一名称为什么？"));
    QCOMPARE(near.value(QStringLiteral("exact")).toBool(), false);
    // The expected score is the mean of the two pair ratios times 0.85: (0.75 + 6/17) / 2 = (0.75
    // + 0.353) / 2 ≈ 0.551, and 0.551 × 0.85 ≈ 0.469. A tolerance of 1e-4 absorbs rounding.
    QVERIFY(qAbs(near.value(QStringLiteral("score")).toDouble() - 0.85 * (3.0 / 4 + 6.0 / 17) / 2) < 1e-4);
    // Starting at 1, the best possible score, lets the first row pass. Each later row must then
    // not exceed the one before it.
    double previous = 1;
    for (const QJsonValue &row : reply.array()) {
        const double score = row.toObject().value(QStringLiteral("score")).toDouble();
        QVERIFY2(score <= previous, r.out.constData());
        previous = score;
    }
}

void TestCommandLine::answerLoosely_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line"); // the first line printed

    // Loose matches print a score below 1.00 and 相似, where an exact match prints 1.00 and 精确.
    QTest::newRow("pinyin") << "keju" << "科举制度创立于哪个朝代？\t隋朝\t0.90\t相似";
    QTest::newRow("initials") << "kj" << "科举制度创立于哪个朝代？\t隋朝\t0.90\t相似";
    QTest::newRow("Traditional") << "科舉殿試第一名" << "科举殿试第一名称为什么？\t状元\t0.95\t相似";
}

void TestCommandLine::answerLoosely()
{
    QFETCH(QString, text);
    QFETCH(QString, line);
    const Run r = run({QStringLiteral("answer"), text});
    QCOMPARE(r.status, 0);
    // Only the first line, the best match, is compared.
    const QString first = QString::fromUtf8(r.out).section(u'\n', 0, 0);
    // section from field 1 onwards drops the leading field of the line and keeps the remaining
    // tab-separated fields as one string.
    QCOMPARE(first.section(u'\t', 1), line);
}

void TestCommandLine::answerAsText()
{
    // 殿试 is in five shipped questions; --limit keeps the first two.
    const Run r = run({QStringLiteral("answer"), QStringLiteral("--limit"), QStringLiteral("2"), QStringLiteral("殿试")});
    QCOMPARE(r.status, 0);
    // SkipEmptyParts drops the empty piece after the final newline, so two printed lines give
    // exactly two entries.
    const QStringList lines = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    const QStringList fields = lines.first().split(u'\t');
    QCOMPARE(fields.size(), 5);
    // The leading field is skipped, as in answerLoosely. The rest are question, answer, score with
    // two decimals and the match kind.
    QCOMPARE(fields.mid(1), (QStringList{"科举殿试第一名称为什么？", "状元", "1.00", "精确"}));
}

void TestCommandLine::answerExitStatus_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");

    // With --json, no match still prints an empty array and ends with status 1.
    QTest::newRow("nothing matches") << QStringList{"answer", "--json", "没有这样的题目啊"} << 1 << QByteArray("[]\n");
    // Every usage error prints nothing on stdout. The check below requires its stderr to start
    // with 用法：.
    QTest::newRow("no text") << QStringList{"answer", "--json"} << 2 << QByteArray();
    QTest::newRow("blank text") << QStringList{"answer", "  "} << 2 << QByteArray();
    QTest::newRow("bad limit") << QStringList{"answer", "--limit", "0", "科举"} << 2 << QByteArray();
    QTest::newRow("--image without a file") << QStringList{"answer", "--image"} << 2 << QByteArray();
    // --image and a question text cannot be combined, even though the named file is never created.
    QTest::newRow("--image beside text") << QStringList{"answer", "--image", "题目.png", "科举"} << 2 << QByteArray();
    QTest::newRow("import without a file") << QStringList{"import"} << 2 << QByteArray();
}

void TestCommandLine::answerExitStatus()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    const Run r = run(arguments);
    QCOMPARE(r.status, status);
    QCOMPARE(r.out, out);
    // Status 1 is not a usage error, so only status 2 rows have their stderr checked.
    if (status == 2)
        QVERIFY2(QString::fromUtf8(r.err).startsWith(QStringLiteral("用法：")), r.err.constData());
}

void TestCommandLine::importThenAnswerThenExport()
{
    // The CSV lives inside the temporary home, so it is removed with that home after the test.
    const QString in = m_home->filePath(QStringLiteral("题目.csv"));
    {
        QFile file(in);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A header row and one question row.
        file.write("题目,答案\n命令行导入的题目？,导入答案\n");
    }
    Run r = run({QStringLiteral("import"), in});
    QCOMPARE(r.status, 0);
    // The summary counts one imported question, no duplicates and no invalid rows.
    QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("导入 1 道，跳过重复 0 道，无效 0 行\n"));
    // The import itself creates the player's database under the given home.
    QVERIFY(QFile::exists(m_home->filePath(QStringLiteral(".local/share/jyxz-toolbox/player.db"))));

    r = run({QStringLiteral("answer"), QStringLiteral("--json"), QStringLiteral("命令行导入")});
    QCOMPARE(r.status, 0);
    const QJsonObject found = QJsonDocument::fromJson(r.out).array().first().toObject();
    QCOMPARE(found.value(QStringLiteral("answer")).toString(), QStringLiteral("导入答案"));
    // The first imported question must get exactly this id.
    QCOMPARE(found.value(QStringLiteral("id")).toInteger(), 1000000001);

    const QString out = m_home->filePath(QStringLiteral("导出.csv"));
    r = run({QStringLiteral("export"), out});
    QCOMPARE(r.status, 0);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The export is compared byte for byte. It uses CRLF line ends although the imported file used
    // LF.
    QCOMPARE(file.readAll(), QByteArray("题目,答案\r\n命令行导入的题目？,导入答案\r\n"));

    // A question another program wrote into the player's file is spelled
    // before the answer is looked for: its initials find it.
    testsupport::TempDatabase::execOn(m_home->filePath(QStringLiteral(".local/share/jyxz-toolbox/player.db")),
                                      QStringLiteral("INSERT INTO 答题库 (题目, 答案) VALUES ('重阳登高', '九九')"));
    r = run({QStringLiteral("answer"), QStringLiteral("--json"), QStringLiteral("cydg")});
    QCOMPARE(r.status, 0);
    const QJsonObject spelled = QJsonDocument::fromJson(r.out).array().first().toObject();
    QCOMPARE(spelled.value(QStringLiteral("answer")).toString(), QStringLiteral("九九"));
    // Found through its initials rather than its text, so the match is not exact.
    QCOMPARE(spelled.value(QStringLiteral("exact")).toBool(), false);

    // A file that is no question file: status 2, the reason on stderr.
    r = run({QStringLiteral("import"), out + QStringLiteral(".无")});
    QCOMPARE(r.status, 2);
    QVERIFY2(QString::fromUtf8(r.err).startsWith(QStringLiteral("无法导入")), r.err.constData());
}

void TestCommandLine::answerFromPicture_data()
{
    QTest::addColumn<QString>("picture"); // what the file holds
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason"); // the start of stderr

    // The reason column is empty where only the status and, for status 2, the path in stderr are
    // checked.
    QTest::newRow("question on a dark ground") << "question" << 0 << "";
    // Readable, but no text on it: nothing matched.
    QTest::newRow("picture without text") << "blank" << 1 << "图片中没有认出文字";
    // The file holds CSV bytes, not an image.
    QTest::newRow("not a picture") << "text" << 2 << "";
    // No file is written for this row, and the fresh home from init guarantees that no earlier row
    // left one behind.
    QTest::newRow("missing file") << "missing" << 2 << "无法读取图片";
}

void TestCommandLine::answerFromPicture()
{
    QFETCH(QString, picture);
    QFETCH(int, status);
    QFETCH(QString, reason);
    // When questionFont returns empty, the row fails with whatever questionFont wrote into font.
    QString font;
    if (testsupport::questionFont(&font).isEmpty())
        QFAIL(qPrintable(font));
    const QString path = m_home->filePath(QStringLiteral("题目.png"));
    if (picture == QLatin1String("question")) {
        // Draws the shipped question as an image and saves it where the program will read it.
        QVERIFY(testsupport::drawQuestion(QStringLiteral("科举殿试第一名称为什么？"), 1).save(path));
    } else if (picture == QLatin1String("blank")) {
        // A plain dark image with nothing drawn on it. The program can read it but finds no text,
        // so it ends with status 1 and an empty array.
        QImage blank(300, 40, QImage::Format_RGB32);
        blank.fill(QColor(30, 30, 40));
        QVERIFY(blank.save(path));
    } else if (picture == QLatin1String("text")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("题目,答案\n");
    }

    // --json may follow the picture's path.
    const Run r = run({QStringLiteral("answer"), QStringLiteral("--image"), path, QStringLiteral("--json")});
    QCOMPARE(r.status, status);
    if (!reason.isEmpty())
        QVERIFY2(QString::fromUtf8(r.err).startsWith(reason), r.err.constData());
    // A picture that cannot be used must name its path in the error and print nothing on stdout.
    if (status == 2) {
        QVERIFY2(QString::fromUtf8(r.err).contains(path), r.err.constData());
        QCOMPARE(r.out, QByteArray());
        return;
    }
    const QJsonDocument reply = QJsonDocument::fromJson(r.out);
    QVERIFY2(reply.isArray(), r.out.constData());
    // No text was recognised: an empty array, as in the text case.
    if (status == 1) {
        QCOMPARE(reply.array().size(), 0);
        return;
    }
    const QJsonObject best = reply.array().first().toObject();
    // QJsonObject keeps its keys sorted, so this list is in alphabetical order. The comparison
    // also rules out any extra field.
    QCOMPARE(best.keys(), (QStringList{"answer", "exact", "id", "question", "score"}));
    QCOMPARE(best.value(QStringLiteral("question")).toString(), QStringLiteral("科举殿试第一名称为什么？"));
    QCOMPARE(best.value(QStringLiteral("answer")).toString(), QStringLiteral("状元"));
}

// The pictures are drawn with Qt's painter: a GUI application without a display.
QTEST_MAIN(TestCommandLine)
#include "TestCommandLine.moc"
