#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class WordsLabel;

// 宝石合成: how many gems of levels 1 to 3 pass through the synthesis of one
// gem of a chosen level, and what its level-1 gems cost. Modal.
class GemWindow : public QDialog
{
    Q_OBJECT

public:
    explicit GemWindow(QWidget *parent = nullptr);

private:
    void compute(); // Command1
    void clear();   // Command2

    QGroupBox *m_frame1;
    WordsLabel *m_label1;
    QLineEdit *m_text1; // target level
    QLineEdit *m_text2; // price of a level-1 gem, in 万
    QLabel *m_label2;
    QLineEdit *m_text3;
    QLabel *m_label3;
    QLineEdit *m_text4;
    QLabel *m_label4;
    QLineEdit *m_text5;
    QLabel *m_label5;
    QLineEdit *m_text6;
    QPushButton *m_command1;
    QPushButton *m_command2;
};
