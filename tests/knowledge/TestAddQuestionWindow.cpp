/*
 * Tests AddQuestionWindow against a temporary database seeded with one question. It covers layout,
 * storing trimmed entries, refusing over-long pastes, duplicates and empty fields, clearing, a
 * failed write, and the hand-over from the main window's question page and back. init creates and
 * seeds the database and makes it the one in use before each test. cleanup deletes the window
 * first, then the database. The window is held in a QPointer, so a window that closes itself
 * leaves a null pointer, and deleting a null pointer does nothing.
 */
#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/WindowController.h"
#include "db/Statements.h"
#include "knowledge/AddQuestionWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

using testsupport::HintRecorder;
using testsupport::ReadOnlyFile;
using testsupport::TempDatabase;
using testsupport::typeText;

class TestAddQuestionWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void addStoresQuestion();
    void addTrimsBlanksAndKeepsTheRest();
    void lengthLimits_data();
    void lengthLimits();
    void duplicateIsRefused_data();
    void duplicateIsRefused();
    void requiredFields_data();
    void requiredFields();
    void clearWritesNothing();
    void failedWriteKeepsBoxes();
    void handOverFromAndBackToQuestionPage();

private:
    AddQuestionWindow *openWindow();
    // Looks the child up in m_window. The default source_location records the caller, so a missing
    // child is reported at the test's own line.
    template <class T>
    T *child(const char *name, const std::source_location where = std::source_location::current()) const
    {
        return testsupport::child<T>(m_window, QString::fromUtf8(name), where);
    }
    void fill(const QString &question, const QString &answer);
    void clickAdd() { QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton); }

    std::unique_ptr<TempDatabase> m_db;
    // QPointer becomes null when the window is destroyed elsewhere, for example when it is closed
    // through the WindowController.
    QPointer<AddQuestionWindow> m_window;
};

void TestAddQuestionWindow::init()
{
    m_db = std::make_unique<TempDatabase>();
    // The seed row. Every count below starts from 1 because of it.
    m_db->exec(QStringLiteral("INSERT INTO 答题库 (题目, 答案) VALUES ('科举制度创立于哪个朝代？', '隋朝')"));
    m_db->use();
}

void TestAddQuestionWindow::cleanup()
{
    // The window goes before the database it may still be using.
    delete m_window;
    m_db.reset();
}

AddQuestionWindow *TestAddQuestionWindow::openWindow()
{
    m_window = new AddQuestionWindow;
    m_window->show();
    return m_window;
}

void TestAddQuestionWindow::fill(const QString &question, const QString &answer)
{
    typeText(child<QLineEdit>("Text1"), question);
    typeText(child<QLineEdit>("Text2"), answer);
}


void TestAddQuestionWindow::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");

    const QColor blue(0, 0, 255);
    const QColor magenta(255, 0, 255);
    // The question and answer labels are blue, the two request lines magenta.
    QTest::newRow("question label") << "Label1"
                                    << "题目：（必填）" << blue;
    QTest::newRow("answer label") << "Label2"
                                  << "答案：（必填）" << blue;
    QTest::newRow("request to send") << "Label3"
                                     << "在您添加新题目的同时，希望您能把新题目发一份给我，让这个工具更完善" << magenta;
    QTest::newRow("where to send") << "Label4"
                                   << "帮助-->发送信息 （您可以发送消息给我）" << magenta;
}

void TestAddQuestionWindow::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    openWindow();
    // Each row checks one label. The checks on the whole window repeat in every row.
    FIND_CHILD(label, QLabel, m_window, name);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    QCOMPARE(label->parentWidget(), child<QGroupBox>("Frame1"));

    QCOMPARE(m_window->objectName(), QStringLiteral("AddQuestionWindow"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("添加新题目"));
    QCOMPARE(child<QGroupBox>("Frame1")->title(), QStringLiteral("添加新题目"));
    QCOMPARE(m_window->size(), QSize(431, 177));
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(child<QPushButton>("Command1")->text(), QStringLiteral("添加"));
    QCOMPARE(child<QPushButton>("Command2")->text(), QStringLiteral("清空"));
    QCOMPARE(child<QLineEdit>("Text1")->text(), QString());
    QCOMPARE(child<QLineEdit>("Text2")->text(), QString());
}

