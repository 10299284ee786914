/*
 * Checks the exam helper's text recognition one step at a time, then from picture to answer.
 * Table-driven slots feed each row through QFETCH into one exam function: tidying recogniser
 * output, spotting blank pictures, preparing a grey picture for recognition, and reading picture
 * files, whose error text must name the path. The last test draws each shipped question with
 * testsupport, recognises it and looks the result up with knowledge::findAnswers, so initTestCase
 * must first have switched to the bank copy. The file tests share one temporary folder, m_dir,
 * which QTemporaryDir removes when the test object ends.
 */
#include "QuestionPicture.h"
#include "TestSupport.h"

#include "exam/ScreenCapture.h"
#include "exam/TextRecognition.h"
#include "knowledge/AnswerFinder.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Reading a question off a picture of the screen, with the real Tesseract
// model (tesseract-ocr-chi-sim) and pictures drawn in a Chinese font
// (fonts-wqy-microhei), then finding it in a copy of the shipped bank.
class TestTextRecognition : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tidyRecognisedText_data();
    void tidyRecognisedText();
    void looksBlank_data();
    void looksBlank();
    void lightTextOnDarkIsPreparedDarkOnLight();
    void unreadablePictureFiles_data();
    void unreadablePictureFiles();
    void pictureFileIsReadAsGrey();
    void questionsReadOffPictures_data();
    void questionsReadOffPictures();

private:
    // Owns the bank copy made in initTestCase and keeps it for the whole run, so it outlives every
    // slot that looks answers up.
    std::unique_ptr<testsupport::TempDatabase> m_bank;
    // One folder for every picture file; each row names its file after its data tag, so rows never
    // overwrite one another.
    QTemporaryDir m_dir;
};

void TestTextRecognition::initTestCase()
{
    // The copy is made before use() is called on it, so every later lookup goes to the copy.
    m_bank = testsupport::TempDatabase::copyOfGameDatabase();
    m_bank->use();
}

void TestTextRecognition::tidyRecognisedText_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("tidy");

    // Blanks the recogniser puts between Chinese characters.
    QTest::newRow("blank between characters") << "科 举 殿试 第一名"
                                              << "科举殿试第一名";
    // A blank between a figure and a character goes too, while the digits of 1905 stay together.
    QTest::newRow("blank between figure and character") << "废除于 1905 年"
                                                        << "废除于1905年";
    QTest::newRow("line break inside the question") << "明清科举中乡试\n第一名称为什么？\n"
                                                    << "明清科举中乡试第一名称为什么？";
    QTest::newRow("blanks around") << "  状元  "
                                   << "状元";
    // A string of nothing but blanks and line breaks tidies to nothing at all.
    QTest::newRow("only blanks") << " \n "
                                 << "";
    // Half-width marks read where the sentence has full-width ones.
    QTest::newRow("question mark") << "科举殿试第一名称为什么?"
                                   << "科举殿试第一名称为什么？";
    QTest::newRow("comma and colon") << "秋季举行,又称为:"
                                     << "秋季举行，又称为：";
    QTest::newRow("brackets") << "哪位皇帝(女皇)"
                              << "哪位皇帝（女皇）";
    // Latin text keeps its blanks and marks.
    QTest::newRow("latin words") << "Hello, World?"
                                 << "Hello, World?";
    // Blanks beside Chinese characters go even when Latin letters sit between them, while the
    // Latin-only row above keeps its blank and half-width marks; what decides is what stands next
    // to the blank.
    QTest::newRow("latin inside chinese") << "属于 HP 的是"
                                          << "属于HP的是";
}

void TestTextRecognition::tidyRecognisedText()
{
    QFETCH(QString, raw);
    QFETCH(QString, tidy);
    QCOMPARE(exam::tidyRecognisedText(raw), tidy);
}

void TestTextRecognition::looksBlank_data()
{
    QTest::addColumn<QByteArray>("pixels");
    QTest::addColumn<bool>("blank");

    QTest::newRow("black") << QByteArray(16, '\0') << true;
    QTest::newRow("grey with dithering") << QByteArray(
        "\x50\x52\x51\x55\x50\x53\x50\x50\x52\x51\x55\x50\x53\x50\x50\x50", 16)
                                         << true;
    QTest::newRow("one light stroke") << QByteArray("\x20\x20\x20\x20\x20\xF0\xF0\x20\x20\x20\x20\x20\x20\x20\x20\x20",
                                                    16)
                                      << false;
}

void TestTextRecognition::looksBlank()
{
    QFETCH(QByteArray, pixels);
    QFETCH(bool, blank);
    // Each row's 16 bytes are a 4 × 4 picture stored row by row, the same layout as pixels[y *
    // width + x] below.
    QCOMPARE(exam::looksBlank(exam::GreyPicture{4, 4, pixels}), blank);
}

