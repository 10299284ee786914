#pragma once

#include "calc/NumberText.h"

#include <QString>

// The tooltips of number fields: an amount's 万/亿 reading (amountReading,
// in the number-text module) and what its colour means. The fields
// themselves keep the exact figure.
namespace calc {

// The tooltip of a number field showing text: the reading of its leading
// numeric value counted in unit (10000 for a field in 万), and for an
// amount-coloured field what its colour means. Empty when there is nothing
// to say.
QString amountTip(const QString &text, bool coloured, double unit = 1);

} // namespace calc
