/*
 * Drives the exam window through Qt Test, with key clicks, typing, clipboard text and mouse
 * clicks, and checks the results in controls found by object name. The settings file is pointed at
 * a temporary directory and the bank copy is put in use once for the whole run. The settings file
 * is removed before each test, so geometry, opacity and framed area never carry over, and whatever
 * window is left is deleted after it. A window that closes itself deletes itself, so the QPointer
 * goes null and tests wait on that.
 */
#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/WindowController.h"
#include "base/Settings.h"
#include "exam/AreaPicker.h"
#include "exam/ExamWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

using testsupport::TempDatabase;
using testsupport::child;

// 小窗答题 as a player uses it, on a copy of the shipped bank.
class TestExamWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlsAndTabOrder();
    void typingShowsTheBestAnswer();
    void placeSizeAndOpacityRemembered();
    void clipboardWatch();
    void escapeCloses();
    void captureFailureIsExplained();
    void areaPicker();
    void openedFromTheMainWindow();

private:
    exam::ExamWindow *open();
    template <typename T>
    T *control(const char *name)
    {
        // Looks the control up by object name under the current window; callers check the result
        // with QVERIFY2 naming the control, so a missing one fails with its name.
        return child<T>(m_window.data(), QString::fromLatin1(name));
    }
    QString text(const char *name)
    {
        const QLabel *label = control<QLabel>(name);
        // A missing label gives "(no Name)" rather than a crash, so a failed QCOMPARE shows which
        // control was absent.
        return label ? label->text() : QStringLiteral("(no %1)").arg(QString::fromLatin1(name));
    }

    // Lives as long as the test object, so the settings path set once stays valid for every test.
    QTemporaryDir m_settingsDir;
    std::unique_ptr<TempDatabase> m_bank;
    // Becomes null when the window is destroyed, which is what QTRY_VERIFY(!m_window) waits for
    // after a close.
    QPointer<exam::ExamWindow> m_window;
};

void TestExamWindow::initTestCase()
{
    // Settings are redirected before any window reads them, so no test touches a real settings
    // file.
    base::setSettingsFile(m_settingsDir.filePath(QStringLiteral("toolbox.ini")));
    m_bank = TempDatabase::copyOfGameDatabase();
    m_bank->use();
}

void TestExamWindow::init()
{
    // Without this, the geometry and opacity saved by placeSizeAndOpacityRemembered, or an area
    // written in captureFailureIsExplained, would leak into later tests.
    QFile::remove(base::settingsFile());
}

void TestExamWindow::cleanup()
{
    // If the window already closed and deleted itself, the QPointer is null and this delete does
    // nothing.
    delete m_window;
}

exam::ExamWindow *TestExamWindow::open()
{
    m_window = new exam::ExamWindow;
    m_window->show();
    // Returns null when the window is never exposed; callers wrap open() in QVERIFY and stop
    // there.
    if (!QTest::qWaitForWindowExposed(m_window))
        return nullptr;
    return m_window;
}

