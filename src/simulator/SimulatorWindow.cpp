#include "simulator/SimulatorWindow.h"

#include "calc/AmountReading.h"
#include "calc/NumberText.h"
#include "ui/Appearance.h"
#include "ui/FieldRules.h"
#include "ui/Keyboard.h"
#include "ui/Layout.h"
#include "ui/WindowFrame.h"
#include "ui/MessageHint.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

using ui::arrayName;
using ui::place;

namespace {

constexpr int ClientWidth = 559;
constexpr int ClientHeight = 361;

const char *const AcupointNames[] = { "命门", "璇玑", "百会", "曲池", "承山", "血海", "阳谷" };
const char *const DerivedNames[] = { "外功伤害", "外功防御", "内功伤害", "内功防御", "命中", "躲闪", "速度" };
const char *const AttributeNames[] = { "体质", "内力", "力量", "耐力", "敏捷" };
// Label3 elements naming the attributes, beside the values and beside the
// batch fields.
constexpr int ValueLabelIndex[] = { 7, 10, 11, 12, 13 };
constexpr int BatchLabelIndex[] = { 8, 9, 14, 15, 16 };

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

QPushButton *smallButton(QWidget *parent, const QString &name, int x, int y, const char *caption)
{
    auto *button = place<QPushButton>(parent, name, x, y, 20, 17, QString::fromLatin1(caption));
    button->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));
    return button;
}

// A filled bar behind the 生命 or 真气 caption.
QFrame *bar(QWidget *parent, const QString &name, int y, const QColor &colour)
{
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

} // namespace

SimulatorWindow::SimulatorWindow(QWidget *parent)
    : QWidget(parent)
{
    ui::setUpWindow(this, QStringLiteral("SimulatorWindow"), QStringLiteral(" "), ClientWidth, ClientHeight,
                    ui::MinimiseButton::Hidden);
    buildRoleFrame();
    buildAcupointFrame();
    buildSimulationFrame();
    showBarTexts();
    connect(ui::Appearance::instance(), &ui::Appearance::highContrastChanged, this, &SimulatorWindow::showBarTexts);
    setUpKeyboard();

    const simulator::MaxLevelCheck check = simulator::loadMaxLevel();
    if (!check.maxLevel) {
        // Without its level bounds the window cannot work: say why and go
        // back to the main window without ever appearing.
        setAttribute(Qt::WA_DontShowOnScreen);
        ui::showHint(nullptr, check.error);
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    m_maxLevel = check.maxLevel;
    fillLists();
    connectControls();
}

void SimulatorWindow::buildRoleFrame()
{
    auto *roleFrame = place<QGroupBox>(this, "Frame1", 8, 8, 545, 49);
    roleFrame->setTitle(QStringLiteral("请选择门派"));
    const char *roles[] = { "物攻", "法功", "封系", "治疗" };
    for (int r = 0; r < simulator::RoleCount; ++r) {
        m_roleButtons[r] = place<QPushButton>(
            roleFrame, QStringLiteral("Command%1").arg(r + 1), 8 + 72 * r, 19, 57, 20, QString::fromUtf8(roles[r]));
    }
    const simulator::RoleSects start = simulator::roleSects(0);
    const QString sects[] = { start.first, start.second, simulator::thirdSectName() };
    for (int s = 0; s < 3; ++s) {
        m_sectButtons[s]
            = place<QPushButton>(roleFrame, QStringLiteral("Command%1").arg(s + 5), 296 + 80 * s, 19, 73, 20, sects[s]);
    }
    m_sectButtons[2]->setVisible(start.thirdShown);
}

void SimulatorWindow::buildAcupointFrame()
{
    auto *acupointFrame = place<QGroupBox>(this, QStringLiteral("经脉"), 8, 64, 105, 289);
    acupointFrame->setTitle(QStringLiteral("经脉"));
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
    m_lifeCaption = barCaption(m_simulationFrame, "Label1", 18, simulator::lifeCaption(180));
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
        const int x = k < 4 ? 8 : 32;
        rowLabel(m_simulationFrame, arrayName("Label3", k), x, y, 64 - x, DerivedNames[k]);
        m_derivedFields[k] = shownField(m_simulationFrame, arrayName("Text1", k), 64, y, 49);
    }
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
        for (const auto &family : m_stepButtons)
            order << family[i];
        order << m_batchFields[i];
    }
    order << m_batchButton;
    ui::setTabOrder(order);
    ui::closeOnEscape(this);
    m_roleButtons.front()->setFocus();
}

