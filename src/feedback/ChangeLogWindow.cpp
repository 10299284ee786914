#include "feedback/ChangeLogWindow.h"

#include "feedback/ChangeLog.h"
#include "ui/FieldRules.h"
#include "ui/Layout.h"

#include <QPlainTextEdit>

ChangeLogWindow::ChangeLogWindow(QWidget *parent)
    : FixedDialog(QStringLiteral("ChangeLogWindow"), QStringLiteral("更新日志"), QSize(513, 407), parent)
{
    m_text1 = ui::place<QPlainTextEdit>(this, "Text1", 0, 0, 513, 407);
    m_text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text1->setFont(feedback::songTypeface(10.5));
    // Shown for reading; typing is discarded.
    ui::applyEntryRule(m_text1, calc::EntryRule::NoTyping);

    m_text1->setPlainText(feedback::readChangeLog(feedback::changeLogPath()));
}
