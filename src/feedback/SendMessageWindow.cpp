#include "feedback/SendMessageWindow.h"

#include "base/Clock.h"
#include "base/Settings.h"
#include "feedback/MailPassword.h"
#include "ui/FieldRules.h"
#include "ui/Keyboard.h"
#include "ui/Layout.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>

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
    m_typePicker->setCurrentIndex(-1);
    m_typePicker->setEditText(QStringLiteral("BUG"));
    // The type is chosen from the list, never typed.
    ui::applyEntryRule(m_typePicker, calc::EntryRule::NoTyping);
    m_sendButton = place<QPushButton>(this, "Command1", 304, 8, 65, 25, QStringLiteral("发送"));
    auto *textCaption = place<QLabel>(this, "Label2", 8, 40, 121, 25, QStringLiteral("信息内容描述："));
    textCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_messageText = place<QPlainTextEdit>(this, "Text2", 8, 64, 361, 145);
    m_messageText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_logList = place<QListWidget>(this, "List1", 8, 208, 361, 64);
    // The strip under the log: the send in progress, or the plain-text password warning.
    m_sendingNote = place<QLabel>(this, "SendStatus", 8, 278, 289, 20, QStringLiteral("正在发送…"));
    m_sendingNote->hide();
    m_cancelButton = place<QPushButton>(this, "CancelSend", 304, 276, 65, 25, QStringLiteral("取消"));
    m_cancelButton->hide();
    m_plainPasswordNote = place<QLabel>(this, "PlainPasswordNote", 8, 278, 361, 20,
                                        QStringLiteral("注意：邮箱密码以明文保存在 toolbox.ini 中"));
    m_plainPasswordNote->setStyleSheet(QStringLiteral("color: #c00000;"));
    m_plainPasswordNote->setToolTip(
        QStringLiteral("%1 中的 [mail] password 是明文。运行 jyxz-toolbox set-mail-password 把密码存入系统密钥环，"
                       "再删去这一行。")
            .arg(QDir::toNativeSeparators(base::settingsFile())));
    m_plainPasswordNote->setVisible(feedback::settingsHoldPassword());
    ui::setTabOrder({m_typePicker, m_sendButton, m_messageText, m_logList, m_cancelButton});
    m_typePicker->setFocus();

    connect(m_sendButton, &QPushButton::clicked, this, &SendMessageWindow::sendMessage);
    connect(m_cancelButton, &QPushButton::clicked, this, &SendMessageWindow::cancelSend);

    m_logList->addItems(feedback::connectionLines(feedback::readConnectionState(sources)));
}

SendMessageWindow::~SendMessageWindow()
{
    if (m_sendThread) {
        m_mailer->cancel();
        m_sendThread->wait();
    }
}

int SendMessageWindow::logStamped(const QString &text)
{
    const QDateTime moment = base::now();
    m_logList->addItem(text + u'【' + moment.toString(QStringLiteral("yyyy-MM-dd   HH:mm:ss")) + u'】');
    m_logList->scrollToBottom();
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

    feedback::MailAccount account = feedback::MailAccount::fromSettings();
    feedback::MailMessage message;
    message.from = account.address;
    message.to = account.address;
    message.subject = m_typePicker->currentText();
    message.body = m_messageText->toPlainText();

    showSending(true);
    // The keyring answers later, or not at all when it waits for an unlock.
    m_keyringWait = new QObject(this);
    feedback::readKeyringPassword(m_keyringWait,
                                  [this, account, message](const feedback::KeyringAnswer &answer) mutable {
                                      // Deleted later: this runs inside the keyring's signal.
                                      m_keyringWait->deleteLater();
                                      m_keyringWait = nullptr;
                                      account.takeKeyringAnswer(answer);
                                      sendWithPassword(account, message);
                                  });
}

void SendMessageWindow::sendWithPassword(feedback::MailAccount account, const feedback::MailMessage &message)
{
    m_mailer = std::make_shared<feedback::Mailer>(std::move(account));
    if (const QString problem = m_mailer->accountProblem(); !problem.isEmpty()) {
        m_mailer.reset();
        showFinished({false, problem, problem});
        return;
    }
    m_sendResult = std::make_shared<feedback::SendResult>();
    m_sendThread.reset(
        QThread::create([mailer = m_mailer, result = m_sendResult, message] { *result = mailer->send(message); }));
    connect(m_sendThread.get(), &QThread::finished, this, &SendMessageWindow::sendFinished);
    m_sendThread->start();
}

void SendMessageWindow::cancelSend()
{
    if (m_keyringWait) {
        delete m_keyringWait; // at once, so that a late answer is dropped
        m_keyringWait = nullptr;
        showFinished({false, {}, {}, true});
    } else if (m_mailer) {
        m_mailer->cancel(); // the thread ends at once and reports the cancel
    }
}

void SendMessageWindow::sendFinished()
{
    m_sendThread->wait();
    m_sendThread.reset();
    m_mailer.reset();
    const feedback::SendResult result = *m_sendResult;
    m_sendResult.reset();
    showFinished(result);
}

void SendMessageWindow::showFinished(const feedback::SendResult &result)
{
    showSending(false);
    if (result.sent) {
        logStamped(QStringLiteral(">> 已向 【青石客】发送一条信息..."));
        return;
    }
    if (result.cancelled) {
        logStamped(QStringLiteral(">> 发送已取消"));
        return;
    }
    // The reason in the line itself; the tooltip adds the mail library's own words.
    const int row = logStamped(QStringLiteral(">> 出现错误 : ") + result.reason);
    m_logList->item(row)->setToolTip(result.error);
}

void SendMessageWindow::showSending(bool sending)
{
    m_sendButton->setEnabled(!sending);
    m_sendingNote->setVisible(sending);
    m_cancelButton->setVisible(sending);
    m_plainPasswordNote->setVisible(!sending && feedback::settingsHoldPassword());
}
