#include "knowledge/AddQuestionWindow.h"

#include "db/Statements.h"
#include "knowledge/QuestionRules.h"
#include "ui/Layout.h"
#include "ui/WindowFrame.h"
#include "ui/MessageHint.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using ui::place;

namespace {
// Client area 6465 × 2655 twips.
constexpr int ClientWidth = 431;
constexpr int ClientHeight = 177;

void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}
} // namespace

AddQuestionWindow::AddQuestionWindow(QWidget *parent)
    : QWidget(parent)
{
    ui::setUpWindow(this, QStringLiteral("AddQuestionWindow"), QStringLiteral("添加新题目"), ClientWidth, ClientHeight);

    m_frame1 = place<QGroupBox>(this, "Frame1", 4, 4, 423, 169);
    m_frame1->setTitle(QStringLiteral("添加新题目"));
    m_label1 = place<QLabel>(m_frame1, "Label1", 10, 29, 90, 18, QStringLiteral("题目：（必填）"));
    m_text1 = place<QLineEdit>(m_frame1, "Text1", 104, 26, 309, 24);
    m_label2 = place<QLabel>(m_frame1, "Label2", 10, 61, 90, 18, QStringLiteral("答案：（必填）"));
    m_text2 = place<QLineEdit>(m_frame1, "Text2", 104, 58, 309, 24);
    m_label3 = place<QLabel>(m_frame1, "Label3", 10, 92, 405, 34,
                             QStringLiteral("在您添加新题目的同时，希望您能把新题目发一份给我，让这个工具更完善"));
    m_label3->setWordWrap(true);
    m_label4 = place<QLabel>(m_frame1, "Label4", 10, 134, 232, 18,
                             QStringLiteral("帮助-->发送信息 （您可以发送消息给我）"));
    for (QLabel *label : {m_label1, m_label2})
        setTextColour(label, QColor(0, 0, 255));
    for (QLabel *label : {m_label3, m_label4})
        setTextColour(label, QColor(255, 0, 255));
    m_command1 = place<QPushButton>(m_frame1, "Command1", 262, 132, 73, 25, QStringLiteral("添加"));
    m_command2 = place<QPushButton>(m_frame1, "Command2", 340, 132, 73, 25, QStringLiteral("清空"));
    connect(m_command1, &QPushButton::clicked, this, &AddQuestionWindow::onCommand1Clicked);
    connect(m_command2, &QPushButton::clicked, this, &AddQuestionWindow::onCommand2Clicked);
}

void AddQuestionWindow::onCommand1Clicked()
{
    const QString question = m_text1->text().trimmed();
    const QString answer = m_text2->text().trimmed();
    if (const auto problem = knowledge::newQuestionProblem(question, answer)) {
        ui::showHint(this, *problem);
        return;
    }
    // The insert has committed before success is reported; a failed write
    // keeps both boxes so the player can try again.
    const auto added = db::addQuestion(question, answer);
    if (!added.ok()) {
        ui::showHint(this, QStringLiteral("新题目没有保存：") + added.error);
        return;
    }
    // The boxes keep the text: the player may have meant another question.
    if (const auto &stored = added.value->stored) {
        ui::showHint(this, QStringLiteral("这道题已经在题库中了：\n题目：%1\n答案：%2").arg(stored->question, stored->answer));
        return;
    }
    ui::showHint(this, QStringLiteral("添加新题目成功!"));
    onCommand2Clicked();
}

void AddQuestionWindow::onCommand2Clicked()
{
    m_text1->clear();
    m_text2->clear();
}
