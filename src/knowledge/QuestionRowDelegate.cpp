/*
 * Paints one row of the question list in two passes: the style first draws the cell's background,
 * selection and focus with the text removed, then the text is laid out by hand so that ranges of
 * characters can carry their own background. The model supplies the near-match tag and the search
 * text through its own roles. The tag is drawn first at the right edge and narrows the room left
 * for the question. The question is then elided to fit, and only after that are the highlight
 * spans found, so their offsets index the string actually drawn.
 */
#include "knowledge/QuestionRowDelegate.h"

#include "knowledge/QuestionListModel.h"
#include "knowledge/QuestionRules.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

namespace {

// Highlighted characters: on a soft yellow, in the list's own text colour,
// so they read on the alternating rows and on the selection alike.
const QColor HighlightBackground(255, 230, 120);
// The near-match tag: grey, quieter than the question.
const QColor TagColour(128, 128, 128);

} // namespace

void QuestionRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // option is const, so a copy is filled from the model's data (text, font, palette, elide mode)
    // and then changed.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // With the text cleared, drawControl paints everything but the text, which is drawn further
    // down with the highlight formats.
    opt.text.clear();
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    // The text keeps the style's focus-frame margin plus one pixel clear on each side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    textRect.adjust(margin, 0, -margin, 0);
    painter->save();
    painter->setFont(opt.font);
    const QFontMetrics metrics(opt.font);

    const QString tag = index.data(QuestionListModel::MatchTagRole).toString();
    if (!tag.isEmpty()) {
        const int tagWidth = metrics.horizontalAdvance(tag);
        // The tag ends at the text's right edge: a tag 24 px wide with a right edge of 299 starts
        // at 276.
        const QRect tagRect(textRect.right() - tagWidth + 1, textRect.top(), tagWidth, textRect.height());
        painter->setPen(TagColour);
        painter->drawText(tagRect, Qt::AlignVCenter | Qt::AlignRight, tag);
        // The question stops one space's width before the tag, so the two never touch.
        textRect.setRight(tagRect.left() - metrics.horizontalAdvance(u' '));
    }

    // Spans are found on the elided string. A whole-text match that is cut off by the ellipsis is
    // no longer found as a whole, though its single characters may still be marked.
    const QString shown = metrics.elidedText(text, opt.textElideMode, textRect.width());
    QList<QTextLayout::FormatRange> formats;
    const QString searchText = index.data(QuestionListModel::SearchTextRole).toString();
    for (const knowledge::TextSpan &span : knowledge::highlightSpans(shown, searchText)) {
        QTextLayout::FormatRange range;
        range.start = int(span.start);
        range.length = int(span.length);
        range.format.setBackground(HighlightBackground);
        // Highlighted characters keep the plain text colour even on a selected row, so they stay
        // readable on the yellow.
        range.format.setForeground(opt.palette.color(QPalette::Active, QPalette::Text));
        formats.append(range);
    }
    const bool selected = opt.state & QStyle::State_Selected;
    // This pen colours every character outside the highlight ranges.
    painter->setPen(opt.palette.color(opt.state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled,
                                      selected ? QPalette::HighlightedText : QPalette::Text));
    QTextLayout layout(shown, opt.font);
    layout.setFormats(formats);
    layout.beginLayout();
    // One line at most, so the question never wraps inside the cell.
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(textRect.width());
    layout.endLayout();
    // Centres one line of text vertically: a rect 24 high with a font 16 high starts 4 below the
    // rect's top.
    const qreal top = textRect.top() + (textRect.height() - metrics.height()) / 2.0;
    // The clip keeps the layout out of the tag and out of the neighbouring cells.
    painter->setClipRect(textRect);
    layout.draw(painter, QPointF(textRect.left(), top));
    painter->restore();
}
