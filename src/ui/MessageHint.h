#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ui {

// The one "提示" message box of the toolbox: information icon, one OK
// button, modal over parent. The text is plain text.
void showHint(QWidget *parent, const QString &text);

// Tests replace the box with a recorder; pass {} to restore the real box.
using HintHandler = std::function<void(QWidget *parent, const QString &text)>;
void setHintHandler(HintHandler handler);

} // namespace ui
