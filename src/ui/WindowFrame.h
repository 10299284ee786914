#pragma once

#include <QSize>
#include <QString>

class QPoint;
class QRect;
class QWidget;

// The toolbox's windows have fixed borders and open in the middle of the
// screen, inside the part of it that panels leave free.
namespace ui {

enum class MinimiseButton { Shown, Hidden };

// Fixed client size, a close box and no maximise button.
void fixWindowFrame(QWidget *window, int clientWidth, int clientHeight,
                    MinimiseButton minimise = MinimiseButton::Shown);

// Everything a toolbox window does alike: its name, caption and fixed
// frame, deletion on close (each opening starts afresh) and placing.
void setUpWindow(QWidget *window, const QString &name, const QString &caption, int clientWidth, int clientHeight,
                 MinimiseButton minimise = MinimiseButton::Shown);

// When the window is first shown: centres its frame in the screen's free
// area. A window whose laid-out client area is larger than that area gets
// its content in a scroll area (objectName WindowScroll) and is made as
// small as it must be, so that every control stays within reach. Once the
// window manager has framed the window, the frame is kept inside the area.
void placeOnFirstShow(QWidget *window);

// The client size of a scroll area showing content in at most room, given
// the width of a scroll bar: a bar takes room only on the side that
// overflows, and the bar for one side can make the other side overflow.
QSize scrolledClientSize(QSize content, QSize room, int scrollBarExtent);

// The top-left corner of the frame moved inside area where it sticks out;
// when it is larger than the area, its top and left side are kept inside.
QPoint cornerInside(QRect frame, const QRect &area);
// The top-left corner of a frame of the given size centred in area, then
// moved inside it.
QPoint placedFrameCorner(QSize frame, const QRect &area);

} // namespace ui
