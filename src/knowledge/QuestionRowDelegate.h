#pragma once

#include <QStyledItemDelegate>

// Draws a question of the list with the characters of the search text
// highlighted, and a near match's grey "相似" tag at the right of its cell.
class QuestionRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
