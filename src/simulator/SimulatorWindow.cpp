/*
 * Builds the character simulator window from fixed-position controls and keeps one Build as the
 * plan shown in it. Every action computes a new build and goes through change(), which pushes a
 * BuildStep on the undo stack; the stack's redo and undo call showBuild. render() writes the build
 * into every control with m_rendering set, so the text-changed handlers ignore the window's own
 * writes. The level bound is loaded in the constructor, and the controls are connected only once
 * it exists. Hovering over or focusing a step button shows a BuildPreview through the event
 * filter.
 */
#include "simulator/SimulatorWindow.h"

#include "calc/AmountReading.h"
#include "calc/NumberText.h"
#include "simulator/BuildDialogs.h"
#include "simulator/BuildPreview.h"
#include "simulator/CompareBuildsWindow.h"
#include "simulator/ShareCode.h"
#include "ui/Appearance.h"
#include "ui/FieldRules.h"
#include "ui/Keyboard.h"
#include "ui/Layout.h"
#include "ui/MessageHint.h"
#include "ui/WindowFrame.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QUndoStack>

using ui::arrayName;
using ui::place;

namespace {

// The client area size passed to ui::setUpWindow; every control below is placed at fixed pixel
// positions inside it.
constexpr int ClientWidth = 559;
constexpr int ClientHeight = 361;

using simulator::AcupointNames;
using simulator::AttributeNames;
// Label3 elements naming the attributes, beside the values and beside the
// batch fields.
constexpr int ValueLabelIndex[] = { 7, 10, 11, 12, 13 };
// Derived-value labels take indices 0 to 6, so together with these two lists Label3 uses each
// index from 0 to 16 once.
constexpr int BatchLabelIndex[] = { 8, 9, 14, 15, 16 };

// Makes a field that only the window writes: centred, 23 pixels high, with typing blocked by the
// entry rule and styled as a result field.
QLineEdit *shownField(QWidget *parent, const QString &name, int x, int y, int w)
{
    auto *field = place<QLineEdit>(parent, name, x, y, w, 23);
    field->setAlignment(Qt::AlignCenter);
    ui::applyEntryRule(field, calc::EntryRule::NoTyping);
    // Read-only too: Delete, cutting, pasting or dropping would otherwise
    // change what the window wrote and could make points from nothing.
    field->setReadOnly(true);
    ui::setUpResultFields({field});
    return field;
}

QLabel *rowLabel(QWidget *parent, const QString &name, int x, int y, int w, const char *text)
{
    // Level with the 23-pixel field beside it.
    return place<QLabel>(parent, name, x, y, w, 23, QString::fromUtf8(text));
}

// Makes the 20 by 17 buttons for +1, +5, −1 and −5; zero padding keeps the caption within the 20
// pixels.
QPushButton *smallButton(QWidget *parent, const QString &name, int x, int y, const char *caption)
{
    auto *button = place<QPushButton>(parent, name, x, y, 20, 17, QString::fromLatin1(caption));
    button->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));
    return button;
}

// A filled bar behind the 生命 or 真气 caption.
QFrame *bar(QWidget *parent, const QString &name, int y, const QColor &colour)
{
    // Fixed at x 8 and 129 pixels wide, the same as barCaption, so the caption lies over the bar.
    auto *fill = place<QFrame>(parent, name, 8, y, 129, 17);
    fill->setFrameShape(QFrame::Box);
    fill->setAutoFillBackground(true);
    QPalette pal = fill->palette();
    pal.setColor(QPalette::Window, colour);
    pal.setColor(QPalette::WindowText, QColor(0, 0, 0));
    fill->setPalette(pal);
    return fill;
}

QLabel *barCaption(QWidget *parent, const QString &name, int y, const QString &text)
{
    auto *label = place<QLabel>(parent, name, 8, y, 129, 17, text);
    // Transparent, in the highlight-text colour (the window's style sheet).
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

// One step of the plan: the build before and after it.
class BuildStep : public QUndoCommand {
public:
    // Holds whole builds on both sides, so undo and redo just show one of them. typedField is −1
    // for a step not made by typing; otherwise it is the index of the acupoint picker, or
    // LevelField for the level picker.
    BuildStep(SimulatorWindow *window, const simulator::Build &before, const simulator::Build &after,
              const QString &text, int typedField, const QString &typedText)
        : QUndoCommand(text)
        , m_window(window)
        , m_before(before)
        , m_after(after)
        , m_typedField(typedField)
        , m_typedText(typedText)
    {
    }
    // QUndoStack::push calls redo at once, so pushing a step is what shows its build.
    void undo() override { m_window->showBuild(m_before); }
    void redo() override { m_window->showBuild(m_after); }
    // The characters of one typed number make one step: each that extends
    // what was typed into the same field joins the step before.
    int id() const override { return m_typedField < 0 ? -1 : 1; }
    // QUndoStack only offers a merge between commands with the same id other than −1, so other is
    // a typed BuildStep here; this check limits merging to the same field and to text that grows.
    // Typing 2 then 25 into the level picker leaves one step, from the old build to level 25.
    // Typing 25 and then erasing back to 2 starts a new step.
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const BuildStep *>(other);
        if (next->m_typedField != m_typedField || !next->m_typedText.startsWith(m_typedText))
            return false;
        m_after = next->m_after;
        m_typedText = next->m_typedText;
        setText(next->text());
        // Typing back to the build from before the step makes the step obsolete, and the stack
        // drops it.
        setObsolete(m_after == m_before);
        return true;
    }

private:
    SimulatorWindow *m_window;
    simulator::Build m_before;
    simulator::Build m_after;
    int m_typedField;
    QString m_typedText;
};

