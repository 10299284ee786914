#pragma once

#include <QWidget>

class QLineEdit;

// 添加新题目: stores a question the bank does not hold yet. It replaces the
// main window while open; closing it brings the main window back on the
// question page.
class AddQuestionWindow : public QWidget
{
    Q_OBJECT

public:
    explicit AddQuestionWindow(QWidget *parent = nullptr);

private:
    // 添加: stores the question unless it is incomplete or already in the bank.
    void addQuestion();
    // 清空, and after a question is stored.
    void clearBoxes();

    QLineEdit *m_questionBox;
    QLineEdit *m_answerBox;
};
