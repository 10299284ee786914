#include "app/WindowController.h"

#include "app/MainWindow.h"
#include "calc/LevelBounds.h"
#include "db/Statements.h"
#include "exam/ExamWindow.h"
#include "ui/MessageHint.h"

#include <QtDebug>

WindowController::WindowController(QObject *parent)
    : QObject(parent)
{
}

WindowController::~WindowController()
{
    for (QObject *window :
         {static_cast<QObject *>(m_exam), static_cast<QObject *>(m_replacing), static_cast<QObject *>(m_main)}) {
        if (window) {
            window->disconnect(this);
            delete window;
        }
    }
}

bool WindowController::start()
{
    if (!showMain(MainWindow::CharacterTab))
        return false;
    // Questions another program wrote into the player's file get their
    // pinyin now; until then only exact search finds them, so a failure
    // here (a read-only file) costs no more than that.
    if (const auto spelled = db::spellPlayerQuestions(); !spelled.ok())
        qWarning("%s", qUtf8Printable(QStringLiteral("无法为自己添加的题目生成拼音：") + spelled.error));
    return true;
}

bool WindowController::showMain(int page)
{
    const calc::StartupCheck check = calc::loadLevelBounds();
    if (!check.bounds) {
        ui::showHint(nullptr, check.error);
        return false;
    }
    auto *main = new MainWindow(*check.bounds);
    m_main = main;
    connect(main, &MainWindow::replacingWindowOpened, this, &WindowController::handOver);
    connect(main, &MainWindow::examWindowRequested, this, &WindowController::openExamWindow);
    connect(main, &QObject::destroyed, this, [this, main] {
        if (m_main == main)
            m_main = nullptr;
        mainWindowGone();
    });
    main->show();
    main->selectPage(page);
    // The keyboard goes to the new window, not to whatever the desktop picks.
    main->activateWindow();
    return true;
}

void WindowController::mainWindowGone()
{
    // Closed for a hand-over: the replacing window carries on.
    if (m_replacing || m_main)
        return;
    emit finished(0);
}

void WindowController::handOver(QWidget *replacing, int returnPage)
{
    replacing->setAttribute(Qt::WA_DeleteOnClose);
    m_replacing = replacing;
    connect(replacing, &QObject::destroyed, this, [this, replacing, returnPage] {
        if (m_replacing == replacing)
            m_replacing = nullptr;
        if (!showMain(returnPage))
            emit finished(1);
    });
    replacing->show();
    replacing->activateWindow();
    if (MainWindow *old = m_main) {
        m_main = nullptr;
        old->close();
    }
}

void WindowController::openExamWindow()
{
    if (!m_exam) {
        auto *exam = new exam::ExamWindow;
        m_exam = exam;
        connect(exam, &QObject::destroyed, this, [this, exam] {
            if (m_exam == exam)
                m_exam = nullptr;
        });
    }
    m_exam->show();
    m_exam->raise();
    m_exam->activateWindow();
}