void TestAddQuestionWindow::addStoresQuestion()
{
    HintRecorder hints;
    openWindow();
    fill(QStringLiteral("王羲之被后世尊为什么？"), QStringLiteral("书圣"));
    clickAdd();
    // One success hint. The boxes are emptied and the window stays open for the next question.
    QCOMPARE(hints.messages, QStringList{QStringLiteral("添加新题目成功!")});
    QCOMPARE(child<QLineEdit>("Text1")->text(), QString());
    QCOMPARE(child<QLineEdit>("Text2")->text(), QString());
    QVERIFY(m_window && m_window->isVisible()); // ready for the next question

    fill(QStringLiteral("“诗仙”指的是谁？"), QStringLiteral("李白"));
    clickAdd();
    QCOMPARE(hints.messages.size(), 2);
    // storedQuestions lists "question|answer" in the order stored, with the seed first.
    QCOMPARE(testsupport::storedQuestions(),
        (QStringList { QStringLiteral("科举制度创立于哪个朝代？|隋朝"), QStringLiteral("王羲之被后世尊为什么？|书圣"),
            QStringLiteral("“诗仙”指的是谁？|李白") }));
}

void TestAddQuestionWindow::addTrimsBlanksAndKeepsTheRest()
{
    HintRecorder hints;
    openWindow();
    // The question ends with a full-width space and the answer starts with a tab. Both are
    // trimmed, while the quote, percent and underscore, which SQL literals and LIKE patterns treat
    // specially, are stored unchanged.
    fill(QStringLiteral(" Tom's 6%_题　"), QStringLiteral("\ta'b "));
    clickAdd();
    QCOMPARE(hints.messages, QStringList{QStringLiteral("添加新题目成功!")});
    QCOMPARE(testsupport::storedQuestions().last(), QStringLiteral("Tom's 6%_题|a'b"));
}

void TestAddQuestionWindow::lengthLimits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("length");
    // An empty hint means the paste is accepted whole.
    QTest::addColumn<QString>("hint"); // empty: the text goes in

    QTest::newRow("question of 500") << "Text1" << 500 << "";
    QTest::newRow("question of 501")
        << "Text1" << 501 << "题目最多 500 个字，超出了这个长度，这次输入没有填入。";
    QTest::newRow("answer of 500") << "Text2" << 500 << "";
    // 350000 characters of '答', at 3 bytes each in UTF-8, is 1,050,000 bytes.
    QTest::newRow("answer of a megabyte")
        << "Text2" << 350000 << "答案最多 500 个字，超出了这个长度，这次输入没有填入。";
}

void TestAddQuestionWindow::lengthLimits()
{
    QFETCH(QString, field);
    QFETCH(int, length);
    QFETCH(QString, hint);
    HintRecorder hints;
    openWindow();
    FIND_CHILD(box, QLineEdit, m_window, field);
    // Pasting puts the whole text in through a single edit, so the limit is tested against one
    // input, not against keystrokes.
    QApplication::clipboard()->setText(QString(length, u'答'));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // Never cut: the whole text or nothing.
    QCOMPARE(box->text().size(), hint.isEmpty() ? length : 0);
    QCOMPARE(hints.messages, hint.isEmpty() ? QStringList() : QStringList{hint});
}

void TestAddQuestionWindow::duplicateIsRefused_data()
{
    QTest::addColumn<QString>("question");

    QTest::newRow("the same question") << "科举制度创立于哪个朝代？";
    // Duplicates are found with blanks and punctuation ignored. The hint quotes the stored
    // question and answer, not the typed ones.
    QTest::newRow("without punctuation, with blanks") << " 科举制度 创立于哪个朝代 ";
    QTest::newRow("half-width question mark") << "科举制度创立于哪个朝代?";
}

void TestAddQuestionWindow::duplicateIsRefused()
{
    QFETCH(QString, question);
    HintRecorder hints;
    openWindow();
    fill(question, QStringLiteral("唐朝"));
    clickAdd();
    QCOMPARE(hints.messages,
             QStringList{QStringLiteral("这道题已经在题库中了：\n题目：科举制度创立于哪个朝代？\n答案：隋朝")});
    // The boxes keep their text; nothing is stored.
    QCOMPARE(child<QLineEdit>("Text1")->text(), question);
    QCOMPARE(child<QLineEdit>("Text2")->text(), QStringLiteral("唐朝"));
    // Still only the seed row.
    QCOMPARE(*db::countQuestions().value, 1);
}

void TestAddQuestionWindow::requiredFields_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("hint");

    QTest::newRow("no question") << ""
                                 << "书圣"
                                 << "请填写题目，题目不能为空。";
    QTest::newRow("no answer") << "王羲之被后世尊为什么？"
                               << ""
                               << "请填写答案，答案不能为空。";
    // With both boxes empty, only the question is asked for, because it is checked first.
    QTest::newRow("neither") << ""
                             << ""
                             << "请填写题目，题目不能为空。";
    // Blanks only count as empty after trimming, but the box keeps the blanks.
    QTest::newRow("blanks only") << "  "
                                 << "书圣"
                                 << "请填写题目，题目不能为空。";
}