void TestTextRecognition::lightTextOnDarkIsPreparedDarkOnLight()
{
    // 60 × 20 of dark ground (30) with a light bar (230) across rows 8-11:
    // text of the game's size, light on dark.
    exam::GreyPicture picture{60, 20, QByteArray(60 * 20, char(30))};
    // The bar covers x 10 to 49 and y 8 to 11, so the middle of the original (30, 10) lies inside
    // it, and so does the middle of the prepared picture whatever the scale.
    for (int y = 8; y < 12; ++y)
        for (int x = 10; x < 50; ++x)
            picture.pixels[y * 60 + x] = char(230);
    const exam::GreyPicture prepared = exam::prepareForRecognition(picture);
    QVERIFY2(!prepared.isNull(), "nothing prepared");
    // Scaled up to at least twice the height, the same proportions.
    QVERIFY2(prepared.height >= 40, qPrintable(QString::number(prepared.height)));
    // Integer check of the proportions: a 120 × 40 result gives 120 * 20 / 40 = 60, while a width
    // stretched to 126 would give 63 and fail.
    QCOMPARE(prepared.width * 20 / prepared.height, 60);
    // (1, 1) lies in the ground, far from the bar, so after inverting the picture it must be
    // light.
    QVERIFY2(prepared.at(1, 1) > 200, "the ground is not light");
    QVERIFY2(prepared.at(prepared.width / 2, prepared.height / 2) < 60, "the bar is not dark");

    // Dark text on a light ground is left the right way round.
    exam::GreyPicture light{60, 20, QByteArray(60 * 20, char(240))};
    // A single dark dot on a light ground must not flip the picture.
    light.pixels[10 * 60 + 30] = char(10);
    QVERIFY(exam::prepareForRecognition(light).at(1, 1) > 200);
}

void TestTextRecognition::unreadablePictureFiles_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<bool>("exists");

    QTest::newRow("missing file") << QByteArray() << false;
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("text file") << QByteArray("题目,答案\n") << true;
    QTest::newRow("cut-off PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << true;
}

void TestTextRecognition::unreadablePictureFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    // Spaces in the tag become underscores, so the row "cut-off PNG" writes the file cut-off_PNG.
    const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
    if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const exam::PictureFile read = exam::readPictureFile(path);
    QVERIFY2(read.picture.isNull(), "a picture was read");
    // The error must name the path, so the user can tell which file could not be read.
    QVERIFY2(read.error.contains(path), qPrintable(read.error));
}

void TestTextRecognition::pictureFileIsReadAsGrey()
{
    // A white 7 × 3 picture with one black pixel at (2, 1): the grey reading must keep the size,
    // keep that pixel at 0 in its place, and keep its neighbour (3, 1) at 255; the Chinese file
    // name checks that non-Latin paths work.
    QImage image(7, 3, QImage::Format_RGB32);
    image.fill(QColor(255, 255, 255));
    image.setPixelColor(2, 1, QColor(0, 0, 0));
    const QString path = m_dir.filePath(QStringLiteral("点.png"));
    QVERIFY(image.save(path));
    const exam::PictureFile read = exam::readPictureFile(path);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QCOMPARE(read.picture.width, 7);
    QCOMPARE(read.picture.height, 3);
    QCOMPARE(int(read.picture.at(2, 1)), 0);
    QCOMPARE(int(read.picture.at(3, 1)), 255);
}

void TestTextRecognition::questionsReadOffPictures_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    // Each row has its own seed, so the rows cover different grounds.
    QTest::addColumn<quint32>("look"); // the seed of the picture's ground, ink and size

    // Shipped questions, punctuation included, on each kind of ground.
    QTest::newRow("科举 plain") << "科举殿试第一名称为什么？"
                                << "状元" << 1u;
    QTest::newRow("科举 gradient") << "明清科举中乡试第一名称为什么？"
                                   << "解元" << 2u;
    QTest::newRow("科举 stripes") << "明清科举考试规定使用的文体是？"
                                  << "八股文" << 3u;
    QTest::newRow("科举 tiles") << "科举制度创立于哪个朝代？"
                                << "隋朝" << 4u;
    QTest::newRow("科举 speckle") << "科举考试中的殿试由谁亲自主持？"
                                  << "皇帝" << 5u;
    QTest::newRow("quotation marks") << "“春风得意马蹄疾”的下一句是？"
                                     << "一日看尽长安花" << 6u;
    QTest::newRow("figure in the answer") << "中国的科举制度废除于哪一年？"
                                          << "1905年" << 7u;
    QTest::newRow("book title in the question") << "讽刺科举制度的小说《儒林外史》的作者是谁？"
                                                << "吴敬梓" << 8u;
    QTest::newRow("comma") << "明清科举的乡试在秋季举行，又称为？"
                           << "秋闱" << 9u;
    QTest::newRow("brackets") << "哪位皇帝（女皇）在科举中首创了武举？"
                              << "武则天" << 10u;
}

void TestTextRecognition::questionsReadOffPictures()
{
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QFETCH(quint32, look);
    QString problem;
    // A missing font counts as a failure, not a skip, because without it the drawn questions would
    // not show Chinese.
    if (testsupport::questionFont(&problem).isEmpty())
        QFAIL(qPrintable(problem));

    // The recognised text, not the known question, is what goes to findAnswers, so the first hit
    // must match the shipped question and its answer exactly.
    const exam::Recognition read = exam::recognise(exam::greyOf(testsupport::drawQuestion(question, look)));
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    const knowledge::AnswerFinding found = knowledge::findAnswers(read.text, 3);
    QVERIFY2(found.ok(), qPrintable(found.error));
    QVERIFY2(!found.answers.isEmpty(), qPrintable(QStringLiteral("read: ") + read.text));
    QCOMPARE(found.answers.first().question, question);
    QCOMPARE(found.answers.first().answer, answer);
}

QTEST_MAIN(TestTextRecognition)
#include "TestTextRecognition.moc"
