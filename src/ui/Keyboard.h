#pragma once

#include <QList>
#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;

// Working a window with the keyboard alone: Enter runs a frame's 计算, Esc
// closes a window, Tab follows the reading order and skips the fields the
// program writes.
namespace ui {

// Enter in any field of frame clicks compute; Enter on one of the frame's
// push buttons clicks that button instead.
void runOnEnter(QWidget *frame, QAbstractButton *compute);

// Esc closes window as its close box does. Dialogs do this themselves.
void closeOnEscape(QWidget *window);

// Tab visits controls in this order, Shift+Tab the other way round.
void setTabOrder(const QList<QWidget *> &controls);

// A field the program writes: Tab passes it by, the mouse still reaches it
// to select and copy.
void skipInTabOrder(const QList<QWidget *> &fields);

// Text the player can select and copy with the mouse (right-click → 复制)
// and with the keyboard (Ctrl+A, Ctrl+C); Tab reaches it when reachable.
void makeSelectable(QLabel *label, bool reachable);

// Shown on each button that replaces the main window until closed.
QString replacesMainWindowTip();

} // namespace ui
