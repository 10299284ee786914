/*
 * Builds the 发送消息 dialog: a type picker whose text becomes the mail's subject, a text box for the
 * body, and a log list that opens with the connection lines read from the given sources. Clicking
 * 发送 runs sendMessage(), which checks both fields, reads the mail account from the settings afresh
 * and sends through a Mailer on the window's own thread. The user sees the outcome only as
 * time-stamped log lines.
 */
#include "feedback/SendMessageWindow.h"

#include "base/Clock.h"
#include "feedback/Mailer.h"
#include "ui/FieldRules.h"
#include "ui/Keyboard.h"
#include "ui/Layout.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using ui::place;

SendMessageWindow::SendMessageWindow(QWidget *parent, const feedback::ConnectionSources &sources)
    : FixedDialog(QStringLiteral("SendMessageWindow"), QStringLiteral("发送消息"), QSize(376, 303), parent)
{
    auto *typeCaption = place<QLabel>(this, "Label1", 8, 13, 81, 25, QStringLiteral("信息类型："));
    typeCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_typePicker = place<QComboBox>(this, "Combo1", 80, 8, 209, 22);
    m_typePicker->setEditable(true);
    m_typePicker->setInsertPolicy(QComboBox::NoInsert);
    m_typePicker->addItems(
        { QStringLiteral("发现BUG"), QStringLiteral("提供建议"), QStringLiteral("新增题目"), QStringLiteral("其它") });
    // With no item selected, the edit text shows "BUG". An editable combo's currentText() returns
    // the edit text, so an untouched picker sends "BUG" as the subject.
    m_typePicker->setCurrentIndex(-1);
    m_typePicker->setEditText(QStringLiteral("BUG"));
    // The type is chosen from the list, never typed.
    ui::applyEntryRule(m_typePicker, calc::EntryRule::NoTyping);
    auto *sendButton = place<QPushButton>(this, "Command1", 304, 8, 65, 25, QStringLiteral("发送"));
    auto *textCaption = place<QLabel>(this, "Label2", 8, 40, 121, 25, QStringLiteral("信息内容描述："));
    textCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_messageText = place<QPlainTextEdit>(this, "Text2", 8, 64, 361, 145);
    m_messageText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_logList = place<QListWidget>(this, "List1", 8, 208, 361, 64);
    ui::setTabOrder({m_typePicker, sendButton, m_messageText, m_logList});
    m_typePicker->setFocus();

    connect(sendButton, &QPushButton::clicked, this, &SendMessageWindow::sendMessage);

    m_logList->addItems(feedback::connectionLines(feedback::readConnectionState(sources)));
}

int SendMessageWindow::logStamped(const QString &text)
{
    const QDateTime moment = base::now();
    // For example, "abc" logged at 09:05:03 becomes "abc【2024-01-02   09:05:03】", with three
    // spaces between date and time.
    m_logList->addItem(text + u'【' + moment.toString(QStringLiteral("yyyy-MM-dd   HH:mm:ss")) + u'】');
    m_logList->scrollToBottom();
    // The returned row is the line just added; sendMessage() uses it to put a tooltip on its error
    // line.
    return m_logList->count() - 1;
}

void SendMessageWindow::sendMessage()
{
    if (m_typePicker->currentText().isEmpty()) {
        logStamped(QStringLiteral(">> 请输入标题..."));
        return;
    }
    if (m_messageText->toPlainText().isEmpty()) {
        logStamped(QStringLiteral(">> 请输入内容描述..."));
        return;
    }
    logStamped(QStringLiteral(">> 正向【青石客】发送信息,请稍等....."));
    // The send blocks the window; let the line above paint first.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // The account is read again for every send, so changed settings apply without reopening the
    // window. The author's address is both sender and recipient.
    const feedback::MailAccount account = feedback::MailAccount::fromSettings();
    feedback::MailMessage message;
    message.from = account.address;
    message.to = account.address;
    message.subject = m_typePicker->currentText();
    message.body = m_messageText->toPlainText();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A temporary Mailer is used because each Mailer allows only one send. The call blocks until
    // the mail is taken or fails, and only then is the wait cursor restored.
    const feedback::SendResult result = feedback::Mailer(account).send(message);
    QApplication::restoreOverrideCursor();

    if (result.sent) {
        logStamped(QStringLiteral(">> 已向 【青石客】发送一条信息..."));
        return;
    }
    // The reason in the line itself; the tooltip adds the mail library's own words.
    const int row = logStamped(QStringLiteral(">> 出现错误 : ") + result.reason);
    // The row comes from logStamped(), so the tooltip goes on the error line just added.
    m_logList->item(row)->setToolTip(result.error);
}
