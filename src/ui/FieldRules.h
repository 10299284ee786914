#pragma once

#include "calc/EntryRule.h"

#include <QList>

class QComboBox;
class QLineEdit;
class QWidget;

// The shared behaviour of the calculators' fields, attached to controls.
namespace ui {

// Filters typed characters (key presses and input-method commits) of a line
// edit, an editable combo box or a text area by rule. A digits-only line edit
// or combo box also refuses pasted or dropped text that is not all digits;
// the paste shortcut Ctrl+V types a control character and so never pastes.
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

} // namespace ui
