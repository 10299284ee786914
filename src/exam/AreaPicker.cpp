/*
 * Shows a frozen screenshot over the whole primary screen and lets the player drag out a rectangle
 * on it. A left press starts the drag and moves the far corner while the mouse moves. Release ends
 * it with chosen() or cancelled(), then closes the window. dragged() orders the two corners, so a
 * drag in any direction gives the same rectangle. paintEvent dims everything but that rectangle,
 * so the repaint each mouse event asks for shows the area growing. Esc cancels at any time.
 */
#include "exam/AreaPicker.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace exam {
namespace {
// Smaller than this is a click, not an area: no question fits in it.
constexpr int SmallestSide = 8;
} // namespace

AreaPicker::AreaPicker(const QImage &screenshot, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_screenshot(screenshot)
{
    setObjectName(QStringLiteral("ExamAreaPicker"));
    // Every way out calls close(), so the picker frees itself; callers can create it with new and
    // no parent.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("框选题目区域"));
    setCursor(Qt::CrossCursor);
    // Covering the primary screen exactly makes a point in the widget the same point of that
    // screen, which is the unit chosen() reports in.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
}

void AreaPicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The screenshot is stretched to the window's rectangle if its size differs.
    painter.drawImage(rect(), m_screenshot);
    // The screen dimmed, the area being chosen at full brightness.
    const QRect area = dragged();
    QRegion dim(rect());
    // Before the first press the whole screen is dimmed; only a drag in progress cuts its area
    // out.
    if (m_dragging)
        dim -= area;
    painter.setClipRegion(dim);
    painter.fillRect(rect(), QColor(0, 0, 0, 110));
    painter.setClipping(false);
    const QString hint = QStringLiteral("拖动鼠标框住题目，Esc 取消");
    QFont font = painter.font();
    font.setPixelSize(18);
    painter.setFont(font);
    const QRect hintBox = painter.fontMetrics().boundingRect(hint).adjusted(-12, -8, 12, 8);
    const QRect hintPlace(QPoint((width() - hintBox.width()) / 2, 24), hintBox.size());
    painter.fillRect(hintPlace, QColor(0, 0, 0, 190));
    painter.setPen(Qt::white);
    painter.drawText(hintPlace, Qt::AlignCenter, hint);
    if (m_dragging) {
        painter.setPen(QPen(QColor(255, 200, 0), 2));
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
}

void AreaPicker::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_from = m_to = event->position().toPoint();
    m_dragging = true;
    update();
}

void AreaPicker::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    m_to = event->position().toPoint();
    update();
}

void AreaPicker::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    m_to = event->position().toPoint();
    m_dragging = false;
    // Clipping to the window drops any part of a drag that ended outside it. Example: press at
    // (10,10), release at (14,40) gives width 5, under SmallestSide, so this counts as a click and
    // is cancelled.
    const QRect area = dragged().intersected(rect());
    if (area.width() < SmallestSide || area.height() < SmallestSide)
        emit cancelled();
    else
        emit chosen(area);
    // The signal is sent before close(), so receivers act while the picker still exists.
    close();
}

void AreaPicker::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) {
        // Keys other than Esc get the default handling.
        QWidget::keyPressEvent(event);
        return;
    }
    emit cancelled();
    close();
}

} // namespace exam
