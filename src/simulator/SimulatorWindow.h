#pragma once

#include "simulator/Allocation.h"
#include "simulator/MaxLevel.h"
#include "simulator/SectTable.h"
#include "simulator/StatRules.h"

#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// 人物模拟加点: plans a new character of a chosen sect. The player picks a
// role and a sect, a level and the acupoint levels, spends potential points
// on the five attributes and reads the derived values. It replaces the main
// window while it is open.
class SimulatorWindow : public QWidget {
    Q_OBJECT

public:
    explicit SimulatorWindow(QWidget *parent = nullptr);

    // False when the maximum level could not be read: the player has been
    // told why and the window closes itself at once.
    bool isLoaded() const { return m_maxLevel.has_value(); }

protected:

private:
    void buildRoleFrame();
    void buildAcupointFrame();
    void buildSimulationFrame();
    void connectControls();
    void fillLists();

    // Control events.
    void onRoleClicked(int role); // Command1 … Command4
    void onSectClicked(QPushButton *button); // Command5 … Command7
    void onLevelTextChanged(const QString &text); // Combo1 typing
    void onLevelChosen(); // Combo1 list choice
    void onAcupointTextChanged(); // Combo2(j) typing
    void onAcupointChosen(); // Combo2(j) list choice
    void onRaiseClicked(int index, int step); // Command8 (+1), Command9 (+5)
    void onLowerClicked(int index, int step); // Command10 (-1), Command11 (-5)
    void onBatchClicked(); // Command14

    // Runs after every change of an attribute field.
    void recalcStats();
    void runLevelStep();
    simulator::Points points() const;
    void writeAttributes(const simulator::AttributeTexts &attributes);
    void writePoints(const simulator::Points &points);

    std::optional<simulator::MaxLevel> m_maxLevel;
    const simulator::SectRow *m_sect = nullptr;
    // −1 and −5 stop at these: what the last sect choice or level step wrote.
    simulator::AttributeTexts m_attrFloor;

    QGroupBox *m_frame1 = nullptr;
    std::array<QPushButton *, simulator::RoleCount> m_roleButtons {}; // Command1 … Command4
    std::array<QPushButton *, 3> m_sectButtons {}; // Command5 … Command7

    QGroupBox *m_acupointFrame = nullptr; // 经脉
    std::array<QComboBox *, simulator::AcupointCount> m_combo2 {};

    QGroupBox *m_frame2 = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QComboBox *m_combo1 = nullptr;
    QLineEdit *m_text5 = nullptr;
    std::array<QLineEdit *, simulator::DerivedCount> m_text1 {};
    std::array<QLineEdit *, simulator::AttributeCount> m_text2 {};
    std::array<QLineEdit *, simulator::AttributeCount> m_text3 {};
    // Command8 (+1), Command9 (+5), Command10 (-1), Command11 (-5) of each attribute.
    std::array<std::array<QPushButton *, simulator::AttributeCount>, 4> m_stepButtons {};
    QLineEdit *m_text4 = nullptr;
    QPushButton *m_command14 = nullptr;
};
