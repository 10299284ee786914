/*
 * Holds the one high-contrast switch, which emits its signal only when the value actually changes;
 * readableText passes colours through unchanged unless the switch is on.
 */
#include "ui/Appearance.h"

#include "calc/Contrast.h"

namespace ui {

Appearance *Appearance::instance()
{
    static Appearance appearance;
    return &appearance;
}

void Appearance::setHighContrast(bool on)
{
    if (on == m_highContrast)
        return;
    m_highContrast = on;
    emit highContrastChanged(on);
}

bool highContrast()
{
    return Appearance::instance()->highContrast();
}

QColor readableText(const QColor &colour, const QColor &background)
{
    if (!highContrast())
        return colour;
    return QColor::fromRgb(calc::readableOn(colour.rgb() & 0xFFFFFF, background.rgb() & 0xFFFFFF));
}

} // namespace ui
