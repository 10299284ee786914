#pragma once

#include <QWidget>

class QListWidget;
class QPlainTextEdit;
class QTabBar;

// Page "任务攻略" of the main window: story, hidden-quest and quest-guide
// texts.
class QuestPage : public QWidget
{
    Q_OBJECT

public:
    explicit QuestPage(QWidget *parent = nullptr);

    // Start-up step: SSTab2 on its first page.
    void resetCollection();
    // Page set-up when this page becomes current: load the titles.
    void loadTitles();

private:
    QTabBar *m_ssTab2;
    QWidget *m_picture4;
    QListWidget *m_list1;
    QPlainTextEdit *m_text14;
};