void SimulatorWindow::fillLists()
{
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

void SimulatorWindow::connectControls()
{
    for (int r = 0; r < simulator::RoleCount; ++r)
        connect(m_roleButtons[r], &QPushButton::clicked, this, [this, r] { onRoleClicked(r); });
    for (QPushButton *button : m_sectButtons)
        connect(button, &QPushButton::clicked, this, [this, button] { onSectClicked(button); });

    connect(m_levelPicker, &QComboBox::editTextChanged, this, &SimulatorWindow::onLevelTextChanged);
    connect(m_levelPicker, &QComboBox::activated, this, &SimulatorWindow::onLevelChosen);
    for (QComboBox *combo : m_acupointPickers) {
        connect(combo, &QComboBox::editTextChanged, this, &SimulatorWindow::onAcupointTextChanged);
        connect(combo, &QComboBox::activated, this, &SimulatorWindow::onAcupointChosen);
    }

    for (int i = 0; i < simulator::AttributeCount; ++i) {
        connect(m_attributeFields[i], &QLineEdit::textChanged, this, &SimulatorWindow::recalcStats);
        connect(m_stepButtons[0][i], &QPushButton::clicked, this, [this, i] { onRaiseClicked(i, 1); });
        connect(m_stepButtons[1][i], &QPushButton::clicked, this, [this, i] { onRaiseClicked(i, 5); });
        connect(m_stepButtons[2][i], &QPushButton::clicked, this, [this, i] { onLowerClicked(i, 1); });
        connect(m_stepButtons[3][i], &QPushButton::clicked, this, [this, i] { onLowerClicked(i, 5); });
    }
    connect(m_batchButton, &QPushButton::clicked, this, &SimulatorWindow::onBatchClicked);
}

// ---- role and sect ----

void SimulatorWindow::onRoleClicked(int role)
{
    const simulator::RoleSects sects = simulator::roleSects(role);
    m_sectButtons[0]->setText(sects.first);
    m_sectButtons[1]->setText(sects.second);
    m_sectButtons[2]->setVisible(sects.thirdShown);
}

void SimulatorWindow::onSectClicked(QPushButton *button)
{
    m_sectField->setText(button->text());
    m_simulationFrame->setEnabled(true);
    const simulator::SectRow *sect = simulator::findSect(button->text());
    if (!sect)
        return;
    m_sect = sect;
    // The game's figures for a fresh character; the recomputation that
    // follows each attribute write replaces those it can compute.
    setBarCaption(m_lifeCaption, simulator::lifeCaption(sect->life));
    setBarCaption(m_energyCaption, simulator::energyCaption(sect->energy));
    for (int k = 0; k < simulator::DerivedCount; ++k)
        m_derivedFields[k]->setText(calc::numberText(sect->derived[k]));
    writePoints(simulator::startingPoints(*sect));
    m_attrFloor = points().attributes;
}

// ---- level ----

void SimulatorWindow::onLevelTextChanged(const QString &text)
{
    if (const auto capped = simulator::cappedLevel(text, *m_maxLevel)) {
        // The capped text comes back here and runs the level step.
        m_levelPicker->setEditText(*capped);
        return;
    }
    runLevelStep();
}

void SimulatorWindow::onLevelChosen()
{
    runLevelStep();
}

void SimulatorWindow::runLevelStep()
{
    if (!m_sect)
        return;
    const auto levelPoints = simulator::levelStep(*m_sect, m_levelPicker->currentText());
    if (!levelPoints)
        return;
    m_potentialField->setText(levelPoints->potential);
    writeAttributes(levelPoints->attributes);
    m_attrFloor = points().attributes;
}

// ---- acupoints ----

void SimulatorWindow::onAcupointTextChanged()
{
    for (QComboBox *combo : m_acupointPickers) {
        if (const auto capped = simulator::cappedLevel(combo->currentText(), *m_maxLevel))
            combo->setEditText(*capped);
    }
    recalcStats();
}

void SimulatorWindow::onAcupointChosen()
{
    recalcStats();
}

// ---- points ----

void SimulatorWindow::onRaiseClicked(int index, int step)
{
    if (const auto raised = simulator::raise(points(), index, step))
        writePoints(*raised);
}

void SimulatorWindow::onLowerClicked(int index, int step)
{
    if (const auto lowered = simulator::lower(points(), m_attrFloor, index, step))
        writePoints(*lowered);
}

void SimulatorWindow::onBatchClicked()
{
    simulator::AttributeTexts amounts;
    for (int i = 0; i < simulator::AttributeCount; ++i)
        amounts[i] = m_batchFields[i]->text();
    const auto result = simulator::batch(points(), amounts);
    if (!result) {
        ui::showHint(this, QStringLiteral("批量加点错误!潜力点不足!"));
        return;
    }
    for (int i = 0; i < simulator::AttributeCount; ++i) {
        m_attributeFields[i]->setText(result->attributes[i]);
        m_batchFields[i]->clear();
    }
    m_potentialField->setText(result->potential);
}

simulator::Points SimulatorWindow::points() const
{
    simulator::Points p;
    for (int i = 0; i < simulator::AttributeCount; ++i)
        p.attributes[i] = m_attributeFields[i]->text();
    p.potential = m_potentialField->text();
    return p;
}

void SimulatorWindow::writeAttributes(const simulator::AttributeTexts &attributes)
{
    for (int i = 0; i < simulator::AttributeCount; ++i)
        m_attributeFields[i]->setText(attributes[i]);
}

void SimulatorWindow::writePoints(const simulator::Points &points)
{
    writeAttributes(points.attributes);
    m_potentialField->setText(points.potential);
}

void SimulatorWindow::recalcStats()
{
    simulator::AttributeTexts attributes;
    for (int i = 0; i < simulator::AttributeCount; ++i)
        attributes[i] = m_attributeFields[i]->text();
    std::array<QString, simulator::AcupointCount> acupoints;
    for (int j = 0; j < simulator::AcupointCount; ++j)
        acupoints[j] = m_acupointPickers[j]->currentText();
    const auto texts = simulator::recalcStats(simulator::readStatInputs(attributes, acupoints));
    for (int k = 0; k < simulator::DerivedCount; ++k) {
        if (texts[k])
            m_derivedFields[k]->setText(*texts[k]);
    }
    if (const auto &life = texts[static_cast<int>(simulator::Stat::Life)])
        setBarCaption(m_lifeCaption, *life);
    if (const auto &energy = texts[static_cast<int>(simulator::Stat::Energy)])
        setBarCaption(m_energyCaption, *energy);
}

void SimulatorWindow::setBarCaption(QLabel *caption, const QString &text)
{
    caption->setText(text);
    // "生命  490/490": the figure follows the name and two blanks.
    caption->setToolTip(calc::amountTip(text.section(QStringLiteral("  "), 1), false));
}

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
    setStyleSheet(QStringLiteral("#Label1 { color: %1; } #Label2 { color: %2; }")
                      .arg(ui::readableText(life, life).name(), ui::readableText(energy, energy).name()));
}
