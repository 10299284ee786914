/*
 * Builds and runs the seven-acupoint meridian window: seven rows of from-level, to-level and
 * per-acupoint result fields, two total fields, and compute, clear and close buttons. Every edit
 * of a level field runs keepInRange, which rewrites out-of-range levels through the rules of
 * MeridianRules, using m_maxMeridian as the upper bound. That bound is read from the level
 * settings at the end of construction and stays unknown if they cannot be read. compute hands all
 * level texts to meridianSheet and writes back every result, with a busy frame shown around the
 * work.
 */
#include "calc/MeridianWindow.h"

#include "calc/LevelBounds.h"
#include "ui/FieldRules.h"
#include "ui/Keyboard.h"
#include "ui/Layout.h"
#include "ui/MessageHint.h"
#include "ui/WindowFrame.h"
#include "ui/WordsLabel.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

using ui::arrayName;
using ui::place;

namespace {
constexpr int ClientWidth = 577;
constexpr int ClientHeight = 335;
// Vertical distance between acupoint rows: row i sits at y = 24 + 32 × i in the frame. The seventh
// row therefore starts at 216, and its 23-pixel fields end at 239, inside the 257-pixel frame.
constexpr int RowPitch = 32;
} // namespace

MeridianWindow::MeridianWindow(QWidget *parent)
    : QWidget(parent)
{
    ui::setUpWindow(this, QStringLiteral("MeridianWindow"), QStringLiteral("经脉（穴位）计算"), ClientWidth,
                    ClientHeight);

    auto *acupointsFrame = place<QGroupBox>(this, "Frame1", 8, 8, 561, 257);
    acupointsFrame->setTitle(QStringLiteral("经脉（穴位）计算"));
    for (int i = 0; i < calc::AcupointRows; ++i) {
        const int y = 24 + RowPitch * i;
        // The words are centred in the label: this height puts them level
        // with the text of the fields.
        auto *label = place<WordsLabel>(acupointsFrame, arrayName("Label1", i), 8, y + 2, 545, 19);
        label->setWords({{0, QStringLiteral("穴位%1：从等级：").arg(i + 1)},
                         {132, QStringLiteral("到等级：")},
                         {228, QStringLiteral("需要经验：")},
                         {388, QStringLiteral("需要金钱：")}});
        // The four lists are filled in row order, so index i of each list is acupoint i + 1.
        // texts, compute and clear rely on each list having AcupointRows entries.
        m_fromLevels << place<QLineEdit>(acupointsFrame, arrayName("Text1", i), 96, y, 41, 23);
        m_toLevels << place<QLineEdit>(acupointsFrame, arrayName("Text2", i), 192, y, 41, 23);
        m_experiencePerAcupoint << place<QLineEdit>(acupointsFrame, arrayName("Text3", i), 304, y, 89, 23);
        m_moneyPerAcupoint << place<QLineEdit>(acupointsFrame, arrayName("Text4", i), 464, y, 89, 23);
    }
    auto *totalExperienceCaption = place<QLabel>(this, "Label2", 72, 276, 121, 25, QStringLiteral("总共需要经验："));
    totalExperienceCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_totalExperience = place<QLineEdit>(this, "Text5", 160, 272, 121, 23);
    auto *totalMoneyCaption = place<QLabel>(this, "Label3", 72, 306, 113, 25, QStringLiteral("总共需要金钱："));
    totalMoneyCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_totalMoney = place<QLineEdit>(this, "Text6", 160, 304, 121, 23);
    auto *computeButton = place<QPushButton>(this, "Command1", 312, 288, 65, 23, QStringLiteral("计算"));
    auto *clearButton = place<QPushButton>(this, "Command2", 392, 288, 65, 23, QStringLiteral("清空"));
    auto *closeButton = place<QPushButton>(this, "Command3", 504, 288, 65, 23, QStringLiteral("关闭"));

    // The busy frame is created after the acupoint frame and starts hidden; setBusy raises it so
    // it shows over the fields in the middle of the window.
    auto *busyIndicator = place<QFrame>(this, "picLOAD", 168, 112, 201, 41);
    busyIndicator->setFrameShape(QFrame::Box);
    busyIndicator->setAutoFillBackground(true);
    place<QLabel>(busyIndicator, "Label5", 8, 13, 185, 17, QStringLiteral("正在为您加载数据中......"));
    busyIndicator->hide();
    m_busyIndicator = busyIndicator;

    for (QLineEdit *level : m_fromLevels + m_toLevels)
        ui::applyEntryRule(level, calc::EntryRule::DigitsOnly);
    for (QLineEdit *result :
         m_experiencePerAcupoint + m_moneyPerAcupoint + QList<QLineEdit *>{m_totalExperience, m_totalMoney})
        ui::applyEntryRule(result, calc::EntryRule::NoTyping);
    ui::applyAmountColour(m_experiencePerAcupoint);
    ui::applyAmountColour(m_moneyPerAcupoint);
    ui::applyAmountColour(m_totalExperience);
    ui::applyAmountColour(m_totalMoney);

    // Tab moves across each row, from-level then to-level, and then on to the buttons; result
    // fields are left out of the order.
    QList<QWidget *> readingOrder;
    for (int i = 0; i < calc::AcupointRows; ++i) {
        readingOrder << m_fromLevels[i] << m_toLevels[i];
        ui::setUpResultFields({m_experiencePerAcupoint[i], m_moneyPerAcupoint[i]});
    }
    ui::setUpResultFields({m_totalExperience, m_totalMoney});
    ui::setTabOrder(readingOrder << computeButton << clearButton << closeButton);
    // The whole window is one calculator.
    ui::runOnEnter(this, computeButton);
    ui::closeOnEscape(this);
    m_fromLevels.first()->setFocus();

    // These are connected only after all fields exist, so each change handler can read the text of
    // every row.
    for (QLineEdit *from : m_fromLevels)
        connect(from, &QLineEdit::textChanged, this, &MeridianWindow::onFromLevelChanged);
    for (QLineEdit *to : m_toLevels)
        connect(to, &QLineEdit::textChanged, this, &MeridianWindow::onToLevelChanged);
    connect(computeButton, &QPushButton::clicked, this, &MeridianWindow::compute);
    connect(clearButton, &QPushButton::clicked, this, &MeridianWindow::clear);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    // Runs after the connections. Until it does, m_maxMeridian is unknown and from-levels are
    // bounded only below, by 0.
    readSettings();
}

