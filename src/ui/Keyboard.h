#pragma once

#include <QList>
#include <QString>

class QAbstractButton;
class QKeySequence;
class QWidget;

// Working a window with the keyboard alone: Enter runs a frame's 计算, Esc
// closes a window, Tab follows the reading order.
namespace ui {

// Enter in any field of frame clicks compute; Enter on one of the frame's
// push buttons clicks that button instead.
void runOnEnter(QWidget *frame, QAbstractButton *compute);

// Esc closes window as its close box does. Dialogs do this themselves.
void closeOnEscape(QWidget *window);

// key runs window's shortcut also from its text fields, which take some
// Ctrl keys for themselves (on Linux Ctrl+E moves to the end of the line;
// End still does).
void keepShortcutFromFields(QWidget *window, const QKeySequence &key);

// Tab visits controls in this order, Shift+Tab the other way round.
void setTabOrder(const QList<QWidget *> &controls);

// Shown on each button that replaces the main window until closed.
QString replacesMainWindowTip();

} // namespace ui
