/*
 * Builds the change-log window: one read-only text view covering the whole fixed client area,
 * filled once when the window is constructed.
 */
#include "feedback/ChangeLogWindow.h"

#include "feedback/ChangeLog.h"
#include "ui/FieldRules.h"
#include "ui/Layout.h"

#include <QPlainTextEdit>

ChangeLogWindow::ChangeLogWindow(QWidget *parent)
    : FixedDialog(QStringLiteral("ChangeLogWindow"), QStringLiteral("更新日志"), QSize(513, 407), parent)
{
    auto *logText = ui::place<QPlainTextEdit>(this, "Text1", 0, 0, 513, 407);
    logText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    logText->setFont(feedback::songTypeface(10.5));
    // Shown for reading; typing is discarded.
    ui::applyEntryRule(logText, calc::EntryRule::NoTyping);
    logText->setFocus();

    // A missing, unreadable or non-regular file gives empty text, so the window still opens, only
    // blank.
    logText->setPlainText(feedback::readChangeLog(feedback::changeLogPath()));
}
