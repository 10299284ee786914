#pragma once

#include "simulator/Allocation.h"
#include "simulator/MaxLevel.h"
#include "simulator/SectTable.h"
#include "simulator/StatRules.h"

#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QFrame;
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

private:
    void buildRoleFrame();
    void buildAcupointFrame();
    void buildSimulationFrame();
    void setUpKeyboard();
    void connectControls();
    void fillLists();

    // Control events.
    void onRoleClicked(int role);
    void onSectClicked(QPushButton *button);
    void onLevelTextChanged(const QString &text);
    void onLevelChosen();
    void onAcupointTextChanged();
    void onAcupointChosen();
    void onRaiseClicked(int index, int step); // +1, +5
    void onLowerClicked(int index, int step); // −1, −5
    void onBatchClicked(); // 批量加点

    // Runs after every change of an attribute field.
    void recalcStats();
    // The 生命 or 真气 caption, with the reading of a large figure as its tooltip.
    void setBarCaption(QLabel *caption, const QString &text);
    // The colour of the bar captions: highlighted text, or in the 高对比度
    // view a dark shade of each bar.
    void showBarTexts();
    void runLevelStep();
    simulator::Points points() const;
    void writeAttributes(const simulator::AttributeTexts &attributes);
    void writePoints(const simulator::Points &points);

    std::optional<simulator::MaxLevel> m_maxLevel;
    const simulator::SectRow *m_sect = nullptr;
    // −1 and −5 stop at these: what the last sect choice or level step wrote.
    simulator::AttributeTexts m_attrFloor;

    std::array<QPushButton *, simulator::RoleCount> m_roleButtons {};
    // The role's two sects, and 百花谷 shown for 封系 only.
    std::array<QPushButton *, 3> m_sectButtons {};

    std::array<QComboBox *, simulator::AcupointCount> m_acupointPickers {};

    QGroupBox *m_simulationFrame = nullptr;
    QFrame *m_lifeBar = nullptr;
    QFrame *m_energyBar = nullptr;
    QLabel *m_lifeCaption = nullptr;
    QLabel *m_energyCaption = nullptr;
    QComboBox *m_levelPicker = nullptr;
    QLineEdit *m_sectField = nullptr;
    std::array<QLineEdit *, simulator::DerivedCount> m_derivedFields {};
    std::array<QLineEdit *, simulator::AttributeCount> m_attributeFields {};
    std::array<QLineEdit *, simulator::AttributeCount> m_batchFields {};
    // +1, +5, −1 and −5 beside each attribute, in that order.
    std::array<std::array<QPushButton *, simulator::AttributeCount>, 4> m_stepButtons {};
    QLineEdit *m_potentialField = nullptr;
    QPushButton *m_batchButton = nullptr;
};
