#pragma once

#include "calc/EntryRule.h"

#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// The shared behaviour of the calculators' fields, attached to controls.
namespace ui {

// Filters typed characters (key presses and input-method commits) of a line
// edit, an editable combo box or a text area by rule; keys that do not type
// (Tab, Esc, Enter in a one-line field, shortcuts) go on as usual. A
// digits-only line edit or combo box takes pasted or dropped text only when
// it is all digits, however it is pasted. A no-typing field refuses every
// paste: Ctrl+V, Shift+Insert, the right-click menu's 粘贴 (shown disabled),
// the middle mouse button and drag and drop; a no-typing text area passes
// Tab on to the next control.
void applyEntryRule(QWidget *field, calc::EntryRule rule);

// Recolours field from its own text on every change, typed or written by
// the program, and when the 高对比度 view is turned on or off. Its tooltip
// gives the amount's 万/亿 reading and what the colour means.
void applyAmountColour(QLineEdit *field);

// A row array: a change of any element recolours every element, in order.
void applyAmountColour(const QList<QLineEdit *> &fields);

// Sets the field's text colour and tooltip from its current text now.
void recolour(QLineEdit *field);

// A number field without amount colours: its tooltip gives the 万/亿 reading
// of an amount of 10,000 or more, the field's figure counted in unit
// (10000 for a field in 万).
void applyAmountReading(QLineEdit *field, double unit = 1);
// Fields the program writes its results into: Tab passes them by, the mouse
// still reaches them, and a right-click with nothing selected selects the
// whole text, so that 复制 copies it (as do Ctrl+A and Ctrl+C).
void setUpResultFields(const QList<QLineEdit *> &fields);

// Shown text the player can select and copy: with the mouse, a right-click
// menu of 复制 and 全选 (a right-click with nothing selected selects all),
// and with the keyboard Ctrl+A and Ctrl+C once it has the focus. Tab
// reaches it when reachable.
void makeSelectable(QLabel *label, bool reachable);

} // namespace ui
