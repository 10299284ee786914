#pragma once

#include "db/Statements.h"

#include <QWidget>

#include <optional>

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
    // Page set-up when this page becomes current: load the titles of the
    // collection SSTab2 shows, so that the list and SSTab2 always agree.
    void loadTitles();

private:
    void onSsTab2Click(int index);
    void onList1Click();
    // The collection of an SSTab2 page; none outside pages 0 to 2.
    static std::optional<db::QuestBook> bookOf(int page);

    QTabBar *m_ssTab2;
    QWidget *m_picture4;
    QListWidget *m_list1;
    QPlainTextEdit *m_text14;
};
