#pragma once

#include <QComboBox>
#include <QString>
#include <QWidget>

// Controls sit at their laid-out pixel positions; each keeps its laid-out
// name as objectName, so tests and players' guides can name it.
namespace ui {

template <class W, class... Args>
W *place(QWidget *parent, const QString &name, int x, int y, int w, int h, Args &&...args)
{
    auto *widget = new W(std::forward<Args>(args)..., parent);
    widget->setObjectName(name);
    widget->setGeometry(x, y, w, h);
    return widget;
}

// An editable drop-down list for a level ("数字可选择或直接填写"), 23 pixels
// high, showing text. Typed text stays as typed: no completion from the list.
inline QComboBox *placeLevelPicker(QWidget *parent, const QString &name, int x, int y, int w, const QString &text)
{
    auto *combo = place<QComboBox>(parent, name, x, y, w, 23);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->setEditText(text);
    return combo;
}

// Name of element index of a control array, e.g. arrayName("Text3", 2) == "Text3_2".
inline QString arrayName(const QString &name, int index)
{
    return name + u'_' + QString::number(index);
}

// Twips (1/15 pixel, the unit of some laid-out sizes) to pixels.
constexpr int twips(int t) { return t / 15; }

} // namespace ui