void MeridianWindow::readSettings()
{
    const calc::StartupCheck check = calc::readLevelBounds();
    if (check.bounds) {
        // On success the bound is stored and no hint is shown.
        m_maxMeridian = check.bounds->maxMeridian;
        return;
    }
    // The tables are built in, so the window still calculates; only the
    // upper bound of the levels is unknown.
    ui::showHint(this, QStringLiteral("无法读取游戏数据库的设置行，经脉等级将不按最高等级修正。\n\n原因：%1")
                           .arg(check.error));
}

// fields must hold at least AcupointRows widgets; only the first seven are read.
calc::AcupointTexts MeridianWindow::texts(const QList<QLineEdit *> &fields)
{
    calc::AcupointTexts out;
    for (int i = 0; i < calc::AcupointRows; ++i)
        out[i] = fields[i]->text();
    return out;
}

void MeridianWindow::onFromLevelChanged()
{
    // Edits of from-levels and to-levels share the m_keepingRange flag, so a write to one list
    // cannot start a scan of the other.
    keepInRange(m_fromLevels, calc::fromLevelFix);
}

void MeridianWindow::onToLevelChanged()
{
    keepInRange(m_toLevels, calc::toLevelFix);
}

void MeridianWindow::keepInRange(const QList<QLineEdit *> &levels, LevelFixer fixOf)
{
    // The writes below are changes too; the scan running here looks at
    // every row again after each of them.
    if (m_keepingRange)
        return;
    // The rollback resets the flag when the scan ends, however it ends.
    QScopedValueRollback<bool> guard(m_keepingRange, true);
    // Each fix brings one row into range for good, so this ends within
    // seven writes.
    while (const auto fix = fixOf(texts(levels), m_maxMeridian))
        levels[fix->row]->setText(fix->text);
}

void MeridianWindow::compute()
{
    setBusy(true);
    for (int i = 0; i < calc::AcupointRows; ++i) {
        m_experiencePerAcupoint[i]->clear();
        m_moneyPerAcupoint[i]->clear();
    }
    m_totalExperience->clear();
    m_totalMoney->clear();
    // The results come from the texts as they stand after range keeping. Rows with an empty level
    // get empty results and add nothing to the totals.
    const calc::MeridianSheet sheet = calc::meridianSheet(texts(m_fromLevels), texts(m_toLevels));
    for (int i = 0; i < calc::AcupointRows; ++i) {
        m_experiencePerAcupoint[i]->setText(sheet.experience[i]);
        m_moneyPerAcupoint[i]->setText(sheet.money[i]);
    }
    m_totalExperience->setText(sheet.totalExperience);
    m_totalMoney->setText(sheet.totalMoney);
    setBusy(false);
}

void MeridianWindow::clear()
{
    // Clearing the level fields fires their textChanged handlers. An empty text needs no fix under
    // either rule, so nothing is rewritten.
    for (int i = 0; i < calc::AcupointRows; ++i) {
        for (QLineEdit *field : {m_fromLevels[i], m_toLevels[i], m_experiencePerAcupoint[i], m_moneyPerAcupoint[i]})
            field->clear();
    }
    m_totalExperience->clear();
    m_totalMoney->clear();
}

void MeridianWindow::setBusy(bool busy)
{
    // compute shows the indicator before its work and hides it again with setBusy(false) when the
    // results are written.
    m_busyIndicator->setVisible(busy);
    if (busy) {
        m_busyIndicator->raise();
        // Let the indicator paint before the calculation runs.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}