void TestExamWindow::controlsAndTabOrder()
{
    QVERIFY(open());
    QCOMPARE(m_window->objectName(), QStringLiteral("ExamWindow"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("小窗答题"));
    QVERIFY(m_window->windowFlags() & Qt::WindowStaysOnTopHint);
    // Lists the focusable controls in their expected tab order; ExamSearch must hold focus on
    // opening, and four Tab presses must visit the rest in turn.
    const char *order[] = {"ExamSearch", "ExamClipboard", "ExamChooseArea", "ExamRecognise", "ExamOpacity"};
    for (const char *name : order)
        QVERIFY2(control<QWidget>(name), name);
    for (const char *name : {"ExamAnswer", "ExamQuestion", "ExamCandidate_1", "ExamCandidate_2", "ExamStatus"})
        QVERIFY2(control<QLabel>(name), name);
    QCOMPARE(testsupport::focusName(QApplication::focusWidget()), QStringLiteral("ExamSearch"));
    // Starts at 1 because index 0 is checked as the initial focus just above.
    for (size_t i = 1; i < std::size(order); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(testsupport::focusName(QApplication::focusWidget()), QString::fromLatin1(order[i]));
    }
    QCOMPARE(control<QPushButton>("ExamChooseArea")->text(), QStringLiteral("框选题目区域(&A)"));
    QCOMPARE(control<QPushButton>("ExamRecognise")->text(), QStringLiteral("识别 F8"));
}

void TestExamWindow::typingShowsTheBestAnswer()
{
    QVERIFY(open());
    auto *search = control<QLineEdit>("ExamSearch");
    QVERIFY2(search, "ExamSearch");
    // A phrase inside one stored question shows that question and its answer.
    testsupport::typeText(search, QStringLiteral("殿试第二名"));
    QTRY_COMPARE(text("ExamAnswer"), QStringLiteral("榜眼"));
    QCOMPARE(text("ExamQuestion"), QStringLiteral("科举殿试第二名称为什么？"));
    // The next are near: 第一名 and 第三名 share 殿试 and 试第, half of the
    // text's four pairs, and tie; stored order puts 第一名 first.
    QCOMPARE(text("ExamCandidate_1"), QStringLiteral("科举殿试第一名称为什么？　→　状元（相似）"));

    // 殿试 is in five shipped questions: the first three in stored order.
    search->clear();
    // When several stored questions contain the text, the first in stored order becomes the answer
    // and the next two fill the candidates without the similarity mark.
    testsupport::typeText(search, QStringLiteral("殿试"));
    QTRY_COMPARE(text("ExamCandidate_1"), QStringLiteral("科举殿试第二名称为什么？　→　榜眼"));
    QCOMPARE(text("ExamAnswer"), QStringLiteral("状元"));
    QCOMPARE(text("ExamCandidate_2"), QStringLiteral("科举殿试第三名称为什么？　→　探花"));

    testsupport::typeText(search, QStringLiteral("没有这样的题"));
    // Nothing matches, so the answer reads as not found and the candidates are emptied.
    QTRY_COMPARE(text("ExamAnswer"), QStringLiteral("没有找到"));
    QCOMPARE(text("ExamCandidate_1"), QString());
}

void TestExamWindow::placeSizeAndOpacityRemembered()
{
    QVERIFY(open());
    // Set explicitly so the reopened window can be compared with exactly these numbers.
    const QRect place(120, 90, 410, 330);
    m_window->setGeometry(place);
    auto *opacity = control<QSlider>("ExamOpacity");
    QVERIFY2(opacity, "ExamOpacity");
    QCOMPARE(opacity->value(), 100);
    opacity->setValue(65);
    // The window keeps its opacity in 256 steps.
    QCOMPARE(qRound(m_window->windowOpacity() * 100), 65);
    m_window->close();
    // The window must delete itself on close and have saved its place and opacity by then for the
    // second open to restore them.
    QTRY_VERIFY(!m_window);

    QVERIFY(open());
    QCOMPARE(m_window->geometry(), place);
    QCOMPARE(control<QSlider>("ExamOpacity")->value(), 65);
    QCOMPARE(qRound(m_window->windowOpacity() * 100), 65);
}

void TestExamWindow::clipboardWatch()
{
    QVERIFY(open());
    auto *watch = control<QCheckBox>("ExamClipboard");
    QVERIFY2(watch, "ExamClipboard");
    QVERIFY2(!watch->isChecked(), "clipboard watched from the start");
    QClipboard *clipboard = QGuiApplication::clipboard();

    clipboard->setText(QStringLiteral("科举殿试第三名称为什么？"));
    // A fixed wait gives the window time to react; the check passes only if it ignored the copy.
    QTest::qWait(300);
    QCOMPARE(text("ExamAnswer"), QString());

    // Checking the box must make later copies fill the search field and show their answer.
    watch->setChecked(true);
    clipboard->setText(QStringLiteral("科举殿试第三名称为什么？"));
    QTRY_COMPARE(text("ExamAnswer"), QStringLiteral("探花"));
    QCOMPARE(control<QLineEdit>("ExamSearch")->text(), QStringLiteral("科举殿试第三名称为什么？"));
    // Text without Chinese (a password, a link) is left alone.
    clipboard->setText(QStringLiteral("https://example.com/"));
    QTest::qWait(300);
    QCOMPARE(control<QLineEdit>("ExamSearch")->text(), QStringLiteral("科举殿试第三名称为什么？"));

    watch->setChecked(false);
    clipboard->setText(QStringLiteral("科举殿试第一名称为什么？"));
    QTest::qWait(300);
    // With watching off again, the answer stays at the earlier 探花 instead of switching to 状元.
    QCOMPARE(text("ExamAnswer"), QStringLiteral("探花"));
}

void TestExamWindow::escapeCloses()
{
    QVERIFY(open());
    // Esc reaches the focused search field, and the window must still close and delete itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!m_window);
}

void TestExamWindow::captureFailureIsExplained()
{
    // No area framed yet: 识别 asks for one.
    QVERIFY(open());
    auto *recognise = control<QPushButton>("ExamRecognise");
    QVERIFY2(recognise, "ExamRecognise");
    QTest::mouseClick(recognise, Qt::LeftButton);
    // Compared at once: the click must set this status before returning.
    QCOMPARE(text("ExamStatus"), QStringLiteral("请先框选题目区域"));

    // The offscreen platform has no screen to take: framing says so, with
    // what to do instead, and the window comes back.
    const QString cannot = QStringLiteral("无法截取屏幕（offscreen 平台没有屏幕），无法识别题目："
                                          "请复制题目文字，并打开「监视剪贴板」");
    QTest::mouseClick(control<QPushButton>("ExamChooseArea"), Qt::LeftButton);
    // Polled, because the message may arrive after the click returns.
    QTRY_COMPARE(text("ExamStatus"), cannot);
    QVERIFY(m_window->isVisible());

    // An area remembered from before fails the same way, and one the screen
    // no longer holds is framed anew.
    const struct
    {
        const char *area;
        QString status;
    } remembered[] = {{"10,10,200,40", cannot}, {"5000,5000,200,40", QStringLiteral("请重新框选题目区域")}};
    for (const auto &r : remembered) {
        // Closed and awaited first so the next open reads the newly written area.
        m_window->close();
        QTRY_VERIFY(!m_window);
        base::writeSetting(QStringLiteral("exam/area"), QString::fromLatin1(r.area));
        QVERIFY(open());
        // F8 on the focused widget must start recognition just as the button does.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        QVERIFY2(text("ExamStatus").endsWith(r.status), qPrintable(text("ExamStatus")));
    }
}

void TestExamWindow::areaPicker()
{
    QImage screen(400, 300, QImage::Format_RGB32);
    screen.fill(Qt::darkBlue);
    QPointer<exam::AreaPicker> picker = new exam::AreaPicker(screen);
    QSignalSpy chosen(picker.data(), &exam::AreaPicker::chosen);
    picker->setGeometry(0, 0, 400, 300);
    picker->show();
    QVERIFY(QTest::qWaitForWindowExposed(picker));
    // Dragging from (220,150) to (100,110) gives a normalised rectangle with both corners
    // included: width 220−100+1 = 121, height 150−110+1 = 41.
    QTest::mousePress(picker, Qt::LeftButton, {}, QPoint(220, 150));
    QTest::mouseMove(picker, QPoint(100, 110));
    QTest::mouseRelease(picker, Qt::LeftButton, {}, QPoint(100, 110));
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().toRect(), QRect(100, 110, 121, 41));
    // After choosing, the picker must delete itself.
    QTRY_VERIFY(!picker);

    // Esc and a click without dragging choose nothing.
    for (const bool escape : {true, false}) {
        picker = new exam::AreaPicker(screen);
        QSignalSpy cancelled(picker.data(), &exam::AreaPicker::cancelled);
        picker->show();
        QVERIFY(QTest::qWaitForWindowExposed(picker));
        if (escape)
            QTest::keyClick(picker, Qt::Key_Escape);
        else
            QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(cancelled.size(), 1);
        QTRY_VERIFY(!picker);
    }
}

void TestExamWindow::openedFromTheMainWindow()
{
    WindowController controller;
    QVERIFY(controller.start());
    MainWindow *main = controller.mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    auto *item = child<QAction>(main, QStringLiteral("M小窗答题"));
    QCOMPARE(item->text(), QStringLiteral("小窗答题"));
    QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
    // Ctrl+E on the main window opens the exam window without closing the main one.
    QTest::keyClick(main, Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY(controller.examWindow() && controller.examWindow()->isVisible());
    QCOMPARE(controller.examWindow()->objectName(), QStringLiteral("ExamWindow"));
    QVERIFY2(main->isVisible(), "the main window closed");
    // Once only: the item shows the same window again.
    QWidget *first = controller.examWindow();
    // Triggering again must give back the same widget, so the controller keeps a single exam
    // window.
    item->trigger();
    QCOMPARE(controller.examWindow(), first);
}

QTEST_MAIN(TestExamWindow)
#include "TestExamWindow.moc"
