#pragma once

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

// Name of element index of a control array, e.g. arrayName("Text3", 2) == "Text3_2".
inline QString arrayName(const QString &name, int index)
{
    return name + u'_' + QString::number(index);
}

// Twips (the layout unit of the original forms) to pixels.
constexpr int twips(int t) { return t / 15; }

} // namespace ui
