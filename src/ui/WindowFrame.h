#pragma once

#include <QString>

class QWidget;

// The toolbox's windows have fixed borders and open in the middle of the
// screen.
namespace ui {

enum class MinimiseButton { Shown, Hidden };

// Fixed client size, a close box and no maximise button.
void fixWindowFrame(QWidget *window, int clientWidth, int clientHeight,
                    MinimiseButton minimise = MinimiseButton::Shown);

// Everything a toolbox window does alike: its name, caption and fixed
// frame, deletion on close (each opening starts afresh) and centring.
void setUpWindow(QWidget *window, const QString &name, const QString &caption, int clientWidth, int clientHeight,
                 MinimiseButton minimise = MinimiseButton::Shown);

// Moves the window to the middle of its screen when it is first shown,
// once its frame is known.
void centreOnFirstShow(QWidget *window);

} // namespace ui
