/*
 * Keeps the offset and word pairs apart from the label's text and paints only those words, each at
 * its own x offset; QLabel's own painting of text() is never called.
 */
#include "ui/WordsLabel.h"

#include <QPainter>

WordsLabel::WordsLabel(QWidget *parent)
    : QLabel(parent)
{
}

void WordsLabel::setWords(const QList<Word> &words)
{
    m_words = words;
    QStringList parts;
    for (const Word &w : words)
        parts << w.second;
    setText(parts.join(u' '));
}

void WordsLabel::setWords(const QList<Word> &words, const QString &caption)
{
    m_words = words;
    setText(caption);
}

void WordsLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    p.setFont(font());
    for (const Word &w : m_words) {
        // The rectangle runs from the word's offset to the label's right edge at full height, so
        // AlignVCenter centres every word on the same line.
        const QRect r(w.first, 0, width() - w.first, height());
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, w.second);
    }
}
