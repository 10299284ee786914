#pragma once

#include "calc/LevelBounds.h"

#include <QWidget>

class QComboBox;
class QLineEdit;

// Page "人物" of the main window: level to experience, experience to level
// and the money cap.
class CharacterPage : public QWidget
{
    Q_OBJECT

public:
    CharacterPage(const calc::LevelBounds &bounds, QWidget *parent = nullptr);

    // Start-up step: fill the character-level pickers from DJ.
    void fillLevelPickers();
    // Where the keyboard starts on this page.
    QWidget *firstInput() const;

signals:
    // A calculation starts or ends: the main window shows or hides picLOAD.
    void busyChanged(bool busy);

private:
    void onComputeExperienceClicked();
    void onClearExperienceClicked();
    void onComputeLevelClicked();
    void onClearLevelClicked();
    void onCurrentExperienceChanged(const QString &text);
    void onMoneyCapLevelTextChanged(const QString &text);
    void onMoneyCapLevelActivated(int index);
    void showMoneyCap(const QString &levelText, bool typed);

    calc::LevelBounds m_bounds;
    bool m_fillingPickers = false;
    int m_moneyCapLevelIndex = -1; // the list item current at the money-cap level's last change

    // Level to experience.
    QComboBox *m_currentLevel;
    QComboBox *m_targetLevel;
    QLineEdit *m_experienceNeeded;

    // Experience to level.
    QLineEdit *m_currentExperience;
    QComboBox *m_startLevel;
    QLineEdit *m_levelReached;
    QLineEdit *m_experienceLeft;
    QLineEdit *m_experienceToNextLevel;
    QLineEdit *m_nextLevel;

    // Money cap.
    QComboBox *m_moneyCapLevel;
    QLineEdit *m_moneyCap;
};
