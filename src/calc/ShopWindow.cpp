#include "calc/ShopWindow.h"

#include "calc/NumberText.h"
#include "calc/ShopRules.h"
#include "ui/FieldRules.h"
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

QString blanks(int count) { return QString(count, u' '); }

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

    m_label12 = blue(place<WordsLabel>(this, "Label12", 16, 15, 220, 17));
    m_label12->setWords({{0, QStringLiteral("本区商业指数：")}, {176, QStringLiteral("%")}},
                        QStringLiteral("本区商业指数：") + blanks(16) + u'%');
    m_text10 = place<QLineEdit>(this, "Text10", 104, 12, 85, 23);
    QFont bold = m_text10->font();
    bold.setPointSize(9);
    bold.setBold(true);
    m_text10->setFont(bold);

    m_frame1 = place<QGroupBox>(this, "Frame1", 8, 40, 339, 108);
    m_frame1->setTitle(QStringLiteral("开店/店面扩充"));
    m_label1 = place<WordsLabel>(m_frame1, "Label1", 16, 25, 200, 17);
    m_label1->setWords({{0, QStringLiteral("新开店：")}, {158, QStringLiteral("间")}},
                       QStringLiteral("新开店：") + blanks(19) + u'间');
    m_text1 = place<QLineEdit>(m_frame1, "Text1", 80, 22, 89, 23);
    m_label2 = blue(place<QLabel>(m_frame1, "Label2", 16, 51, 64, 17, QStringLiteral("需要金钱：")));
    m_text2 = place<QLineEdit>(m_frame1, "Text2", 80, 48, 121, 23);
    m_text2->setReadOnly(true);
    m_label3 = place<QLabel>(m_frame1, "Label3", 16, 79, 120, 17, QStringLiteral("(估算值  有误差)"));
    m_command1 = place<QPushButton>(m_frame1, "Command1", 176, 76, 65, 23, QStringLiteral("计算"));
    m_command2 = place<QPushButton>(m_frame1, "Command2", 256, 76, 65, 23, QStringLiteral("清空"));

    m_frame2 = place<QGroupBox>(this, "Frame2", 8, 154, 339, 234);
    m_frame2->setTitle(QStringLiteral("维护费用计算"));
    // The counts sit in the blank runs of their labels, "间" and the notes after them.
    const int unitX = FieldX - 16 + 65 + 6;
    const int noteX = unitX + 24;
    m_label4 = place<WordsLabel>(m_frame2, "Label4", 16, 25, 200, 17);
    m_label4->setWords({{0, QStringLiteral("柜台总数：")}, {unitX, QStringLiteral("间")}},
                       QStringLiteral("柜台总数：") + blanks(20) + u'间');
    m_text3 = place<QLineEdit>(m_frame2, "Text3", FieldX, 22, 65, 23);
    m_label5 = place<WordsLabel>(m_frame2, "Label5", 16, 51, 315, 17);
    m_label5->setWords({{0, QStringLiteral("运营中的柜台数量：")},
                        {unitX, QStringLiteral("间")},
                        {noteX, QStringLiteral("(没运营的不算)")}},
                       QStringLiteral("运营中的柜台数量：") + blanks(20) + u'间' + blanks(6)
                           + QStringLiteral("(没运营的不算)"));
    m_text4 = place<QLineEdit>(m_frame2, "Text4", FieldX, 48, 65, 23);
    m_label6 = place<WordsLabel>(m_frame2, "Label6", 16, 77, 315, 17);
    m_label6->setWords({{0, QStringLiteral("经营时间：")},
                        {unitX, QStringLiteral("间")},
                        {noteX, QStringLiteral("(一般为24小时)")}},
                       QStringLiteral("经营时间：") + blanks(20) + u'间' + blanks(6) + QStringLiteral("(一般为24小时)"));
    m_text5 = place<QLineEdit>(m_frame2, "Text5", FieldX, 74, 65, 23);
    m_text5->setText(QStringLiteral("24"));
    m_label7 = place<QLabel>(m_frame2, "Label7", 16, 103, 108, 17, QStringLiteral("销售总额："));
    m_text6 = place<QLineEdit>(m_frame2, "Text6", FieldX, 100, 121, 23);
    m_label8 = blue(place<QLabel>(m_frame2, "Label8", 16, 129, 108, 17, blanks(4) + QStringLiteral("满资金：")));
    m_text7 = place<QLineEdit>(m_frame2, "Text7", FieldX, 126, 121, 23);
    m_label9 = blue(place<QLabel>(m_frame2, "Label9", 16, 155, 110, 17, QStringLiteral("系统每天扣除费用：")));
    m_text8 = place<QLineEdit>(m_frame2, "Text8", FieldX, 152, 121, 23);
    m_label10 = blue(place<QLabel>(m_frame2, "Label10", 16, 181, 108, 17, QStringLiteral("净赚：")));
    m_text9 = place<QLineEdit>(m_frame2, "Text9", FieldX, 178, 121, 23);
    m_label11 = place<QLabel>(m_frame2, "Label11", 16, 207, 120, 17, QStringLiteral("(估算值  有误差)"));
    m_command3 = place<QPushButton>(m_frame2, "Command3", 176, 204, 65, 23, QStringLiteral("计算"));
    m_command4 = place<QPushButton>(m_frame2, "Command4", 256, 204, 65, 23, QStringLiteral("清空"));

    for (QLineEdit *result : {m_text7, m_text8, m_text9})
        result->setReadOnly(true);
    for (QLineEdit *amount : {m_text2, m_text6, m_text7, m_text8, m_text9})
        ui::applyAmountColour(amount);

    connect(m_command1, &QPushButton::clicked, this, &ShopWindow::computeOpening);
    connect(m_command2, &QPushButton::clicked, this, &ShopWindow::clearOpening);
    connect(m_command3, &QPushButton::clicked, this, &ShopWindow::computeRunning);
    connect(m_command4, &QPushButton::clicked, this, &ShopWindow::clearRunning);
}

void ShopWindow::computeOpening()
{
    const auto cost = calc::openingCost(m_text10->text(), m_text1->text());
    if (!cost.value) {
        ui::showHint(this, cost.message);
        return;
    }
    m_text2->setText(calc::numberText(*cost.value));
}

void ShopWindow::clearOpening()
{
    m_text1->clear();
    m_text2->clear();
}

void ShopWindow::computeRunning()
{
    const auto cost = calc::runningCost(
        {m_text10->text(), m_text3->text(), m_text4->text(), m_text5->text(), m_text6->text()});
    if (!cost.value) {
        ui::showHint(this, cost.message);
        return;
    }
    m_text8->setText(calc::numberText(cost.value->dailyFee));
    m_text7->setText(calc::numberText(cost.value->fullFunds));
    m_text9->setText(calc::numberText(cost.value->netProfit));
}

void ShopWindow::clearRunning()
{
    for (QLineEdit *field : {m_text3, m_text4, m_text5, m_text6, m_text7, m_text8, m_text9})
        field->clear();
}
