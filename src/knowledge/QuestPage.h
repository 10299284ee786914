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

    // Start-up step: the collection tabs on their first page.
    void resetCollection();
    // Page set-up when this page becomes current, and on each change of
    // collection: load the titles of the collection the tabs show, so that
    // the list and the tabs always agree.
    void loadTitles();
    // Where the keyboard starts on this page: the titles.
    QWidget *firstInput() const;

private:
    // The walkthrough of the title chosen in the list.
    void showSelectedQuest();
    // The collection of a tab page; none outside pages 0 to 2.
    static std::optional<db::QuestBook> bookOf(int page);

    QTabBar *m_collectionTabs;
    QListWidget *m_titleList;
    QPlainTextEdit *m_questText;
};
