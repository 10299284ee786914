#pragma once

#include "calc/MeridianRules.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLineEdit;

// 经脉（穴位）计算: the meridian calculator for seven acupoints at once. It
// replaces the main window while it is open.
class MeridianWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MeridianWindow(QWidget *parent = nullptr);

    // J, the highest meridian level; unknown when the settings row could
    // not be read.
    std::optional<int> maxMeridian() const { return m_maxMeridian; }

private:
    void readSettings();
    void onFromLevelChanged();
    void onToLevelChanged();
    using LevelFixer = std::optional<calc::LevelFix> (*)(const calc::AcupointTexts &, std::optional<int>);
    void keepInRange(const QList<QLineEdit *> &levels, LevelFixer fixOf);
    void compute();
    void clear();
    void setBusy(bool busy);

    static calc::AcupointTexts texts(const QList<QLineEdit *> &fields);

    std::optional<int> m_maxMeridian;
    bool m_keepingRange = false; // a range-keeping scan is running

    QList<QLineEdit *> m_fromLevels;
    QList<QLineEdit *> m_toLevels;
    QList<QLineEdit *> m_experiencePerAcupoint;
    QList<QLineEdit *> m_moneyPerAcupoint;
    QLineEdit *m_totalExperience;
    QLineEdit *m_totalMoney;
    QWidget *m_busyIndicator;
};
