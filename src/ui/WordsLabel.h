#pragma once

#include <QLabel>
#include <QList>
#include <QPair>

// A one-line label whose words sit at fixed offsets, so that the fields laid
// out over the label's gaps line up with the words before them whatever the
// font. text() holds the words joined by blanks.
class WordsLabel : public QLabel
{
    Q_OBJECT

public:
    using Word = QPair<int, QString>; // x offset in pixels, word
    explicit WordsLabel(QWidget *parent = nullptr);

    void setWords(const QList<Word> &words);
    // The same words, with text() the caption as laid out, runs of blanks
    // where the fields sit included.
    void setWords(const QList<Word> &words, const QString &caption);
    const QList<Word> &words() const { return m_words; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<Word> m_words;
};
