#pragma once

#include "simulator/Build.h"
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
class QUndoStack;

namespace simulator {
class BuildPreview;
}

// 人物模拟: plans a new character of a chosen sect. The player picks a role
// and a sect, a level and the acupoint levels, spends potential points on
// the five attributes and reads the derived values; every step can be taken
// back, and a build can be kept under a name, compared or shared as a code.
// It replaces the main window while it is open.
class SimulatorWindow : public QWidget {
    Q_OBJECT

public:
    explicit SimulatorWindow(QWidget *parent = nullptr);
    ~SimulatorWindow() override;

    // False when the maximum level could not be read: the player has been
    // told why and the window closes itself at once.
    bool isLoaded() const { return m_maxLevel.has_value(); }

    const simulator::Build &build() const { return m_build; }
    QUndoStack *undoStack() const { return m_undo; }

    // Shows build without recording a step: undo and redo. The note stays.
    void showBuild(const simulator::Build &build);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildRoleFrame();
    void buildAcupointFrame();
    void buildSimulationFrame();
    void buildPlanButtons();
    void setUpKeyboard();
    void connectControls();
    void fillLists();

    // Control events.
    void onRoleClicked(int role);
    void onSectClicked(QPushButton *button);
    void onLevelTextChanged(const QString &text);
    void onLevelChosen();
    void onAcupointTextChanged();
    void onRaiseClicked(int index, int step); // +1, +5
    void onLowerClicked(int index, int step); // −1, −5
    void onBatchClicked(); // 批量加点
    void onSaveClicked(); // 保存方案
    void onOpenClicked(); // 打开方案
    void onCompareClicked(); // 对比方案
    void onCopyShareCode(); // 复制分享码
    void onImportShareCode(); // 导入分享码

    // Shows a whole build (opened or imported), as a step that can be taken
    // back; its note comes along.
    void applyStep(const simulator::Build &build, const QString &step);
    // The next build after a step; nothing when the step is refused.
    std::optional<simulator::Build> stepResult(int family, int index) const;
    // Records the change from the shown build to next, when there is one.
    void change(const simulator::Build &next, const QString &step, int typedField = -1);
    // Why build cannot be shown in this window (a level beyond the maximum).
    QString levelProblem(const simulator::Build &build) const;
    // Writes every control from m_build.
    void render();
    // The 生命 or 真气 caption, with the reading of a large figure as its tooltip.
    void setBarCaption(QLabel *caption, const QString &text);
    // The colour of the bar captions: highlighted text, or in the 高对比度
    // view a dark shade of each bar.
    void showBarTexts();
    void showPreview(QPushButton *button);

    std::optional<simulator::MaxLevel> m_maxLevel;
    simulator::Build m_build;
    // The sect the controls show the figures of; its fixed figures are
    // written once when another sect is shown.
    QString m_shownSect;
    QString m_savedName;
    QUndoStack *m_undo = nullptr;
    bool m_rendering = false;
    // The field the player is typing into, so that a typed number merges
    // into one step; -1 for none.
    int m_typingField = -1;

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
    QList<QWidget *> m_planControls;
    simulator::BuildPreview *m_preview = nullptr;
    QPushButton *m_previewed = nullptr;
};
