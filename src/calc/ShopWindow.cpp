/*
 * Builds the merchants' guild window: a shared commerce-index field above two framed calculators,
 * one for opening new counters and one for daily running costs. Each compute button reads its
 * fields and calls openingCost or runningCost, then either shows the returned hint or writes the
 * results through numberText. Each clear button empties only its own frame's fields, so the
 * commerce index survives both. Enter runs the calculation tied to a frame, and Escape closes the
 * window.
 */
#include "calc/ShopWindow.h"

#include "calc/NumberText.h"
#include "calc/ShopRules.h"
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

// Client area 5325 × 5910 twips.
constexpr int ClientWidth = 355;
constexpr int ClientHeight = 394;
// In the running-costs frame every field starts at this x.
constexpr int FieldX = 128;

// A run of spaces for the plain text passed as the second argument of setWords, standing where a
// field lies over the label.
QString blanks(int count) { return QString(count, u' '); }

// Sets the label's text colour to pure blue and returns the same pointer with its own type, so it
// can wrap a place call.
template <class L>
L *blue(L *label)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label->setPalette(pal);
    return label;
}

} // namespace

ShopWindow::ShopWindow(QWidget *parent)
    : QWidget(parent)
{
    ui::setUpWindow(this, QStringLiteral("ShopWindow"), QStringLiteral("商会系统"), ClientWidth, ClientHeight);

    auto *commerceIndexWords = blue(place<WordsLabel>(this, "Label12", 16, 15, 220, 17));
    commerceIndexWords->setWords({{0, QStringLiteral("本区商业指数：")}, {176, QStringLiteral("%")}},
                                 QStringLiteral("本区商业指数：") + blanks(16) + u'%');
    m_commerceIndex = place<QLineEdit>(this, "Text10", 104, 12, 85, 23);
    // Only the commerce index uses a bold 9-point font, copied from the field's own font.
    QFont bold = m_commerceIndex->font();
    bold.setPointSize(9);
    bold.setBold(true);
    m_commerceIndex->setFont(bold);

    auto *openingFrame = place<QGroupBox>(this, "Frame1", 8, 40, 339, 108);
    openingFrame->setTitle(QStringLiteral("开店/店面扩充"));
    auto *newCountersWords = place<WordsLabel>(openingFrame, "Label1", 16, 25, 200, 17);
    newCountersWords->setWords({{0, QStringLiteral("新开店：")}, {158, QStringLiteral("间")}},
                               QStringLiteral("新开店：") + blanks(19) + u'间');
    m_newCounters = place<QLineEdit>(openingFrame, "Text1", 80, 22, 89, 23);
    blue(place<QLabel>(openingFrame, "Label2", 16, 51, 64, 17, QStringLiteral("需要金钱：")));
    m_openingCost = place<QLineEdit>(openingFrame, "Text2", 80, 48, 121, 23);
    m_openingCost->setReadOnly(true);
    place<QLabel>(openingFrame, "Label3", 16, 79, 120, 17, QStringLiteral("(估算值  有误差)"));
    auto *computeOpeningButton = place<QPushButton>(openingFrame, "Command1", 176, 76, 65, 23, QStringLiteral("计算"));
    auto *clearOpeningButton = place<QPushButton>(openingFrame, "Command2", 256, 76, 65, 23, QStringLiteral("清空"));

    auto *runningFrame = place<QGroupBox>(this, "Frame2", 8, 154, 339, 234);
    runningFrame->setTitle(QStringLiteral("维护费用计算"));
    // The counts sit in the blank runs of their labels, "间" and the notes after them.
    const int unitX = FieldX - 16 + 65 + 6;
    const int noteX = unitX + 24;
    auto *countersWords = place<WordsLabel>(runningFrame, "Label4", 16, 25, 200, 17);
    countersWords->setWords({{0, QStringLiteral("柜台总数：")}, {unitX, QStringLiteral("间")}},
                            QStringLiteral("柜台总数：") + blanks(20) + u'间');
    m_counters = place<QLineEdit>(runningFrame, "Text3", FieldX, 22, 65, 23);
    auto *runningCountersWords = place<WordsLabel>(runningFrame, "Label5", 16, 51, 315, 17);
    runningCountersWords->setWords({{0, QStringLiteral("运营中的柜台数量：")},
                                    {unitX, QStringLiteral("间")},
                                    {noteX, QStringLiteral("(没运营的不算)")}},
                                   QStringLiteral("运营中的柜台数量：") + blanks(20) + u'间' + blanks(6)
                                       + QStringLiteral("(没运营的不算)"));
    m_runningCounters = place<QLineEdit>(runningFrame, "Text4", FieldX, 48, 65, 23);
    auto *openingHoursWords = place<WordsLabel>(runningFrame, "Label6", 16, 77, 315, 17);
    openingHoursWords->setWords(
        {{0, QStringLiteral("经营时间：")}, {unitX, QStringLiteral("间")}, {noteX, QStringLiteral("(一般为24小时)")}},
        QStringLiteral("经营时间：") + blanks(20) + u'间' + blanks(6) + QStringLiteral("(一般为24小时)"));
    m_openingHours = place<QLineEdit>(runningFrame, "Text5", FieldX, 74, 65, 23);
    // Hours start at 24. clearRunning empties this field too, and it must be filled again before
    // the next calculation, or the empty-hours hint is shown.
    m_openingHours->setText(QStringLiteral("24"));
    place<QLabel>(runningFrame, "Label7", 16, 103, 108, 17, QStringLiteral("销售总额："));
    m_sales = place<QLineEdit>(runningFrame, "Text6", FieldX, 100, 121, 23);
    blue(place<QLabel>(runningFrame, "Label8", 16, 129, 108, 17, blanks(4) + QStringLiteral("满资金：")));
    m_fullFunds = place<QLineEdit>(runningFrame, "Text7", FieldX, 126, 121, 23);
    blue(place<QLabel>(runningFrame, "Label9", 16, 155, 110, 17, QStringLiteral("系统每天扣除费用：")));
    m_dailyFee = place<QLineEdit>(runningFrame, "Text8", FieldX, 152, 121, 23);
    blue(place<QLabel>(runningFrame, "Label10", 16, 181, 108, 17, QStringLiteral("净赚：")));
    m_netProfit = place<QLineEdit>(runningFrame, "Text9", FieldX, 178, 121, 23);
    place<QLabel>(runningFrame, "Label11", 16, 207, 120, 17, QStringLiteral("(估算值  有误差)"));
    auto *computeRunningButton = place<QPushButton>(runningFrame, "Command3", 176, 204, 65, 23, QStringLiteral("计算"));
    auto *clearRunningButton = place<QPushButton>(runningFrame, "Command4", 256, 204, 65, 23, QStringLiteral("清空"));

    // The results are read-only; the index, counts, hours and sales stay editable.
    for (QLineEdit *result : {m_fullFunds, m_dailyFee, m_netProfit})
        result->setReadOnly(true);
    for (QLineEdit *amount : {m_openingCost, m_sales, m_fullFunds, m_dailyFee, m_netProfit})
        ui::applyAmountColour(amount);

    ui::setUpResultFields({m_openingCost, m_fullFunds, m_dailyFee, m_netProfit});
    // Result fields are left out of the tab order, and the shared commerce index comes first.
    ui::setTabOrder({m_commerceIndex, m_newCounters, computeOpeningButton, clearOpeningButton, m_counters,
                     m_runningCounters, m_openingHours, m_sales, computeRunningButton, clearRunningButton});
    // Each frame gets its own compute button for Enter, so the two calculators never run together.
    ui::runOnEnter(openingFrame, computeOpeningButton);
    ui::runOnEnter(runningFrame, computeRunningButton);
    ui::closeOnEscape(this);
    m_commerceIndex->setFocus();

    connect(computeOpeningButton, &QPushButton::clicked, this, &ShopWindow::computeOpening);
    connect(clearOpeningButton, &QPushButton::clicked, this, &ShopWindow::clearOpening);
    connect(computeRunningButton, &QPushButton::clicked, this, &ShopWindow::computeRunning);
    connect(clearRunningButton, &QPushButton::clicked, this, &ShopWindow::clearRunning);
}

