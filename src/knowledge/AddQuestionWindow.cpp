/*
 * Shows the 添加新题目 window: two length-limited boxes for a question and its answer, and buttons that
 * add or clear them. addQuestion() trims both texts and lets knowledge::newQuestionProblem()
 * reject an incomplete pair. Otherwise db::addQuestion() writes it. The result gives one of three
 * hints: a write failure, a question already in the bank (shown with its stored text), or success.
 * Only success empties the boxes.
 */
#include "knowledge/AddQuestionWindow.h"

#include "db/Statements.h"
#include "knowledge/QuestionRules.h"
#include "ui/Keyboard.h"
#include "ui/Layout.h"
#include "ui/LengthLimit.h"
#include "ui/MessageHint.h"
#include "ui/WindowFrame.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using ui::place;

namespace {
// Client area 6465 × 2655 twips.
constexpr int ClientWidth = 431;
// At 15 twips per pixel, 6465 / 15 = 431 and 2655 / 15 = 177.
constexpr int ClientHeight = 177;

// Only the WindowText role changes, so the label keeps the rest of its inherited palette.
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

    auto *frame = place<QGroupBox>(this, "Frame1", 4, 4, 423, 169);
    frame->setTitle(QStringLiteral("添加新题目"));
    auto *questionCaption = place<QLabel>(frame, "Label1", 10, 29, 90, 18, QStringLiteral("题目：（必填）"));
    m_questionBox = place<QLineEdit>(frame, "Text1", 104, 26, 309, 24);
    auto *answerCaption = place<QLabel>(frame, "Label2", 10, 61, 90, 18, QStringLiteral("答案：（必填）"));
    m_answerBox = place<QLineEdit>(frame, "Text2", 104, 58, 309, 24);
    // The third argument names the field for the player; the limits come from the knowledge rules
    // shared with the check in addQuestion().
    ui::limitLength(m_questionBox, knowledge::MaxQuestionCharacters, QStringLiteral("题目"));
    ui::limitLength(m_answerBox, knowledge::MaxAnswerCharacters, QStringLiteral("答案"));
    auto *shareRequest
        = place<QLabel>(frame, "Label3", 10, 92, 405, 34,
                        QStringLiteral("在您添加新题目的同时，希望您能把新题目发一份给我，让这个工具更完善"));
    shareRequest->setWordWrap(true);
    auto *sendHint
        = place<QLabel>(frame, "Label4", 10, 134, 232, 18, QStringLiteral("帮助-->发送信息 （您可以发送消息给我）"));
    // Required-field captions are blue; the request to share questions and the hint on sending
    // them are magenta.
    for (QLabel *label : {questionCaption, answerCaption})
        setTextColour(label, QColor(0, 0, 255));
    for (QLabel *label : {shareRequest, sendHint})
        setTextColour(label, QColor(255, 0, 255));
    auto *addButton = place<QPushButton>(frame, "Command1", 262, 132, 73, 25, QStringLiteral("添加"));
    auto *clearButton = place<QPushButton>(frame, "Command2", 340, 132, 73, 25, QStringLiteral("清空"));
    ui::setTabOrder({m_questionBox, m_answerBox, addButton, clearButton});
    ui::closeOnEscape(this);
    m_questionBox->setFocus();

    connect(addButton, &QPushButton::clicked, this, &AddQuestionWindow::addQuestion);
    connect(clearButton, &QPushButton::clicked, this, &AddQuestionWindow::clearBoxes);
}

void AddQuestionWindow::addQuestion()
{
    // Leading and trailing spaces are dropped, and the trimmed texts are both validated and
    // stored. A box holding only spaces therefore counts as empty.
    const QString question = m_questionBox->text().trimmed();
    const QString answer = m_answerBox->text().trimmed();
    // A problem shows as a hint and leaves both boxes untouched for correction.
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
        // The question and answer shown are the ones already stored in the bank, each on its own
        // line.
        ui::showHint(this, QStringLiteral("这道题已经在题库中了：\n题目：%1\n答案：%2").arg(stored->question, stored->answer));
        return;
    }
    ui::showHint(this, QStringLiteral("添加新题目成功!"));
    // Clearing happens only here, after a new question has been stored.
    clearBoxes();
}

void AddQuestionWindow::clearBoxes()
{
    m_questionBox->clear();
    m_answerBox->clear();
}