void TestAddQuestionWindow::requiredFields()
{
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QFETCH(QString, hint);
    HintRecorder hints;
    openWindow();
    fill(question, answer);
    clickAdd();
    QCOMPARE(hints.messages, QStringList{hint});
    QCOMPARE(child<QLineEdit>("Text1")->text(), question);
    QCOMPARE(child<QLineEdit>("Text2")->text(), answer);
    QCOMPARE(*db::countQuestions().value, 1);
}

void TestAddQuestionWindow::clearWritesNothing()
{
    HintRecorder hints;
    openWindow();
    fill(QStringLiteral("王羲之被后世尊为什么？"), QStringLiteral("书圣"));
    // Command2 only empties the boxes: no hint and no write.
    QTest::mouseClick(child<QPushButton>("Command2"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>("Text1")->text(), QString());
    QCOMPARE(child<QLineEdit>("Text2")->text(), QString());
    QCOMPARE(hints.messages, QStringList());
    QCOMPARE(*db::countQuestions().value, 1);
}

void TestAddQuestionWindow::failedWriteKeepsBoxes()
{
    HintRecorder hints;
    openWindow();
    // The player's own database exists and can no longer be written.
    fill(QStringLiteral("“诗圣”指的是谁？"), QStringLiteral("杜甫"));
    // This first add gives the player's database its first stored question before the file is made
    // read-only. Its hint is cleared below.
    clickAdd();
    fill(QStringLiteral("王羲之被后世尊为什么？"), QStringLiteral("书圣"));
    hints.messages.clear();
    {
        // The file is read-only only inside this block and becomes writable again when `readOnly`
        // goes out of scope.
        ReadOnlyFile readOnly(m_db->playerPath());
        QVERIFY2(readOnly.isReadOnly(), "the player's database could not be made read-only");
        clickAdd();
    }
    QCOMPARE(hints.messages, QStringList{QStringLiteral("新题目没有保存：数据库文件是只读的，无法写入")});
    QCOMPARE(child<QLineEdit>("Text1")->text(), QStringLiteral("王羲之被后世尊为什么？"));
    QCOMPARE(child<QLineEdit>("Text2")->text(), QStringLiteral("书圣"));
    QCOMPARE(testsupport::storedQuestions(),
             (QStringList{QStringLiteral("科举制度创立于哪个朝代？|隋朝"), QStringLiteral("“诗圣”指的是谁？|杜甫")}));

    // Writable again: the same boxes are stored by the next press.
    clickAdd();
    QCOMPARE(hints.messages.last(), QStringLiteral("添加新题目成功!"));
    // The seed, the first add and this retry make 3.
    QCOMPARE(*db::countQuestions().value, 3);
}

void TestAddQuestionWindow::handOverFromAndBackToQuestionPage()
{
    HintRecorder hints;
    WindowController controller;
    QVERIFY(controller.start());
    QPointer<MainWindow> first = controller.mainWindow();
    first->selectPage(MainWindow::QuestionTab);
    // Command10 on the question page replaces the main window with an AddQuestionWindow.
    QTest::mouseClick(testsupport::child<QPushButton>(first, "Command10"), Qt::LeftButton);

    m_window = qobject_cast<AddQuestionWindow *>(controller.replacingWindow());
    QVERIFY(m_window);
    QVERIFY(m_window->isVisible());
    QTRY_VERIFY(!first); // the main window is unloaded meanwhile

    fill(QStringLiteral("王羲之被后世尊为什么？"), QStringLiteral("书圣"));
    clickAdd();
    QCOMPARE(hints.messages, QStringList{QStringLiteral("添加新题目成功!")});
    m_window->close();
    // Closing destroys the window, and the controller then provides a new main window.
    QTRY_VERIFY(!m_window);

    MainWindow *second = controller.mainWindow();
    QVERIFY(second);
    // The record count is 2: the seed plus the question just added.
    QCOMPARE(testsupport::child<QGroupBox>(second, "Frame6")->title(), QStringLiteral("问题区   <<< 共有  2  条记录 >>>"));
    typeText(testsupport::child<QLineEdit>(second, "Text11"), QStringLiteral("王羲之"));
    QVERIFY(testsupport::waitForSearch(second));
    const QAbstractItemModel *model = testsupport::child<QTreeView>(second, "ListView1")->model();
    QCOMPARE(model->rowCount(), 1);
    // Column 2 of the search result holds the answer.
    QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("书圣"));
}

QTEST_MAIN(TestAddQuestionWindow)
#include "TestAddQuestionWindow.moc"
