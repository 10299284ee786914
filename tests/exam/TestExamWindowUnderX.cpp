#include "QuestionPicture.h"
#include "TestSupport.h"

#include "base/Settings.h"
#include "exam/ExamWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// Reading the question off a real screen: an X server (xvfb-run) shows a
// question drawn as the game draws it, and F8 pressed through the X server
// with xdotool, while another window has the keyboard, makes the exam window
// take that area of the screen, read it and show the answer. Needs Xvfb,
// xdotool, the Tesseract model and a Chinese font.
class TestExamWindowUnderX : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void globalKeyReadsTheFramedArea();
    void keyHeldByAnotherProgram();

private:
    QTemporaryDir m_settingsDir;
    std::unique_ptr<testsupport::TempDatabase> m_bank;
};

void TestExamWindowUnderX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QFAIL("needs an X server: run under xvfb-run (Debian package xvfb) with QT_QPA_PLATFORM=xcb");
    QString problem;
    if (testsupport::questionFont(&problem).isEmpty())
        QFAIL(qPrintable(problem));
    base::setSettingsFile(m_settingsDir.filePath(QStringLiteral("toolbox.ini")));
    m_bank = testsupport::TempDatabase::copyOfGameDatabase();
    m_bank->use();
}

void TestExamWindowUnderX::globalKeyReadsTheFramedArea()
{
    // The game's exam panel: a question on a dark ground at a known place.
    const QImage question = testsupport::drawQuestion(QStringLiteral("科举殿试第一名称为什么？"), 1);
    QLabel game;
    game.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    game.setPixmap(QPixmap::fromImage(question));
    game.setGeometry(QRect(QPoint(60, 500), question.size()));
    game.show();
    QVERIFY(QTest::qWaitForWindowExposed(&game));
    const QRect area = game.geometry();
    base::writeSetting(QStringLiteral("exam/area"),
                       QStringLiteral("%1,%2,%3,%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()));

    auto *window = new exam::ExamWindow;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *status = window->findChild<QLabel *>(QStringLiteral("ExamStatus"));
    auto *answer = window->findChild<QLabel *>(QStringLiteral("ExamAnswer"));
    QVERIFY2(status && answer, "ExamStatus, ExamAnswer");
    QCOMPARE(status->text(), QStringLiteral("F8 在任何窗口中都可识别框选区域"));

    // The keyboard is with the game's window, not the toolbox's.
    game.activateWindow();
    QTRY_VERIFY(game.isActiveWindow());
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("F8")});
    QVERIFY2(xdotool.waitForFinished(20000) && xdotool.exitCode() == 0,
             "needs xdotool (Debian package xdotool) to press keys through the X server");
    QTRY_COMPARE_WITH_TIMEOUT(answer->text(), QStringLiteral("状元"), 20000);
    QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("ExamSearch"))->text(),
             QStringLiteral("科举殿试第一名称为什么？"));
    delete window;
}

void TestExamWindowUnderX::keyHeldByAnotherProgram()
{
    // Another X client takes F8 (and F8 with Num Lock) first.
    xcb_connection_t *other = xcb_connect(nullptr, nullptr);
    QVERIFY2(!xcb_connection_has_error(other), "cannot reach the X server");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
    xcb_get_keyboard_mapping_reply_t *mapping = xcb_get_keyboard_mapping_reply(
        other,
        xcb_get_keyboard_mapping(other, xcb_get_setup(other)->min_keycode,
                                 quint8(xcb_get_setup(other)->max_keycode - xcb_get_setup(other)->min_keycode + 1)),
        nullptr);
    QVERIFY(mapping);
    const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
    quint8 f8 = 0;
    for (int i = 0; i < xcb_get_keyboard_mapping_keysyms_length(mapping) && !f8; ++i) {
        if (keysyms[i] == 0xFFC5) // XK_F8
            f8 = quint8(xcb_get_setup(other)->min_keycode + i / mapping->keysyms_per_keycode);
    }
    std::free(mapping);
    QVERIFY2(f8, "no F8 on the X server's keyboard");
    xcb_generic_error_t *error = xcb_request_check(
        other, xcb_grab_key_checked(other, 1, root, 0, f8, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    QVERIFY2(!error, "the other client could not take F8");

    {
        exam::ExamWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *status = window.findChild<QLabel *>(QStringLiteral("ExamStatus"));
        QVERIFY2(status, "ExamStatus");
        QCOMPARE(status->text(), QStringLiteral("F8 已被其他程序占用：全局热键不可用，F8 仅在工具箱窗口有焦点时识别"));
    }
    xcb_disconnect(other);
}

QTEST_MAIN(TestExamWindowUnderX)
#include "TestExamWindowUnderX.moc"
