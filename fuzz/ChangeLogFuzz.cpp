// The change-log decoding (UTF-8 or GBK, whichever reads with fewer invalid
// sequences) and line splitting, fed arbitrary file contents. Every line of
// the result ends with CR LF; the counts of invalid sequences agree with Qt's
// decoders and the chosen reading has no more of them than the other; a valid
// UTF-8 file keeps its lines, each cut to the longest line shown.
#include "feedback/ChangeLog.h"

#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// The lines of a text, a line ending at CR LF, LF or a lone CR; the last one
// may lack its break.
QStringList linesOf(const QString &text)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines << line;
            line.clear();
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// Lines end with CR LF and with nothing else.
void checkLineBreaks(const QString &shown)
{
    check(shown.isEmpty() || shown.endsWith(QStringLiteral("\r\n")));
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown.at(i) == u'\r')
            check(i + 1 < shown.size() && shown.at(i + 1) == u'\n');
        if (shown.at(i) == u'\n')
            check(i > 0 && shown.at(i - 1) == u'\r');
    }
}

QString shownLine(const QString &line)
{
    if (line.size() <= feedback::ChangeLogMaxLineLength)
        return line;
    qsizetype kept = feedback::ChangeLogMaxLineLength;
    if (line.at(kept - 1).isHighSurrogate())
        --kept;
    return line.left(kept) + u'…';
}

void checkDecoding(const QByteArray &bytes)
{
    const feedback::DecodedText decoded = feedback::decodeChineseText(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString utf8Text = utf8(bytes);
    const qsizetype utf8Invalid = feedback::utf8InvalidSequences(bytes);
    const qsizetype gbkInvalid = feedback::gbkInvalidSequences(bytes);
    const bool bom = bytes.startsWith("\xef\xbb\xbf");

    check(utf8Invalid >= 0 && utf8Invalid <= bytes.size());
    check(gbkInvalid >= 0 && gbkInvalid <= bytes.size());
    check((utf8Invalid == 0) == !utf8.hasError());
    if (!utf8.hasError())
        check(decoded.encoding == feedback::TextEncoding::Utf8);

    if (decoded.encoding == feedback::TextEncoding::Utf8) {
        check(decoded.text == utf8Text);
        check(decoded.invalid == utf8Invalid);
        check(bom || utf8Invalid <= gbkInvalid);
    } else {
        check(!bom && gbkInvalid < utf8Invalid);
        check(decoded.invalid == gbkInvalid);
        QStringDecoder gbk("GBK", QStringDecoder::Flag::Stateless);
        if (gbk.isValid())
            check(decoded.text == gbk(bytes));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkDecoding(bytes);

    const QString shown = feedback::changeLogText(bytes);
    checkLineBreaks(shown);

    // A valid UTF-8 file (with or without a byte-order mark) keeps its lines
    // in order, each cut to the longest line shown, up to the most lines shown.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError()) {
        const QStringList in = linesOf(text);
        QStringList expected;
        for (qsizetype i = 0; i < in.size() && i < feedback::ChangeLogMaxLines; ++i)
            expected << shownLine(in.at(i));
        if (in.size() > feedback::ChangeLogMaxLines)
            expected << QString::fromUtf16(feedback::ChangeLogCutNote);
        check(linesOf(shown) == expected);
    }

    // Read as the first part of a longer file, the text ends with the note.
    const QString part = feedback::changeLogText(bytes, true);
    checkLineBreaks(part);
    check(part.endsWith(QString::fromUtf16(feedback::ChangeLogCutNote) + QStringLiteral("\r\n")));
    return 0;
}
