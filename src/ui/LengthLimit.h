#pragma once

#include <QString>

class QLineEdit;

namespace ui {

// field takes at most maxCharacters characters. A change that would make it
// longer (a paste, a drop, an input method's commit) is refused whole, never
// cut, and the player is told the limit in a "提示": what names the field
// ("题目", "搜索内容").
void limitLength(QLineEdit *field, qsizetype maxCharacters, const QString &what);

} // namespace ui
