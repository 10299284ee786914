#pragma once

#include "calc/LevelBounds.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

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
    // Where the keyboard starts on this page.
    QWidget *firstInput() const;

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
    void onComputeMeridianClicked();
    void onClearMeridianClicked();
    void onLearnInGuildToggled(bool checked);
    void onLearnFromNpcToggled(bool checked);
    void onComputeLifeSkillClicked();
    void onClearLifeSkillClicked();

    calc::LevelBounds m_bounds;

    // Meridian (acupoint) training.
    QComboBox *m_meridianFromLevel;
    QComboBox *m_meridianToLevel;
    QLineEdit *m_meridianExperience;
    QLineEdit *m_meridianMoney;

    // Life skills.
    QRadioButton *m_learnFromNpc;
    QComboBox *m_lifeSkillFromLevel;
    QComboBox *m_lifeSkillToLevel;
    QLineEdit *m_lifeSkillExperience;
    QLineEdit *m_lifeSkillMoney;
    QLabel *m_contributionOrPopularityCaption;
    QLineEdit *m_contributionOrPopularity;
};
