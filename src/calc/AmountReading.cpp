/*
 * Builds a number field's tooltip from up to two lines joined by a newline; it is empty when
 * neither line applies.
 */
#include "calc/AmountReading.h"

#include "calc/AmountColour.h"

#include <QStringList>

namespace calc {

QString amountTip(const QString &text, bool coloured, double unit)
{
    QStringList lines;
    // The value is scaled by unit before it is read, so "3" in a field counted in 万 is read as
    // 30000.
    if (const QString reading = amountReading(round15(leadingValue(text) * unit)); !reading.isEmpty())
        lines << reading;
    if (coloured) {
        if (const QString meaning = amountBandMeaning(amountBand(text)); !meaning.isEmpty())
            lines << meaning;
    }
    return lines.join(u'\n');
}

} // namespace calc
