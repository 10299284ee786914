#pragma once

#include <QDialog>
#include <QFont>

namespace feedback {

// A modal information window: fixed client area, no maximise or minimise
// button, opened in the middle of the screen and deleted when closed.
class FixedDialog : public QDialog {
    Q_OBJECT

public:
    FixedDialog(const QString &name, const QString &caption, QSize client, QWidget *parent);
};

// 宋体 at the given point size, with the Chinese faces of Linux desktops behind it.
QFont songTypeface(qreal points);

} // namespace feedback
