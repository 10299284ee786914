/*
 * A frameless tooltip-style frame that lists each stat of a build before and after a step. showFor
 * computes the values of the current build and of the stepped one, or of the current one again
 * when the step was refused, so a refused step shows no change. It colours each changed value and
 * places the frame beside the anchor widget, kept on its screen.
 */
#include "simulator/BuildPreview.h"

#include "calc/NumberText.h"

#include <QGridLayout>
#include <QLabel>
#include <QScreen>

#include <algorithm>

namespace simulator {
namespace {

// Dark enough to read on the light tooltip background.
const QColor Gain(0x1b, 0x7a, 0x2e);
const QColor Loss(0xc0, 0x1c, 0x1c);

} // namespace

QString statText(const std::optional<double> &value)
{
    // A stat with no value shows as a dash.
    return value ? calc::numberText(*value) : QStringLiteral("—");
}

BuildPreview::BuildPreview(QWidget *parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("BuildPreview"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(1);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("PreviewTitle"));
    m_title->setWordWrap(true);
    // Four times the width of 内功防御, so a long title wraps rather than widening the frame.
    m_title->setFixedWidth(m_title->fontMetrics().horizontalAdvance(QStringLiteral("内功防御")) * 4);
    grid->addWidget(m_title, 0, 0, 1, 4);
    for (int k = 0; k < StatCount; ++k) {
        grid->addWidget(new QLabel(QString::fromUtf8(StatNames[k]), this), k + 1, 0);
        m_before[k] = new QLabel(this);
        m_before[k]->setObjectName(QStringLiteral("PreviewBefore_%1").arg(k));
        m_before[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(m_before[k], k + 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("→"), this), k + 1, 2);
        m_after[k] = new QLabel(this);
        m_after[k]->setObjectName(QStringLiteral("PreviewAfter_%1").arg(k));
        m_after[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Drawn in its own palette's text colour, not the tooltip's.
        m_after[k]->setForegroundRole(QPalette::WindowText);
        grid->addWidget(m_after[k], k + 1, 3);
    }
}

void BuildPreview::showFor(const QWidget *button, const QWidget *anchor, const QString &step, const Build &now,
                           const std::optional<Build> &after, const QString &reason)
{
    const BuildValues before = buildValues(now);
    const BuildValues next = buildValues(after.value_or(now));
    const QString what = after ? QStringLiteral("点 %1 之后：").arg(step) : QStringLiteral("%1：%2").arg(step, reason);
    // The button's own tooltip, when it has one, comes first on its own line.
    m_title->setText(button->toolTip().isEmpty() ? what : button->toolTip() + u'\n' + what);
    for (int k = 0; k < StatCount; ++k) {
        m_before[k]->setText(statText(before.stats[k]));
        m_after[k]->setText(statText(next.stats[k]));
        QPalette pal = m_after[k]->palette();
        QColor colour = palette().color(QPalette::ToolTipText);
        // Green for a rise and red for a fall; unchanged or missing values keep the tooltip text
        // colour.
        if (before.stats[k] && next.stats[k] && *next.stats[k] != *before.stats[k])
            colour = *next.stats[k] > *before.stats[k] ? Gain : Loss;
        pal.setColor(QPalette::WindowText, colour);
        m_after[k]->setPalette(pal);
        QFont font = m_after[k]->font();
        // Bold exactly when coloured.
        font.setBold(colour == Gain || colour == Loss);
        m_after[k]->setFont(font);
    }
    // Sized before placing, since the clamp below uses the new width and height.
    adjustSize();
    // Kept on the screen.
    QPoint corner = anchor->mapToGlobal(QPoint(anchor->width() + 4, 0));
    if (const QScreen *screen = anchor->screen()) {
        const QRect area = screen->availableGeometry();
        corner.setX(std::min(corner.x(), area.right() - width()));
        // The top edge wins when the frame is taller than the area. An anchor at y 900, area
        // bottom 1000 and height 300 give y 700.
        corner.setY(std::max(area.top(), std::min(corner.y(), area.bottom() - height())));
    }
    move(corner);
    show();
}

} // namespace simulator
