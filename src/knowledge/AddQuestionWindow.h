#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// 添加新题目: stores a question the bank does not hold yet. It replaces the
// main window while open; closing it brings the main window back on the
// question page.
class AddQuestionWindow : public QWidget
{
    Q_OBJECT

public:
    explicit AddQuestionWindow(QWidget *parent = nullptr);

private:
    void onCommand1Clicked(); // 添加
    void onCommand2Clicked(); // 清空

    QGroupBox *m_frame1;
    QLabel *m_label1;
    QLineEdit *m_text1;
    QLabel *m_label2;
    QLineEdit *m_text2;
    QLabel *m_label3;
    QLabel *m_label4;
    QPushButton *m_command1;
    QPushButton *m_command2;
};
