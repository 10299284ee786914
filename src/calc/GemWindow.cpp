/*
 * Builds the 宝石合成 dialog at fixed pixel positions and wires its two buttons. compute passes the
 * two typed texts to calc::gemNeeds and then either shows the returned message as a hint or writes
 * the four result texts. clear empties all six fields. The fields are given their reading rules
 * and tab order before the signals are connected.
 */
#include "calc/GemWindow.h"

#include "calc/GemRules.h"
#include "ui/FieldRules.h"
#include "ui/Keyboard.h"
#include "ui/Layout.h"
#include "ui/MessageHint.h"
#include "ui/WindowFrame.h"
#include "ui/WordsLabel.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using ui::place;

namespace {
// The frame sits 8 pixels in from the top-left corner.
constexpr int ClientWidth = 8 + 265 + 8;
// The client area is 281 × 169: the 265 × 153 frame plus 8 pixels on every side.
constexpr int ClientHeight = 8 + 153 + 8;
} // namespace

GemWindow::GemWindow(QWidget *parent)
    : QDialog(parent)
{
    ui::setUpWindow(this, QStringLiteral("GemWindow"), QStringLiteral("宝石合成"), ClientWidth, ClientHeight,
                    ui::MinimiseButton::Hidden);

    auto *gemFrame = place<QGroupBox>(this, "Frame1", 8, 8, 265, 153);
    gemFrame->setTitle(QStringLiteral("宝石合成"));
    auto *promptWords = place<WordsLabel>(gemFrame, "Label1", 8, 19, 249, 17);
    // The word offsets are relative to the label at x 8: "1级宝石价格" starts at 126, just past Text1
    // (88 + 33 = 121), and "万" starts at 238, just past Text2 (200 + 33 = 233).
    promptWords->setWords(
        {{0, QStringLiteral("合成目标等级")}, {118, QStringLiteral("1级宝石价格")}, {230, QStringLiteral("万")}});
    m_targetLevel = place<QLineEdit>(gemFrame, "Text1", 88, 16, 33, 23);
    m_level1Price = place<QLineEdit>(gemFrame, "Text2", 200, 16, 33, 23);
    // The count labels start a little further left than the prompt line so
    // that their six characters end before the count fields.
    place<QLabel>(gemFrame, "Label2", 4, 60, 67, 17, QStringLiteral("需要1级宝石"));
    m_level1Gems = place<QLineEdit>(gemFrame, "Text3", 72, 56, 57, 23);
    place<QLabel>(gemFrame, "Label3", 4, 91, 67, 17, QStringLiteral("需要2级宝石"));
    m_level2Gems = place<QLineEdit>(gemFrame, "Text4", 72, 88, 57, 23);
    place<QLabel>(gemFrame, "Label4", 4, 125, 67, 17, QStringLiteral("需要3级宝石"));
    m_level3Gems = place<QLineEdit>(gemFrame, "Text5", 72, 120, 57, 23);
    place<QLabel>(gemFrame, "Label5", 160, 64, 73, 17, QStringLiteral("总共需要金钱"));
    m_totalMoney = place<QLineEdit>(gemFrame, "Text6", 152, 88, 89, 23);
    auto *computeButton = place<QPushButton>(gemFrame, "Command1", 152, 120, 41, 25, QStringLiteral("计算"));
    auto *clearButton = place<QPushButton>(gemFrame, "Command2", 200, 120, 41, 25, QStringLiteral("清空"));

    // The price and the total are in 万; the counts in gems.
    for (QLineEdit *money : {m_level1Price, m_totalMoney})
        ui::applyAmountReading(money, 10000);
    for (QLineEdit *count : {m_level1Gems, m_level2Gems, m_level3Gems})
        ui::applyAmountReading(count);
    ui::setUpResultFields({m_level1Gems, m_level2Gems, m_level3Gems, m_totalMoney});
    // Only the two inputs and the two buttons are in this order; the result fields are left out.
    ui::setTabOrder({m_targetLevel, m_level1Price, computeButton, clearButton});
    ui::runOnEnter(gemFrame, computeButton);
    m_targetLevel->setFocus();

    connect(computeButton, &QPushButton::clicked, this, &GemWindow::compute);
    connect(clearButton, &QPushButton::clicked, this, &GemWindow::clear);
}

void GemWindow::compute()
{
    // gemNeeds checks the target level before the price and returns only the first problem it
    // finds.
    const calc::GemOutcome needs = calc::gemNeeds(m_targetLevel->text(), m_level1Price->text());
    // When a check fails, the result fields keep whatever they showed before.
    if (!needs.value) {
        ui::showHint(this, needs.message);
        return;
    }
    // Written whole each time, so the measure word is never doubled.
    m_level1Gems->setText(needs.value->level1);
    m_level2Gems->setText(needs.value->level2);
    m_level3Gems->setText(needs.value->level3);
    // The total is the level-1 count times the price. Example: target 3 and price 2 give 4 颗, 2 颗,
    // 1 颗 and 8万.
    m_totalMoney->setText(needs.value->total);
}

void GemWindow::clear()
{
    // The inputs are emptied as well as the results, so the next compute needs both texts typed
    // again.
    for (QLineEdit *field : {m_targetLevel, m_level1Price, m_level1Gems, m_level2Gems, m_level3Gems, m_totalMoney})
        field->clear();
}
