#include "calc/AmountReading.h"

#include "calc/AmountColour.h"
#include "calc/NumberText.h"

#include <QStringList>

#include <cmath>

namespace calc {

QString amountReading(double value)
{
    if (!std::isfinite(value) || std::fabs(value) < 10000)
        return {};
    // The decimal digits of the figure as the fields show it (15 significant
    // digits), so that a half in decimal rounds as the player expects.
    const QString scientific = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde+XX
    const QString digits = scientific.left(1) + scientific.mid(2, 14);
    int exponent = scientific.mid(scientific.indexOf(u'e') + 1).toInt();
    int kept = digits.left(4).toInt();
    if (digits.at(4) >= u'5')
        ++kept;
    if (kept == 10000) {
        kept = 1000;
        ++exponent;
    }

    // kept × 10^(exponent − 3), in the unit 10^unitPower.
    const int unitPower = exponent >= 12 ? 12 : exponent >= 8 ? 8 : 4;
    const char *unit = unitPower == 12 ? "万亿" : unitPower == 8 ? "亿" : "万";
    const int wholeDigits = exponent - unitPower + 1;
    const QString keptDigits = QString::number(kept);
    QString figure;
    if (wholeDigits >= 4) {
        figure = keptDigits + QString(wholeDigits - 4, u'0');
    } else {
        figure = keptDigits.left(wholeDigits) + u'.' + keptDigits.mid(wholeDigits);
        while (figure.endsWith(u'0'))
            figure.chop(1);
        if (figure.endsWith(u'.'))
            figure.chop(1);
    }
    return (value < 0 ? QStringLiteral("-") : QString()) + figure + QString::fromUtf8(unit);
}

QString amountTip(const QString &text, bool coloured, double unit)
{
    QStringList lines;
    if (const QString reading = amountReading(round15(leadingValue(text) * unit)); !reading.isEmpty())
        lines << reading;
    if (coloured) {
        if (const QString meaning = amountBandMeaning(amountBand(text)); !meaning.isEmpty())
            lines << meaning;
    }
    return lines.join(u'\n');
}

} // namespace calc
