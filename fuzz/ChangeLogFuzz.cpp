// The change-log decoding (UTF-8 or GBK) and line splitting, fed arbitrary
// file contents. Every line of the result ends with CR LF, and a valid UTF-8
// file keeps every character of its lines.
#include "feedback/ChangeLog.h"

#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <cstdlib>

namespace {

// The text without its line breaks, and how many lines it holds.
struct Lines
{
    QString characters;
    qsizetype count = 0;
};

Lines linesOf(const QString &text)
{
    Lines lines;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            ++lines.count;
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            lines.characters += c;
        }
    }
    // The last line may lack its break.
    if (!text.isEmpty() && text.back() != u'\r' && text.back() != u'\n')
        ++lines.count;
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString shown = feedback::changeLogText(bytes);

    // Lines end with CR LF and with nothing else.
    if (!shown.isEmpty() && !shown.endsWith(QStringLiteral("\r\n")))
        std::abort();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown.at(i) == u'\r' && (i + 1 == shown.size() || shown.at(i + 1) != u'\n'))
            std::abort();
        if (shown.at(i) == u'\n' && (i == 0 || shown.at(i - 1) != u'\r'))
            std::abort();
    }

    // A valid UTF-8 file (with or without a byte-order mark) keeps its
    // characters in order and its number of lines.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (!utf8.hasError()) {
        const Lines in = linesOf(text);
        const Lines out = linesOf(shown);
        if (in.characters != out.characters || in.count != out.count)
            std::abort();
    }
    return 0;
}
