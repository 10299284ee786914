#pragma once

#include "feedback/ConnectionState.h"
#include "feedback/FixedDialog.h"

class QComboBox;
class QListWidget;
class QPlainTextEdit;

// 发送消息: mails the author a short message (a bug, a suggestion, a new
// exam question); progress and errors go to the log list, never to a box.
class SendMessageWindow : public feedback::FixedDialog {
    Q_OBJECT

public:
    explicit SendMessageWindow(
        QWidget *parent = nullptr, const feedback::ConnectionSources &sources = feedback::ConnectionSources());

private:
    void sendMessage();
    // Adds a line with its time stamp; returns the new row.
    int logStamped(const QString &text);

    // The message type, sent as the mail's subject.
    QComboBox *m_typePicker;
    QPlainTextEdit *m_messageText;
    QListWidget *m_logList;
};
