#pragma once

#include "calc/MeridianRules.h"

#include <QList>
#include <QWidget>

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class WordsLabel;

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

    QGroupBox *m_frame1;
    QList<WordsLabel *> m_rowLabels;
    QList<QLineEdit *> m_text1; // from-levels
    QList<QLineEdit *> m_text2; // to-levels
    QList<QLineEdit *> m_text3; // experience per acupoint
    QList<QLineEdit *> m_text4; // money per acupoint
    QLabel *m_label2;
    QLineEdit *m_text5;
    QLabel *m_label3;
    QLineEdit *m_text6;
    QPushButton *m_command1;
    QPushButton *m_command2;
    QPushButton *m_command3;
    QWidget *m_picLoad;
};
