/*
 * Declares the about dialog, which keeps its own copy of the author's contact details and the two
 * link labels it watches for clicks.
 */
#pragma once

#include "feedback/AuthorContact.h"
#include "feedback/FixedDialog.h"

class QLabel;

// 关于: the program's name, version, author and contact links.
class AboutWindow : public feedback::FixedDialog {
    Q_OBJECT

public:
    explicit AboutWindow(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onChatLinkClicked();
    void onMailLinkClicked();

    feedback::AuthorContact m_author;
    QLabel *m_chatLink;
    QLabel *m_mailLink;
};
