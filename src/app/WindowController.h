#pragma once

#include "app/MainWindow.h"

#include <QObject>
#include <QWidget>

// Owns which top-level window is shown. The main window is the hub; a
// replacing window (add-question, shop, meridian, simulator) takes its place
// and, when it closes, a fresh main window comes back on the page it asks
// for. When the last window goes, finished() is raised.
class WindowController : public QObject
{
    Q_OBJECT

public:
    explicit WindowController(QObject *parent = nullptr);
    ~WindowController() override;

    // Shows the first main window. When the game database cannot be used the
    // player is told why and false is returned; no window is left open.
    bool start();

    MainWindow *mainWindow() const { return m_main; }
    QWidget *replacingWindow() const { return m_replacing; }

    // replacing is shown, the main window closes; when replacing closes, a
    // fresh main window is shown on returnPage. Takes ownership of replacing.
    void handOver(QWidget *replacing, int returnPage);

    // Shows the exam window (小窗答题), making it when there is none. It
    // stays open beside whichever window is shown, until closed or the
    // toolbox ends.
    void openExamWindow();
    QWidget *examWindow() const { return m_exam; }

signals:
    // No window is left: the toolbox ends with this exit code.
    void finished(int exitCode);

private:
    bool showMain(int page);
    void mainWindowGone();

    // Plain pointers, cleared by the windows' destroyed signals: a QPointer
    // would be read while the window is half destroyed.
    MainWindow *m_main = nullptr;
    QWidget *m_replacing = nullptr;
    QWidget *m_exam = nullptr;
};
