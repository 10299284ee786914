#include "calc/MeridianWindow.h"

#include "calc/LevelBounds.h"
#include "ui/FieldRules.h"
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
constexpr int RowPitch = 32;
} // namespace

MeridianWindow::MeridianWindow(QWidget *parent)
    : QWidget(parent)
{
    ui::setUpWindow(this, QStringLiteral("MeridianWindow"), QStringLiteral("经脉（穴位）计算"), ClientWidth,
                    ClientHeight);

    m_frame1 = place<QGroupBox>(this, "Frame1", 8, 8, 561, 257);
    m_frame1->setTitle(QStringLiteral("经脉（穴位）计算"));
    for (int i = 0; i < calc::AcupointRows; ++i) {
        const int y = 24 + RowPitch * i;
        // The words are centred in the label: this height puts them level
        // with the text of the fields.
        auto *label = place<WordsLabel>(m_frame1, arrayName("Label1", i), 8, y + 2, 545, 19);
        label->setWords({{0, QStringLiteral("穴位%1：从等级：").arg(i + 1)},
                         {132, QStringLiteral("到等级：")},
                         {228, QStringLiteral("需要经验：")},
                         {388, QStringLiteral("需要金钱：")}});
        m_rowLabels << label;
        m_text1 << place<QLineEdit>(m_frame1, arrayName("Text1", i), 96, y, 41, 23);
        m_text2 << place<QLineEdit>(m_frame1, arrayName("Text2", i), 192, y, 41, 23);
        m_text3 << place<QLineEdit>(m_frame1, arrayName("Text3", i), 304, y, 89, 23);
        m_text4 << place<QLineEdit>(m_frame1, arrayName("Text4", i), 464, y, 89, 23);
    }
    m_label2 = place<QLabel>(this, "Label2", 72, 276, 121, 25, QStringLiteral("总共需要经验："));
    m_label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text5 = place<QLineEdit>(this, "Text5", 160, 272, 121, 23);
    m_label3 = place<QLabel>(this, "Label3", 72, 306, 113, 25, QStringLiteral("总共需要金钱："));
    m_label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text6 = place<QLineEdit>(this, "Text6", 160, 304, 121, 23);
    m_command1 = place<QPushButton>(this, "Command1", 312, 288, 65, 23, QStringLiteral("计算"));
    m_command2 = place<QPushButton>(this, "Command2", 392, 288, 65, 23, QStringLiteral("清空"));
    m_command3 = place<QPushButton>(this, "Command3", 504, 288, 65, 23, QStringLiteral("关闭"));

    auto *picLoad = place<QFrame>(this, "picLOAD", 168, 112, 201, 41);
    picLoad->setFrameShape(QFrame::Box);
    picLoad->setAutoFillBackground(true);
    place<QLabel>(picLoad, "Label5", 8, 13, 185, 17, QStringLiteral("正在为您加载数据中......"));
    picLoad->hide();
    m_picLoad = picLoad;

    for (QLineEdit *level : m_text1 + m_text2)
        ui::applyEntryRule(level, calc::EntryRule::DigitsOnly);
    for (QLineEdit *result : m_text3 + m_text4 + QList<QLineEdit *>{m_text5, m_text6})
        ui::applyEntryRule(result, calc::EntryRule::NoTyping);
    ui::applyAmountColour(m_text3);
    ui::applyAmountColour(m_text4);
    ui::applyAmountColour(m_text5);
    ui::applyAmountColour(m_text6);

    for (QLineEdit *from : m_text1)
        connect(from, &QLineEdit::textChanged, this, &MeridianWindow::onFromLevelChanged);
    for (QLineEdit *to : m_text2)
        connect(to, &QLineEdit::textChanged, this, &MeridianWindow::onToLevelChanged);
    connect(m_command1, &QPushButton::clicked, this, &MeridianWindow::compute);
    connect(m_command2, &QPushButton::clicked, this, &MeridianWindow::clear);
    connect(m_command3, &QPushButton::clicked, this, &QWidget::close);

    readSettings();
}

void MeridianWindow::readSettings()
{
    const calc::StartupCheck check = calc::readLevelBounds();
    if (check.bounds) {
        m_maxMeridian = check.bounds->maxMeridian;
        return;
    }
    // The tables are built in, so the window still calculates; only the
    // upper bound of the levels is unknown.
    ui::showHint(this, QStringLiteral("无法读取游戏数据库的设置行，经脉等级将不按最高等级修正。\n\n原因：%1")
                           .arg(check.error));
}

calc::AcupointTexts MeridianWindow::texts(const QList<QLineEdit *> &fields)
{
    calc::AcupointTexts out;
    for (int i = 0; i < calc::AcupointRows; ++i)
        out[i] = fields[i]->text();
    return out;
}

void MeridianWindow::onFromLevelChanged()
{
    keepInRange(m_text1, calc::fromLevelFix);
}

void MeridianWindow::onToLevelChanged()
{
    keepInRange(m_text2, calc::toLevelFix);
}

void MeridianWindow::keepInRange(const QList<QLineEdit *> &levels, LevelFixer fixOf)
{
    // The writes below are changes too; the scan running here looks at
    // every row again after each of them.
    if (m_keepingRange)
        return;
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
        m_text3[i]->clear();
        m_text4[i]->clear();
    }
    m_text5->clear();
    m_text6->clear();
    const calc::MeridianSheet sheet = calc::meridianSheet(texts(m_text1), texts(m_text2));
    for (int i = 0; i < calc::AcupointRows; ++i) {
        m_text3[i]->setText(sheet.experience[i]);
        m_text4[i]->setText(sheet.money[i]);
    }
    m_text5->setText(sheet.totalExperience);
    m_text6->setText(sheet.totalMoney);
    setBusy(false);
}

void MeridianWindow::clear()
{
    for (int i = 0; i < calc::AcupointRows; ++i) {
        for (QLineEdit *field : {m_text1[i], m_text2[i], m_text3[i], m_text4[i]})
            field->clear();
    }
    m_text5->clear();
    m_text6->clear();
}

void MeridianWindow::setBusy(bool busy)
{
    m_picLoad->setVisible(busy);
    if (busy) {
        m_picLoad->raise();
        // Let the indicator paint before the calculation runs.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}
