/*
 * Maps a field's text to one of five magnitude bands by its leading value, and each band to a text
 * colour and a tooltip explanation; band 0 has neither.
 */
#include "calc/AmountColour.h"

#include "calc/NumberText.h"

namespace calc {

int amountBand(const QString &text)
{
    const double v = leadingValue(text);
    // Comparisons are strict, so exactly 10,000 is band 1 while 9,999 stays band 0; 150,000 fails
    // the first two tests and passes above 99,999, giving band 2.
    if (v > 9999999)
        return 4;
    if (v > 999999)
        return 3;
    if (v > 99999)
        return 2;
    if (v > 9999)
        return 1;
    return 0;
}

std::optional<unsigned> amountRgb(int band)
{
    switch (band) {
    case 1:
        return 0x32DC64; // RGB(50, 220, 100) green
    case 2:
        return 0x00BEFF; // RGB(0, 190, 255) sky blue
    case 3:
        return 0xA708B1; // RGB(167, 8, 177) purple
    case 4:
        return 0xF08723; // RGB(240, 135, 35) orange
    default:
        return std::nullopt;
    }
}

QString amountBandMeaning(int band)
{
    switch (band) {
    case 1:
        return QStringLiteral("绿色：超过 9,999（上万）");
    case 2:
        return QStringLiteral("天蓝色：超过 99,999（十万以上）");
    case 3:
        return QStringLiteral("紫色：超过 999,999（百万以上）");
    case 4:
        return QStringLiteral("橙色：超过 9,999,999（千万以上）");
    default:
        return {};
    }
}

} // namespace calc
