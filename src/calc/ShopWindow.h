#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class WordsLabel;

// 商会系统: what new shop counters cost and what running counters cost per
// day, from the server's commerce index. It replaces the main window while
// it is open.
class ShopWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ShopWindow(QWidget *parent = nullptr);

private:
    void computeOpening(); // Command1
    void clearOpening();   // Command2
    void computeRunning(); // Command3
    void clearRunning();   // Command4

    WordsLabel *m_label12;
    QLineEdit *m_text10;

    QGroupBox *m_frame1;
    WordsLabel *m_label1;
    QLineEdit *m_text1;
    QLabel *m_label2;
    QLineEdit *m_text2;
    QLabel *m_label3;
    QPushButton *m_command1;
    QPushButton *m_command2;

    QGroupBox *m_frame2;
    WordsLabel *m_label4;
    QLineEdit *m_text3;
    WordsLabel *m_label5;
    QLineEdit *m_text4;
    WordsLabel *m_label6;
    QLineEdit *m_text5;
    QLabel *m_label7;
    QLineEdit *m_text6;
    QLabel *m_label8;
    QLineEdit *m_text7;
    QLabel *m_label9;
    QLineEdit *m_text8;
    QLabel *m_label10;
    QLineEdit *m_text9;
    QLabel *m_label11;
    QPushButton *m_command3;
    QPushButton *m_command4;
};
