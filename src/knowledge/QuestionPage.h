#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTreeView;
class QuestionListModel;

// Page "综合查询" of the main window: the exam question bank.
class QuestionPage : public QWidget
{
    Q_OBJECT

public:
    explicit QuestionPage(QWidget *parent = nullptr);

    // Start-up step: the list's three columns, rows not editable.
    void setUpColumns();
    // Page set-up: the number of questions in the caption of Frame6.
    void showCount();

    // 文件 menu: the player's own questions to a CSV file and back.
    void importQuestions();
    void exportQuestions();

signals:
    void addQuestionRequested(); // 添加题目

private:
    void onText11Changed(const QString &text); // live search
    void onListView1Clicked(const QModelIndex &index); // show one question
    void onCommand8Clicked(); // 清空
    void onCommand9Clicked(); // 百度

    QGroupBox *m_frame5;
    QLineEdit *m_text11;
    QPushButton *m_command8;
    QPushButton *m_command9;
    QPushButton *m_command10;
    QGroupBox *m_frame6;
    QTreeView *m_listView1;
    QuestionListModel *m_model;
    QGroupBox *m_frame7;
    QLabel *m_label9;
    QLabel *m_label10;
    // The question shown in Frame7.
    qint64 m_selectedId = 0;
    // A failing search has been reported; no box again until one succeeds.
    bool m_searchFailureShown = false;
};
