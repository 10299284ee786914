#pragma once

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QTreeView;
class QuestionListModel;

namespace db {
class QuestionRows;
}
namespace knowledge {
class QuestionSearch;
}

// Page "综合查询" of the main window: the exam question bank.
class QuestionPage : public QWidget
{
    Q_OBJECT

public:
    explicit QuestionPage(QWidget *parent = nullptr);

    // Start-up step: the list's three columns, rows not editable.
    void setUpColumns();
    // Page set-up: the number of questions in the caption of the question
    // area, and the categories of the bank in the category filter.
    void showCount();
    // The keyboard goes to the search box, its text selected for retyping.
    void focusSearchBox();
    QWidget *searchBox() const;

    // 文件 menu: the player's own questions to a CSV file and back.
    void importQuestions();
    void exportQuestions();

    // A search is under way: its rows or its count have not arrived yet.
    bool isSearching() const;

signals:
    void addQuestionRequested(); // 添加题目
    // How many questions the last search found (all of them, not only the
    // rows listed so far).
    void matchesCounted(qint64 count);
    // A passing notice for the status bar.
    void notice(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Runs on every change of the search box, typed or written by the program.
    void onSearchTextChanged(const QString &text);
    // The current search again, within the category now chosen.
    void onCategoryChanged();
    // 全部 and then the categories the bank holds.
    void fillCategoryFilter();
    // The category the list is limited to; empty for 全部.
    QString chosenCategory() const;
    void showFoundRows(const db::QuestionRows &rows, bool first, bool atEnd, const QString &error, bool busy);
    void readMoreIfNearEnd();
    // The question of a row of the list, and its answer, in the answer area.
    void showQuestionAt(const QModelIndex &index);
    // 清空: the emptied search box lists the whole bank.
    void clearSearch();
    // 百度: the search box's text in the web search named in the settings.
    void searchTheWeb();

    QLineEdit *m_searchBox;
    QComboBox *m_categoryFilter;
    bool m_fillingCategories = false;
    // 问题区: its caption carries the number of questions.
    QGroupBox *m_questionArea;
    QTreeView *m_questionList;
    QuestionListModel *m_model;
    knowledge::QuestionSearch *m_search;
    QLabel *m_shownQuestion;
    QLabel *m_shownAnswer;
    // A failing search has been reported; no box again until one succeeds.
    bool m_searchFailureShown = false;
};
