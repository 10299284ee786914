#pragma once

#include "calc/LevelBounds.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class WordsLabel;

// Page "技能" of the main window: the meridian calculator, the life-skill
// calculator and the buttons that open the other calculators and
// reference windows.
class SkillPage : public QWidget
{
    Q_OBJECT

public:
    SkillPage(const calc::LevelBounds &bounds, QWidget *parent = nullptr);

    // Page set-up, on every page switch: empty the four picker lists and
    // show "1", "0", "0", "1".
    void resetPickers();
    // Page set-up when this page becomes current: refill the pickers from
    // JN and SHJN.
    void fillPickers();

signals:
    void busyChanged(bool busy);
    // Buttons that open other windows; the main window handles them.
    void meridianWindowRequested(); // 综合计算
    void shopWindowRequested();     // 商 会 系 统
    void gemWindowRequested();      // 宝石合成
    void wushuangWindowRequested(); // 无双技能
    void scenicWindowRequested();   // 名胜坐标
    void formationWindowRequested();// 阵法介绍
    void forgingWindowRequested();  // 装备打造属性

private:
    void onCommand7Clicked();  // meridian cost
    void onCommand6Clicked();  // clear the meridian calculator
    void onOption1Toggled(bool checked);
    void onOption2Toggled(bool checked);
    void onCommand12Clicked(); // life-skill cost
    void onCommand13Clicked(); // clear the life-skill results

    calc::LevelBounds m_bounds;

    QGroupBox *m_frame4;
    WordsLabel *m_label8;
    QComboBox *m_combo6;
    QComboBox *m_combo5;
    QLineEdit *m_text10;
    QLabel *m_label7;
    QLineEdit *m_text9;
    QPushButton *m_command7;
    QPushButton *m_command6;
    QPushButton *m_command5;

    QGroupBox *m_frame8;

    QGroupBox *m_frame9;
    QRadioButton *m_option1;
    QRadioButton *m_option2;
    WordsLabel *m_label11;
    QComboBox *m_combo7;
    QComboBox *m_combo8;
    QLabel *m_label12;
    QLineEdit *m_text8;
    QLabel *m_label13;
    QLineEdit *m_text12;
    QLabel *m_label14;
    QLineEdit *m_text13;
    QPushButton *m_command12;
    QPushButton *m_command13;

    QLabel *m_image2;
};
