#include "calc/GemWindow.h"

#include "calc/GemRules.h"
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
constexpr int ClientHeight = 8 + 153 + 8;
} // namespace

GemWindow::GemWindow(QWidget *parent)
    : QDialog(parent)
{
    ui::setUpWindow(this, QStringLiteral("GemWindow"), QStringLiteral("宝石合成"), ClientWidth, ClientHeight,
                    ui::MinimiseButton::Hidden);

    m_frame1 = place<QGroupBox>(this, "Frame1", 8, 8, 265, 153);
    m_frame1->setTitle(QStringLiteral("宝石合成"));
    m_label1 = place<WordsLabel>(m_frame1, "Label1", 8, 19, 249, 17);
    m_label1->setWords(
        {{0, QStringLiteral("合成目标等级")}, {118, QStringLiteral("1级宝石价格")}, {230, QStringLiteral("万")}});
    m_text1 = place<QLineEdit>(m_frame1, "Text1", 88, 16, 33, 23);
    m_text2 = place<QLineEdit>(m_frame1, "Text2", 200, 16, 33, 23);
    // The count labels start a little further left than the prompt line so
    // that their six characters end before the count fields.
    m_label2 = place<QLabel>(m_frame1, "Label2", 4, 60, 67, 17, QStringLiteral("需要1级宝石"));
    m_text3 = place<QLineEdit>(m_frame1, "Text3", 72, 56, 57, 23);
    m_label3 = place<QLabel>(m_frame1, "Label3", 4, 91, 67, 17, QStringLiteral("需要2级宝石"));
    m_text4 = place<QLineEdit>(m_frame1, "Text4", 72, 88, 57, 23);
    m_label4 = place<QLabel>(m_frame1, "Label4", 4, 125, 67, 17, QStringLiteral("需要3级宝石"));
    m_text5 = place<QLineEdit>(m_frame1, "Text5", 72, 120, 57, 23);
    m_label5 = place<QLabel>(m_frame1, "Label5", 160, 64, 73, 17, QStringLiteral("总共需要金钱"));
    m_text6 = place<QLineEdit>(m_frame1, "Text6", 152, 88, 89, 23);
    m_command1 = place<QPushButton>(m_frame1, "Command1", 152, 120, 41, 25, QStringLiteral("计算"));
    m_command2 = place<QPushButton>(m_frame1, "Command2", 200, 120, 41, 25, QStringLiteral("清空"));

    connect(m_command1, &QPushButton::clicked, this, &GemWindow::compute);
    connect(m_command2, &QPushButton::clicked, this, &GemWindow::clear);
}

void GemWindow::compute()
{
    const calc::GemOutcome needs = calc::gemNeeds(m_text1->text(), m_text2->text());
    if (!needs.value) {
        ui::showHint(this, needs.message);
        return;
    }
    // Written whole each time, so the measure word is never doubled.
    m_text3->setText(needs.value->level1);
    m_text4->setText(needs.value->level2);
    m_text5->setText(needs.value->level3);
    m_text6->setText(needs.value->total);
}

void GemWindow::clear()
{
    for (QLineEdit *field : {m_text1, m_text2, m_text3, m_text4, m_text5, m_text6})
        field->clear();
}