void ShopWindow::computeOpening()
{
    const auto cost = calc::openingCost(m_commerceIndex->text(), m_newCounters->text());
    // When a hint is shown, the previous result stays in its field.
    if (!cost.value) {
        ui::showHint(this, cost.message);
        return;
    }
    m_openingCost->setText(calc::numberText(*cost.value));
}

void ShopWindow::clearOpening()
{
    m_newCounters->clear();
    m_openingCost->clear();
}

void ShopWindow::computeRunning()
{
    // The field order follows RunningInput: index, all counters, running counters, hours, sales.
    const auto cost = calc::runningCost({m_commerceIndex->text(), m_counters->text(), m_runningCounters->text(),
                                         m_openingHours->text(), m_sales->text()});
    if (!cost.value) {
        ui::showHint(this, cost.message);
        return;
    }
    m_dailyFee->setText(calc::numberText(cost.value->dailyFee));
    m_fullFunds->setText(calc::numberText(cost.value->fullFunds));
    m_netProfit->setText(calc::numberText(cost.value->netProfit));
}

void ShopWindow::clearRunning()
{
    // Empties the inputs and results of the running-costs frame but leaves the shared commerce
    // index.
    for (QLineEdit *field :
         {m_counters, m_runningCounters, m_openingHours, m_sales, m_fullFunds, m_dailyFee, m_netProfit})
        field->clear();
}
