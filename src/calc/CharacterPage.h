#pragma once

#include "calc/LevelBounds.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class WordsLabel;

// Page "人物" of the main window: level to experience, experience to level
// and the money cap.
class CharacterPage : public QWidget
{
    Q_OBJECT

public:
    CharacterPage(const calc::LevelBounds &bounds, QWidget *parent = nullptr);

    // Start-up step: fill the character-level pickers from DJ.
    void fillLevelPickers();

signals:
    // A calculation starts or ends: the main window shows or hides picLOAD.
    void busyChanged(bool busy);

private:
    void onCommand1Clicked(); // level to experience
    void onCommand2Clicked(); // clear frame 1
    void onCommand3Clicked(); // experience to level
    void onCommand4Clicked(); // clear frame 2
    void onText2Changed(const QString &text);
    void onCombo4TextChanged(const QString &text);
    void onCombo4Activated(int index);
    void showMoneyCap(const QString &levelText, bool typed);

    calc::LevelBounds m_bounds;
    bool m_fillingPickers = false;
    int m_combo4Index = -1; // the list item current at Combo4's last change

    QGroupBox *m_frame1;
    WordsLabel *m_label1;
    QComboBox *m_combo1;
    QComboBox *m_combo2;
    QLineEdit *m_text1;
    QPushButton *m_command1;
    QPushButton *m_command2;

    QGroupBox *m_frame2;
    WordsLabel *m_label2;
    QLineEdit *m_text2;
    QComboBox *m_combo3;
    QPushButton *m_command3;
    QPushButton *m_command4;
    WordsLabel *m_label3;
    QLineEdit *m_text3;
    QLineEdit *m_text4;
    WordsLabel *m_label6;
    QLineEdit *m_text5;
    QLineEdit *m_text6;

    QGroupBox *m_frame3;
    WordsLabel *m_label4;
    QComboBox *m_combo4;
    QLineEdit *m_text7;
    QLabel *m_image1;
};
