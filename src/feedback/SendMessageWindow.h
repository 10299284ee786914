#pragma once

#include "feedback/ConnectionState.h"
#include "feedback/FixedDialog.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// 发送消息: mails the author a short message (a bug, a suggestion, a new
// exam question); progress and errors go to the log list, never to a box.
class SendMessageWindow : public feedback::FixedDialog {
    Q_OBJECT

public:
    explicit SendMessageWindow(
        QWidget *parent = nullptr, const feedback::ConnectionSources &sources = feedback::ConnectionSources());

private:
    void onCommand1Clicked();
    // Adds a line with its time stamp; returns the new row.
    int logStamped(const QString &text);

    QLabel *m_label1;
    QComboBox *m_combo1;
    QPushButton *m_command1;
    QLabel *m_label2;
    QPlainTextEdit *m_text2;
    QListWidget *m_list1;
};
