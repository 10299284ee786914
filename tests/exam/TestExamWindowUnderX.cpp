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
    base::writeSetting(QStringLiteral("exam/area"), QStringLiteral("%1,%2,%3,%4")
                                                        .arg(area.x())
                                                        .arg(area.y())
                                                        .arg(area.width())
                                                        .arg(area.height()));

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

QTEST_MAIN(TestExamWindowUnderX)
#include "TestExamWindowUnderX.moc"