// Fields whose typing merges: the level picker and each acupoint picker.
constexpr int LevelField = simulator::AcupointCount;

} // namespace

// The undo stack is created first because buildPlanButtons creates its actions from it. The plan
// buttons in turn must exist before setUpKeyboard puts them in the tab order.
SimulatorWindow::SimulatorWindow(QWidget *parent)
    : QWidget(parent)
{
    ui::setUpWindow(this, QStringLiteral("SimulatorWindow"), QStringLiteral("人物模拟"), ClientWidth, ClientHeight,
                    ui::MinimiseButton::Hidden);
    m_undo = new QUndoStack(this);
    buildRoleFrame();
    buildAcupointFrame();
    buildSimulationFrame();
    buildPlanButtons();
    m_preview = new simulator::BuildPreview(this);
    showBarTexts();
    connect(ui::Appearance::instance(), &ui::Appearance::highContrastChanged, this, &SimulatorWindow::showBarTexts);
    setUpKeyboard();

    const simulator::MaxLevelCheck check = simulator::loadMaxLevel();
    if (!check.maxLevel) {
        // Without its level bounds the window cannot work: say why and go
        // back to the main window without ever appearing.
        setAttribute(Qt::WA_DontShowOnScreen);
        ui::showHint(nullptr, check.error);
        // Queued, so the close happens from the event loop after construction has finished.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // Stored only when the level is valid: fillLists and the handlers connected next dereference
    // it.
    m_maxLevel = check.maxLevel;
    fillLists();
    connectControls();
}

SimulatorWindow::~SimulatorWindow()
{
    // Undo commands call back into the window: none may run once it goes.
    m_undo->disconnect();
    // With this flag set, a text-changed signal that still arrives while the children are
    // destroyed returns before making a step.
    m_rendering = true;
}

void SimulatorWindow::buildRoleFrame()
{
    // The role buttons sit 72 pixels apart from x 8, and their captions come from roleName.
    auto *roleFrame = place<QGroupBox>(this, "Frame1", 8, 8, 545, 49);
    roleFrame->setTitle(QStringLiteral("请选择门派"));
    for (int r = 0; r < simulator::RoleCount; ++r) {
        m_roleButtons[r] = place<QPushButton>(
            roleFrame, QStringLiteral("Command%1").arg(r + 1), 8 + 72 * r, 19, 57, 20, simulator::roleName(r));
    }
    // The sect buttons start with role 0's sects; render() relabels them and shows or hides the
    // third button for the chosen role.
    const simulator::RoleSects start = simulator::roleSects(0);
    const QString sects[] = { start.first, start.second, simulator::thirdSectName() };
    for (int s = 0; s < 3; ++s) {
        m_sectButtons[s]
            = place<QPushButton>(roleFrame, QStringLiteral("Command%1").arg(s + 5), 296 + 80 * s, 19, 73, 20, sects[s]);
    }
    m_sectButtons[2]->setVisible(start.thirdShown);
    // The chosen sect's button stays pressed, and only that one (render()
    // keeps them so). No exclusive button group: it would let Tab reach only
    // the pressed button of the three.
    for (QPushButton *button : m_sectButtons)
        button->setCheckable(true);
}

void SimulatorWindow::buildAcupointFrame()
{
    auto *acupointFrame = place<QGroupBox>(this, QStringLiteral("经脉"), 8, 64, 105, 289);
    acupointFrame->setTitle(QStringLiteral("经脉"));
    // One label and one picker per acupoint, 40 pixels apart; each picker starts at 0.
    for (int j = 0; j < simulator::AcupointCount; ++j) {
        rowLabel(acupointFrame, QStringLiteral("Label%1").arg(7 + j), 8, 16 + 40 * j, 33, AcupointNames[j]);
        m_acupointPickers[j]
            = ui::placeLevelPicker(acupointFrame, arrayName("Combo2", j), 40, 16 + 40 * j, 49, QStringLiteral("0"));
    }
}

void SimulatorWindow::buildSimulationFrame()
{
    m_simulationFrame = place<QGroupBox>(this, "Frame2", 120, 64, 433, 287);
    m_simulationFrame->setTitle(QStringLiteral("模拟人物加点"));

    m_lifeBar = bar(m_simulationFrame, "Shape1", 16, QColor(255, 128, 128));
    // The captions start with 180 and 150, the same figures render() falls back to when no sect is
    // chosen.
    m_lifeCaption = barCaption(m_simulationFrame, "Label1", 18, simulator::lifeCaption(180));
    // The energy bar's colour is read from the window palette's highlight colour at this point.
    m_energyBar = bar(m_simulationFrame, "Shape2", 40, palette().color(QPalette::Active, QPalette::Highlight));
    m_energyCaption = barCaption(m_simulationFrame, "Label2", 42, simulator::energyCaption(150));

    rowLabel(m_simulationFrame, "Label5", 152, 16, 49, "人物等级");
    m_levelPicker = ui::placeLevelPicker(m_simulationFrame, "Combo1", 208, 16, 57, QStringLiteral("10"));
    rowLabel(m_simulationFrame, "Label6", 280, 16, 33, "门派");
    m_sectField = place<QLineEdit>(m_simulationFrame, "Text5", 312, 16, 73, 23);
    m_sectField->setAlignment(Qt::AlignCenter);
    ui::setUpResultFields({m_sectField});

    // Dividers under the level row and between the attribute values and the batch fields.
    auto *levelDivider = place<QFrame>(m_simulationFrame, "Line1", 8, 59, 417, 2);
    levelDivider->setFrameShape(QFrame::HLine);
    levelDivider->setFrameShadow(QFrame::Sunken);
    auto *batchDivider = place<QFrame>(m_simulationFrame, "Line2", 310, 64, 2, 183);
    batchDivider->setFrameShape(QFrame::VLine);
    batchDivider->setFrameShadow(QFrame::Sunken);

    for (int k = 0; k < simulator::DerivedCount; ++k) {
        const int y = 64 + 32 * k;
        // The first four labels start at x 8 and are 56 wide, and the last three start at 32 and
        // are 32 wide. Either way each label ends at 64, where its field begins.
        const int x = k < 4 ? 8 : 32;
        rowLabel(m_simulationFrame, arrayName("Label3", k), x, y, 64 - x, simulator::StatNames[k]);
        m_derivedFields[k] = shownField(m_simulationFrame, arrayName("Text1", k), 64, y, 49);
    }
    // Attribute rows share their y with the first five derived rows. The four step-button families
    // are stored in the order +1, +5, −1, −5, which stepResult and showPreview rely on.
    for (int i = 0; i < simulator::AttributeCount; ++i) {
        const int y = 64 + 32 * i;
        rowLabel(m_simulationFrame, arrayName("Label3", ValueLabelIndex[i]), 120, y, 32, AttributeNames[i]);
        m_attributeFields[i] = shownField(m_simulationFrame, arrayName("Text2", i), 152, y, 41);
        m_stepButtons[0][i] = smallButton(m_simulationFrame, arrayName("Command8", i), 200, y, "+1");
        m_stepButtons[1][i] = smallButton(m_simulationFrame, arrayName("Command9", i), 220, y, "+5");
        m_stepButtons[2][i] = smallButton(m_simulationFrame, arrayName("Command10", i), 264, y, "-1");
        m_stepButtons[3][i] = smallButton(m_simulationFrame, arrayName("Command11", i), 284, y, "-5");
        rowLabel(m_simulationFrame, arrayName("Label3", BatchLabelIndex[i]), 320, y, 32, AttributeNames[i]);
        m_batchFields[i] = place<QLineEdit>(m_simulationFrame, arrayName("Text3", i), 352, y, 65, 23);

        const QString attribute = QString::fromUtf8(AttributeNames[i]);
        m_stepButtons[0][i]->setToolTip(QStringLiteral("%1加 1 点，用去 1 点潜力").arg(attribute));
        m_stepButtons[1][i]->setToolTip(QStringLiteral("%1加 5 点，用去 5 点潜力；潜力不足 5 点时不加").arg(attribute));
        m_stepButtons[2][i]->setToolTip(
            QStringLiteral("%1减 1 点，退回 1 点潜力；不会低于门派和等级给的点数").arg(attribute));
        m_stepButtons[3][i]->setToolTip(
            QStringLiteral("%1减 5 点，退回 5 点潜力；不会低于门派和等级给的点数").arg(attribute));
    }
    // y 224 is the sixth 32-pixel row, just under the fifth attribute.
    rowLabel(m_simulationFrame, "Label4", 120, 224, 32, "潜力");
    m_potentialField = shownField(m_simulationFrame, "Text4", 152, 224, 41);
    m_batchButton = place<QPushButton>(m_simulationFrame, "Command14", 352, 224, 65, 23, QStringLiteral("批量加点"));
    m_batchButton->setToolTip(QStringLiteral("把上面各栏填的点数一次加到左边对应的属性上，共用去这么多潜力；"
                                             "只算填了数字的栏，潜力不够时一点也不加"));

    // Narrow fields: an amount of 10,000 or more reads in 万/亿 in its tooltip.
    for (QLineEdit *field : m_derivedFields)
        ui::applyAmountReading(field);
    for (QLineEdit *field : m_attributeFields)
        ui::applyAmountReading(field);
    for (QLineEdit *field : m_batchFields)
        ui::applyAmountReading(field);
    ui::applyAmountReading(m_potentialField);

    // Usable once a sect is chosen.
    m_simulationFrame->setEnabled(false);
}

void SimulatorWindow::setUpKeyboard()
{
    // Reading order: the role and sect buttons, the acupoints, then the
    // simulation row by row; the fields the window writes are passed by.
    QList<QWidget *> order;
    for (QPushButton *button : m_roleButtons)
        order << button;
    for (QPushButton *button : m_sectButtons)
        order << button;
    for (QComboBox *combo : m_acupointPickers)
        order << combo;
    order << m_levelPicker;
    for (int i = 0; i < simulator::AttributeCount; ++i) {
        // Within each attribute row the order is +1, +5, −1, −5, then the row's batch field.
        for (const auto &family : m_stepButtons)
            order << family[i];
        order << m_batchFields[i];
    }
    // m_planControls must already be filled, which is why the constructor runs buildPlanButtons
    // before this method.
    order << m_batchButton << m_planControls;
    ui::setTabOrder(order);
    ui::closeOnEscape(this);
    m_roleButtons.front()->setFocus();
}

void SimulatorWindow::fillLists()
{
    // Levels run from 10 to the maximum and acupoint levels from 0. With a maximum of 100, that is
    // 91 level entries and 101 entries in each acupoint picker.
    for (int level = 10; level <= m_maxLevel->value; ++level)
        m_levelPicker->addItem(calc::numberText(level));
    for (QComboBox *combo : m_acupointPickers) {
        for (int level = 0; level <= m_maxLevel->value; ++level)
            combo->addItem(calc::numberText(level));
    }
    // Filling the lists leaves the laid-out texts.
    m_levelPicker->setEditText(QStringLiteral("10"));
    for (QComboBox *combo : m_acupointPickers)
        combo->setEditText(QStringLiteral("0"));
}

void SimulatorWindow::buildPlanButtons()
{
    // Below the potential row, beside the last derived values; on the window
    // rather than in 模拟人物加点, so that a saved build can be opened before
    // any sect is chosen.
    constexpr int Y = 64 + 254;
    // The stack keeps both actions enabled only while there is a step to take back or redo, and
    // puts the step's text into theirs.
    QAction *undo = m_undo->createUndoAction(this, QStringLiteral("撤销"));
    undo->setObjectName(QStringLiteral("UndoStep"));
    // The shortcuts live on actions added to the window; eventFilter looks them up there so that
    // the pickers' line edits do not claim these keys.
    undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    QAction *redo = m_undo->createRedoAction(this, QStringLiteral("重做"));
    redo->setObjectName(QStringLiteral("RedoStep"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    addAction(undo);
    addAction(redo);

    // Icon buttons: the actions' texts name the step they take back or do again.
    undo->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    redo->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    auto *undoButton = place<QToolButton>(this, "UndoButton", 240, Y, 23, 23);
    undoButton->setDefaultAction(undo);
    auto *redoButton = place<QToolButton>(this, "RedoButton", 265, Y, 23, 23);
    redoButton->setDefaultAction(redo);

    auto *save = place<QPushButton>(this, "SaveBuild", 292, Y, 60, 23, QStringLiteral("保存方案"));
    save->setToolTip(QStringLiteral("把当前的门派、等级、加点和经脉起个名字保存下来"));
    auto *open = place<QPushButton>(this, "OpenBuild", 354, Y, 60, 23, QStringLiteral("打开方案"));
    open->setToolTip(QStringLiteral("打开或删除保存过的方案"));
    auto *compare = place<QPushButton>(this, "CompareBuilds", 416, Y, 60, 23, QStringLiteral("对比方案"));
    compare->setToolTip(QStringLiteral("把两个方案（或当前的和一个保存的）并排对比"));
    // A click opens the copy and import menu at once.
    auto *share = place<QToolButton>(this, "ShareCode", 478, Y, 59, 23);
    share->setText(QStringLiteral("分享码"));
    share->setPopupMode(QToolButton::InstantPopup);
    auto *shareMenu = new QMenu(share);
    QAction *copy = shareMenu->addAction(QStringLiteral("复制分享码"), this, &SimulatorWindow::onCopyShareCode);
    copy->setObjectName(QStringLiteral("CopyShareCode"));
    QAction *import = shareMenu->addAction(QStringLiteral("导入分享码…"), this, &SimulatorWindow::onImportShareCode);
    import->setObjectName(QStringLiteral("ImportShareCode"));
    share->setMenu(shareMenu);
    share->setToolTip(QStringLiteral("把方案变成一段短文字发给朋友，或导入朋友发来的分享码"));

    connect(save, &QPushButton::clicked, this, &SimulatorWindow::onSaveClicked);
    connect(open, &QPushButton::clicked, this, &SimulatorWindow::onOpenClicked);
    connect(compare, &QPushButton::clicked, this, &SimulatorWindow::onCompareClicked);
    m_planControls = {undoButton, redoButton, save, open, compare, share};
}

void SimulatorWindow::connectControls()
{
    for (int r = 0; r < simulator::RoleCount; ++r)
        connect(m_roleButtons[r], &QPushButton::clicked, this, [this, r] { onRoleClicked(r); });
    for (QPushButton *button : m_sectButtons)
        connect(button, &QPushButton::clicked, this, [this, button] { onSectClicked(button); });

    // Typed characters mark their field, so that one typed number is one step.
    connect(m_levelPicker->lineEdit(), &QLineEdit::textEdited, this, [this] { m_typingField = LevelField; });
    connect(m_levelPicker, &QComboBox::editTextChanged, this, &SimulatorWindow::onLevelTextChanged);
    // activated fires even when the shown level is picked again, a case editTextChanged does not
    // report.
    connect(m_levelPicker, &QComboBox::activated, this, &SimulatorWindow::onLevelChosen);
    for (int j = 0; j < simulator::AcupointCount; ++j) {
        connect(m_acupointPickers[j]->lineEdit(), &QLineEdit::textEdited, this, [this, j] { m_typingField = j; });
        // All acupoint pickers share one handler, which rereads every picker.
        connect(m_acupointPickers[j], &QComboBox::editTextChanged, this, &SimulatorWindow::onAcupointTextChanged);
    }

    for (int i = 0; i < simulator::AttributeCount; ++i) {
        connect(m_stepButtons[0][i], &QPushButton::clicked, this, [this, i] { onRaiseClicked(i, 1); });
        connect(m_stepButtons[1][i], &QPushButton::clicked, this, [this, i] { onRaiseClicked(i, 5); });
        connect(m_stepButtons[2][i], &QPushButton::clicked, this, [this, i] { onLowerClicked(i, 1); });
        connect(m_stepButtons[3][i], &QPushButton::clicked, this, [this, i] { onLowerClicked(i, 5); });
    }
    // The event filter on every step button is what drives the preview.
    for (const auto &family : m_stepButtons) {
        for (QPushButton *button : family)
            button->installEventFilter(this);
    }
    // Ctrl+Z in a level picker takes back the plan's step, not the typing.
    m_levelPicker->lineEdit()->installEventFilter(this);
    for (QComboBox *combo : m_acupointPickers)
        combo->lineEdit()->installEventFilter(this);
    connect(m_batchButton, &QPushButton::clicked, this, &SimulatorWindow::onBatchClicked);
    // Shows the starting build in every control.
    render();
}

// ---- steps ----

void SimulatorWindow::change(const simulator::Build &next, const QString &step, int typedField)
{
    // The picker's current text is stored in the step, so that mergeWith can tell whether the next
    // typed text extends it.
    const QString typedText = typedField == LevelField ? m_levelPicker->currentText()
        : typedField >= 0                              ? m_acupointPickers[typedField]->currentText()
                                                       : QString();
    simulator::Build after = next;
    after.note = m_build.note; // the note changes only with 保存方案 and 打开方案
    // The note is copied in first, so a change to the note alone never makes a step, and an
    // unchanged build pushes nothing.
    if (after == m_build) {
        render(); // a checked sect button unchecked by its click comes back
        return;
    }
    // Pushing runs the step's redo, which shows the new build through showBuild.
    m_undo->push(new BuildStep(this, m_build, after, step, typedField, typedText));
}

// change() leaves the note out of the step, so an opened or imported build's note is set here
// directly; undoing the step keeps that note.
void SimulatorWindow::applyStep(const simulator::Build &build, const QString &step)
{
    change(build, step);
    m_build.note = build.note;
}

// Undo and redo change everything except the note, which stays as the window last set it.
void SimulatorWindow::showBuild(const simulator::Build &build)
{
    const QString note = m_build.note;
    m_build = build;
    m_build.note = note;
    render();
}

void SimulatorWindow::onRoleClicked(int role)
{
    change(simulator::withRole(m_build, role), m_roleButtons[role]->text());
}

// A checkable button flips its checked state on click, so clicking the sect already chosen
// unchecks it. change() then finds no difference and renders the button checked again.
void SimulatorWindow::onSectClicked(QPushButton *button)
{
    change(simulator::withSect(m_build, button->text()), QStringLiteral("门派 %1").arg(button->text()));
}

void SimulatorWindow::onLevelTextChanged(const QString &text)
{
    // The mark is cleared on every change, so text set by the window is never taken as typing.
    const int typed = std::exchange(m_typingField, -1);
    // Text written by render() itself makes no step.
    if (m_rendering)
        return;
    if (const auto capped = simulator::cappedLevel(text, *m_maxLevel)) {
        // The capped text comes back here as the same typed step.
        m_typingField = typed;
        m_levelPicker->setEditText(*capped);
        return;
    }
    // A level that is no whole number is left as typed and changes nothing.
    const auto level = calc::wholeLevel(text);
    // Without a chosen sect, the level stays in the picker as typed and no step is made.
    if (!level || !simulator::findSect(m_build.sect))
        return;
    change(simulator::withLevel(m_build, *level), QStringLiteral("人物等级 %1").arg(*level), typed);
}

void SimulatorWindow::onLevelChosen()
{
    // Choosing the shown level again gives its points back, as the game's
    // level step does.
    if (const auto level = calc::wholeLevel(m_levelPicker->currentText()); level && simulator::findSect(m_build.sect))
        change(simulator::withLevel(m_build, *level), QStringLiteral("人物等级 %1").arg(*level));
}

// A picker that needs capping is corrected first, and the handler runs again from the new text.
// Empty text, or text that is not a whole number, leaves that acupoint without a level.
void SimulatorWindow::onAcupointTextChanged()
{
    const int typed = std::exchange(m_typingField, -1);
    if (m_rendering)
        return;
    for (QComboBox *combo : m_acupointPickers) {
        if (const auto capped = simulator::cappedLevel(combo->currentText(), *m_maxLevel)) {
            m_typingField = typed;
            combo->setEditText(*capped);
            return;
        }
    }
    simulator::Build next = m_build;
    for (int j = 0; j < simulator::AcupointCount; ++j)
        next.acupoints[j] = calc::wholeLevel(m_acupointPickers[j]->currentText());
    // The step is named after the last picker whose level differs. When none differs, the builds
    // are equal and change() pushes nothing, so the generic name never shows.
    QString step = QStringLiteral("经脉");
    for (int j = 0; j < simulator::AcupointCount; ++j) {
        if (next.acupoints[j] != m_build.acupoints[j])
            step = QStringLiteral("%1 %2").arg(QString::fromUtf8(AcupointNames[j]), m_acupointPickers[j]->currentText());
    }
    change(next, step, typed);
}

std::optional<simulator::Build> SimulatorWindow::stepResult(int family, int index) const
{
    // Families 0 and 2 step by 1, and families 1 and 3 by 5; 0 and 1 raise, while 2 and 3 lower.
    // Family 3 for attribute 2, for example, lowers it by 5. A refused step gives nothing.
    const int step = family % 2 == 0 ? 1 : 5;
    return family < 2 ? simulator::raised(m_build, index, step) : simulator::lowered(m_build, index, step);
}

void SimulatorWindow::onRaiseClicked(int index, int step)
{
    // For a refused step no step is pushed; the preview has already shown why.
    if (const auto next = stepResult(step == 1 ? 0 : 1, index))
        change(*next, QStringLiteral("%1 +%2").arg(QString::fromUtf8(AttributeNames[index])).arg(step));
}

void SimulatorWindow::onLowerClicked(int index, int step)
{
    if (const auto next = stepResult(step == 1 ? 2 : 3, index))
        change(*next, QStringLiteral("%1 -%2").arg(QString::fromUtf8(AttributeNames[index])).arg(step));
}

void SimulatorWindow::onBatchClicked()
{
    simulator::AttributeTexts amounts;
    for (int i = 0; i < simulator::AttributeCount; ++i)
        amounts[i] = m_batchFields[i]->text();
    // On refusal the hint is shown and the typed amounts stay in the fields; they are cleared only
    // once applied.
    const auto next = simulator::batched(m_build, amounts);
    if (!next) {
        ui::showHint(this, QStringLiteral("批量加点错误!潜力点不足!"));
        return;
    }
    for (QLineEdit *field : m_batchFields)
        field->clear();
    change(*next, QStringLiteral("批量加点"));
}

// ---- showing the build ----

void SimulatorWindow::render()
{
    // While the flag is set, the setEditText calls below reach the text-changed handlers but make
    // no step.
    m_rendering = true;
    const simulator::BuildValues values = simulator::buildValues(m_build);

    const simulator::RoleSects sects = simulator::roleSects(m_build.role);
    m_sectButtons[0]->setText(sects.first);
    m_sectButtons[1]->setText(sects.second);
    m_sectButtons[2]->setVisible(sects.thirdShown);
    for (QPushButton *button : m_sectButtons)
        button->setChecked(values.hasSect && button->text() == m_build.sect);
    m_sectField->setText(m_build.sect);
    m_simulationFrame->setEnabled(values.hasSect);

    // m_shownSect remembers which sect the fixed figures were written for, so they are rewritten
    // only when the sect changes. The computed stats then overwrite those they have values for.
    if (m_build.sect != m_shownSect) {
        // The game's figures for a fresh character of the sect (or the empty
        // window); the computed values below replace those they can.
        const simulator::SectRow *sect = simulator::findSect(m_build.sect);
        setBarCaption(m_lifeCaption, simulator::lifeCaption(sect ? sect->life : 180));
        setBarCaption(m_energyCaption, simulator::energyCaption(sect ? sect->energy : 150));
        for (int k = 0; k < simulator::DerivedCount; ++k)
            m_derivedFields[k]->setText(sect ? calc::numberText(sect->derived[k]) : QString());
        m_shownSect = m_build.sect;
    }
    for (int i = 0; i < simulator::AttributeCount; ++i)
        m_attributeFields[i]->setText(values.points.attributes[i]);
    m_potentialField->setText(values.points.potential);
    // An output with an input that is no number keeps what it showed.
    for (int k = 0; k < simulator::DerivedCount; ++k) {
        if (values.stats[k])
            m_derivedFields[k]->setText(calc::numberText(*values.stats[k]));
    }
    if (const auto &life = values.stats[int(simulator::Stat::Life)])
        setBarCaption(m_lifeCaption, simulator::lifeCaption(*life));
    if (const auto &energy = values.stats[int(simulator::Stat::Energy)])
        setBarCaption(m_energyCaption, simulator::energyCaption(*energy));

    // The pickers keep what the player typed while it means the same level.
    if (calc::wholeLevel(m_levelPicker->currentText()) != m_build.level)
        m_levelPicker->setEditText(calc::numberText(m_build.level));
    // Each acupoint picker is kept in step the same way, and an acupoint with no level shows an
    // empty picker.
    for (int j = 0; j < simulator::AcupointCount; ++j) {
        const auto &level = m_build.acupoints[j];
        if (calc::wholeLevel(m_acupointPickers[j]->currentText()) != level)
            m_acupointPickers[j]->setEditText(level ? calc::numberText(*level) : QString());
    }
    m_rendering = false;
    // The preview is redrawn for the new build, because what each step would do has changed.
    if (m_previewed && m_preview->isVisible())
        showPreview(m_previewed);
}

bool SimulatorWindow::eventFilter(QObject *watched, QEvent *event)
{
    // When a key in a picker's line edit is one of the window's action shortcuts, it is ignored
    // and filtered out. The line edit does not claim it, so the key reaches the undo or redo
    // action.
    if (event->type() == QEvent::ShortcutOverride && qobject_cast<QLineEdit *>(watched)) {
        const QKeyCombination key = static_cast<QKeyEvent *>(event)->keyCombination();
        for (const QAction *action : actions()) {
            if (action->shortcuts().contains(QKeySequence(key))) {
                event->ignore();
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    }
    auto *button = qobject_cast<QPushButton *>(watched);
    switch (event->type()) {
    case QEvent::ToolTip:
        // The preview shows the button's tip itself, above what it would do.
        if (button == m_previewed && m_preview->isVisible())
            return true;
        break;
    case QEvent::Enter:
    case QEvent::FocusIn:
        // Disabled buttons show no preview, such as those in the simulation frame before a sect is
        // chosen.
        if (button && button->isEnabled())
            showPreview(button);
        break;
    case QEvent::Leave:
    case QEvent::FocusOut:
    case QEvent::Hide:
        // Only the button being previewed hides the preview, so leaving one button for another
        // does not hide the new preview.
        if (button == m_previewed) {
            m_preview->hide();
            m_previewed = nullptr;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void SimulatorWindow::showPreview(QPushButton *button)
{
    // Looks for the button in the four-by-five grid; for any other button the preview is left as
    // it is.
    for (int family = 0; family < 4; ++family) {
        for (int i = 0; i < simulator::AttributeCount; ++i) {
            if (m_stepButtons[family][i] != button)
                continue;
            m_previewed = button;
            // This reason is shown when stepResult refuses: raising fails for lack of potential,
            // and lowering stops at the points the sect and level give.
            const QString reason = family < 2 ? QStringLiteral("潜力不足，不会加点")
                                              : QStringLiteral("已到门派和等级给的点数，不能再减");
            // Beside the row's last button, so that none of the four is covered.
            m_preview->showFor(button, m_stepButtons[3][i], QString::fromUtf8(AttributeNames[i]) + u' ' + button->text(),
                               m_build, stepResult(family, i), reason);
            // The ordinary tooltip is hidden, since the preview shows the step itself.
            QToolTip::hideText();
            return;
        }
    }
}

// ---- saved and shared builds ----

QString SimulatorWindow::levelProblem(const simulator::Build &build) const
{
    // Checks a build against this database's maximum level. With a maximum of 100, a build level
    // of 120 gives the first message. An empty string means the build fits.
    const int maximum = m_maxLevel->value;
    if (build.level > maximum)
        return QStringLiteral("方案的人物等级 %1 高于最高等级 %2。").arg(build.level).arg(maximum);
    for (const auto &level : build.acupoints) {
        if (level && *level > maximum)
            return QStringLiteral("方案的经脉等级 %1 高于最高等级 %2。").arg(*level).arg(maximum);
    }
    return {};
}

void SimulatorWindow::onSaveClicked()
{
    // A build without a known sect is not saved.
    if (!simulator::findSect(m_build.sect)) {
        ui::showHint(this, QStringLiteral("请先选择门派，再保存方案。"));
        return;
    }
    // The dialog starts with the name last saved or opened and the current note; getting nothing
    // back means it was cancelled.
    const auto label = simulator::askBuildLabel(this, m_savedName, m_build.note);
    if (!label)
        return;
    // The label is applied to a copy, and the window's note and name change only after the save
    // succeeds.
    simulator::Build build = m_build;
    build.note = label->note;
    if (const QString failure = simulator::saveNamedBuild(label->name, build); !failure.isEmpty()) {
        // Nothing of the plan is lost: it stays on screen to save again.
        ui::showHint(this, failure);
        return;
    }
    m_build.note = label->note;
    m_savedName = label->name;
}

void SimulatorWindow::onOpenClicked()
{
    simulator::BuildListDialog dialog(simulator::BuildListDialog::Purpose::Open, m_build, this);
    // If the list cannot be loaded, the dialog is never shown; only the first chosen build is
    // opened.
    if (!dialog.isLoaded() || dialog.exec() != QDialog::Accepted || dialog.chosen().isEmpty())
        return;
    const db::NamedBuild chosen = dialog.chosen().first();
    // A build whose levels are above this database's maximum is refused before it becomes a step.
    if (const QString problem = levelProblem(chosen.build); !problem.isEmpty()) {
        ui::showHint(this, problem);
        return;
    }
    applyStep(chosen.build, QStringLiteral("打开方案 %1").arg(chosen.name));
    // Later saves default to the name of the opened build.
    m_savedName = chosen.name;
}

void SimulatorWindow::onCompareClicked()
{
    simulator::BuildListDialog dialog(simulator::BuildListDialog::Purpose::Compare, m_build, this);
    // A comparison needs exactly two chosen builds.
    if (!dialog.isLoaded() || dialog.exec() != QDialog::Accepted || dialog.chosen().size() != 2)
        return;
    // The comparison window is owned by this stack frame and run modally, which matches its not
    // deleting itself on close.
    CompareBuildsWindow compare(dialog.chosen()[0], dialog.chosen()[1], this);
    compare.exec();
}

void SimulatorWindow::onCopyShareCode()
{
    const QString code = simulator::shareCode(m_build);
    QGuiApplication::clipboard()->setText(code);
    // Found by the object name buildPlanButtons gave the share button; the confirmation and the
    // code appear as a tooltip just under it.
    QWidget *share = findChild<QWidget *>(QStringLiteral("ShareCode"));
    QToolTip::showText(share->mapToGlobal(QPoint(0, share->height())),
                       QStringLiteral("分享码已复制，可以粘贴给朋友：\n%1").arg(code), share);
}

void SimulatorWindow::onImportShareCode()
{
    const auto code = simulator::askShareCode(this);
    if (!code)
        return;
    const simulator::SharedBuild shared = simulator::buildFromShareCode(*code);
    QString problem = shared.error;
    // The level check runs only on a code that decoded, so shared.build holds a value here.
    if (problem.isEmpty())
        problem = levelProblem(*shared.build);
    if (!problem.isEmpty()) {
        ui::showHint(this, problem);
        return;
    }
    // A friend's build: the note and the name it was saved under stay behind.
    applyStep(*shared.build, QStringLiteral("导入分享码"));
    // Cleared so that saving the imported build does not offer the name of the last saved or
    // opened build.
    m_savedName.clear();
}

// Every caption change goes through here, so the tooltip always reads the figure now shown.
void SimulatorWindow::setBarCaption(QLabel *caption, const QString &text)
{
    caption->setText(text);
    // "生命  490/490": the figure follows the name and two blanks.
    caption->setToolTip(calc::amountTip(text.section(QStringLiteral("  "), 1), false));
}

// Connected to high-contrast changes in the constructor, so the bar texts follow the view; the
// style sheet targets the captions by their object names Label1 and Label2.
void SimulatorWindow::showBarTexts()
{
    // The values on the 生命 and 真气 bars read like highlighted text; in the
    // 高对比度 view each in a dark shade of its own bar.
    if (!ui::highContrast()) {
        setStyleSheet(QStringLiteral("#Label1, #Label2 { color: palette(highlighted-text); }"));
        return;
    }
    const QColor life = m_lifeBar->palette().color(QPalette::Window);
    const QColor energy = m_energyBar->palette().color(QPalette::Window);
    // Each text colour comes from ui::readableText, given the bar's own colour.
    setStyleSheet(QStringLiteral("#Label1 { color: %1; } #Label2 { color: %2; }")
                      .arg(ui::readableText(life, life).name(), ui::readableText(energy, energy).name()));
}
