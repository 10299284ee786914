#pragma once

#include "simulator/Build.h"

#include <QFrame>

#include <array>

class QLabel;

namespace simulator {

// What a +1, +5, −1 or −5 would make of every derived value, shown beside
// the button before it is pressed: a gain in green, a loss in red.
class BuildPreview : public QFrame
{
    Q_OBJECT

public:
    explicit BuildPreview(QWidget *parent);

    // Shown to the right of anchor. step names the button ("力量 +5"); after
    // is the build the click would give, nothing when the click would be
    // refused (reason says why).
    void showFor(const QWidget *button, const QWidget *anchor, const QString &step, const Build &now,
                 const std::optional<Build> &after, const QString &reason);

private:
    QLabel *m_title = nullptr;
    std::array<QLabel *, StatCount> m_before{};
    std::array<QLabel *, StatCount> m_after{};
};

// The text a derived value shows: the whole number, or for 生命 and 真气
// the bar's caption figure.
QString statText(const std::optional<double> &value);

} // namespace simulator
