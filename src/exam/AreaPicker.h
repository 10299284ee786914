#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

namespace exam {

// A screenshot over the whole screen on which the player drags a rectangle
// around the exam question. Esc (or a click without dragging) cancels.
class AreaPicker : public QWidget
{
    Q_OBJECT

public:
    explicit AreaPicker(const QImage &screenshot, QWidget *parent = nullptr);

signals:
    // The chosen area, from the top left corner of the screen.
    void chosen(const QRect &area);
    void cancelled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // From the pixel where the drag began to the one where it is, both in.
    QRect dragged() const
    {
        return QRect(QPoint(qMin(m_from.x(), m_to.x()), qMin(m_from.y(), m_to.y())),
                     QPoint(qMax(m_from.x(), m_to.x()), qMax(m_from.y(), m_to.y())));
    }

    QImage m_screenshot;
    QPoint m_from;
    QPoint m_to;
    bool m_dragging = false;
};

} // namespace exam
