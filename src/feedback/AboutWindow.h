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
    void onLabel10Clicked();
    void onLabel11Clicked();

    feedback::AuthorContact m_author;
    QLabel *m_label6;
    QLabel *m_label10;
    QLabel *m_label11;
};
