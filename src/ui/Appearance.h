#pragma once

#include <QColor>
#include <QObject>

// The 高对比度 view: the coloured texts (amounts, the simulator's 生命 and
// 真气 bars) darkened in their own hue until they stand at least 4.5 : 1
// against their background, for players who find the light colours hard to
// read. Off by default: the laid-out look. Open windows follow a change at once.
namespace ui {

class Appearance : public QObject
{
    Q_OBJECT

public:
    static Appearance *instance();

    bool highContrast() const { return m_highContrast; }
    void setHighContrast(bool on);

signals:
    void highContrastChanged(bool on);

private:
    Appearance() = default;
    bool m_highContrast = false;
};

bool highContrast();

// The colour itself; in the high-contrast view a shade of it that reads
// against background.
QColor readableText(const QColor &colour, const QColor &background);

} // namespace ui
