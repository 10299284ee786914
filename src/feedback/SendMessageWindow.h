#pragma once

#include "feedback/ConnectionState.h"
#include "feedback/FixedDialog.h"
#include "feedback/Mailer.h"

#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QThread;

// 发送消息: mails the author a short message (a bug, a suggestion, a new
// exam question); progress and errors go to the log list, never to a box.
// The mail goes out on a thread of its own, so the window stays usable and
// the send can be cancelled.
class SendMessageWindow : public feedback::FixedDialog {
    Q_OBJECT

public:
    explicit SendMessageWindow(
        QWidget *parent = nullptr, const feedback::ConnectionSources &sources = feedback::defaultConnectionSources());
    // Closing the window cancels a send that is still running.
    ~SendMessageWindow() override;

private:
    void sendMessage();
    void sendWithPassword(feedback::MailAccount account, const feedback::MailMessage &message);
    void cancelSend();
    void sendFinished();
    void showFinished(const feedback::SendResult &result);
    void showSending(bool sending);
    // Adds a line with its time stamp; returns the new row.
    int logStamped(const QString &text);

    // The message type, sent as the mail's subject.
    QComboBox *m_typePicker;
    QPushButton *m_sendButton;
    QPlainTextEdit *m_messageText;
    QListWidget *m_logList;
    QLabel *m_sendingNote;
    QPushButton *m_cancelButton;
    QLabel *m_plainPasswordNote;

    // While the keyring is asked for the password: owns the pending answer.
    QObject *m_keyringWait = nullptr;
    // While the mail is on its way.
    std::shared_ptr<feedback::Mailer> m_mailer;
    std::shared_ptr<feedback::SendResult> m_sendResult;
    std::unique_ptr<QThread> m_sendThread;
};
