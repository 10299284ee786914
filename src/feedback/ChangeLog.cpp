#include "feedback/ChangeLog.h"

#include "base/Paths.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace feedback {

QString gbkThroughIconv(const QByteArray &bytes)
{
    iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == iconv_t(-1))
        return QString::fromLatin1(bytes);
    QByteArray in = bytes;
    QByteArray out(bytes.size() * 2 + 4, Qt::Uninitialized);
    char *inPtr = in.data();
    size_t inLeft = size_t(in.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            break;
        // Skip a byte that is no GBK character.
        ++inPtr;
        --inLeft;
    }
    iconv_close(cd);
    out.truncate(out.size() - qsizetype(outLeft));
    return QString::fromUtf8(out);
}

namespace {

QString gbkText(const QByteArray &bytes)
{
    // Stateless: a lead byte at the very end is read as bad, not kept for more input.
    QStringDecoder gbk("GBK", QStringDecoder::Flag::Stateless);
    if (!gbk.isValid())
        return gbkThroughIconv(bytes);
    return gbk(bytes);
}

struct Utf8Reading
{
    QString text;
    qsizetype invalid = 0;
};

Utf8Reading readUtf8(const QByteArray &bytes)
{
    // Stateless: a sequence cut off at the end counts as bad, not as waiting for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    Utf8Reading reading;
    reading.text = utf8(bytes);
    if (!utf8.hasError())
        return reading;
    // Every U+FFFD the decoder wrote stands for a bad byte, unless the file
    // holds the character itself.
    reading.invalid
        = reading.text.count(QChar(QChar::ReplacementCharacter)) - bytes.count(QByteArrayView("\xef\xbf\xbd"));
    return reading;
}

bool startsWithUtf8Bom(const QByteArray &bytes)
{
    return bytes.startsWith("\xef\xbb\xbf");
}

// A file read in part may end inside a UTF-8 character; dropped, it does not
// count against the UTF-8 reading of a file that has no line break to cut at.
void dropCutUtf8Character(QByteArray &bytes)
{
    for (qsizetype back = 1; back <= 4 && back <= bytes.size(); ++back) {
        const auto byte = static_cast<unsigned char>(bytes.at(bytes.size() - back));
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: the character starts further back
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        if (length > back)
            bytes.truncate(bytes.size() - back);
        return;
    }
}

} // namespace

QString changeLogPath()
{
    return base::changeLogFile();
}

qsizetype utf8InvalidSequences(const QByteArray &bytes)
{
    return readUtf8(bytes).invalid;
}

qsizetype gbkInvalidSequences(const QByteArray &bytes)
{
    qsizetype invalid = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes.at(i));
        if (byte <= 0x80)
            continue;
        if (byte == 0xFF) {
            ++invalid;
            continue;
        }
        const int trail = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes.at(i + 1)) : -1;
        if ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFE))
            ++i;
        else
            ++invalid;
    }
    return invalid;
}

DecodedText decodeChineseText(const QByteArray &bytes)
{
    Utf8Reading utf8 = readUtf8(bytes);
    if (utf8.invalid == 0 || startsWithUtf8Bom(bytes))
        return {std::move(utf8.text), TextEncoding::Utf8, utf8.invalid};
    const qsizetype gbkInvalid = gbkInvalidSequences(bytes);
    if (utf8.invalid <= gbkInvalid)
        return {std::move(utf8.text), TextEncoding::Utf8, utf8.invalid};
    return {gbkText(bytes), TextEncoding::Gbk, gbkInvalid};
}

QString changeLogText(const QByteArray &bytes, bool fileGoesOn)
{
    QByteArray complete = bytes;
    if (fileGoesOn) {
        // Cut after the last whole line; neither encoding has a line-break
        // byte inside a character, so no character is split.
        const qsizetype lastBreak = std::max(complete.lastIndexOf('\n'), complete.lastIndexOf('\r'));
        if (lastBreak >= 0)
            complete.truncate(lastBreak + 1);
        else
            dropCutUtf8Character(complete);
    }
    const QString text = decodeChineseText(complete).text;
    if (text.isEmpty() && !fileGoesOn)
        return {};
    QStringList lines
        = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    bool cut = fileGoesOn;
    if (lines.size() > ChangeLogMaxLines) {
        lines.resize(ChangeLogMaxLines);
        cut = true;
    }

    QString out;
    for (const QString &line : std::as_const(lines)) {
        if (line.size() > ChangeLogMaxLineLength) {
            qsizetype kept = ChangeLogMaxLineLength;
            if (line.at(kept - 1).isHighSurrogate())
                --kept;
            out += QStringView(line).left(kept);
            out += u'…';
        } else {
            out += line;
        }
        out += QStringLiteral("\r\n");
    }
    if (cut)
        out += QString::fromUtf16(ChangeLogCutNote) + QStringLiteral("\r\n");
    return out;
}

QString readChangeLog(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    // Only a regular file is opened (a link counts as what it points to):
    // opening a device may do something of its own, and a named pipe waits
    // for a writer.
    if (::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {};
    // The name may point elsewhere by now.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {};
    }
    // One byte more than is shown tells whether the file goes on.
    QByteArray bytes(ChangeLogMaxBytes + 1, Qt::Uninitialized);
    qsizetype have = 0;
    while (have < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break; // the end, or a read error: the lines read so far are shown
        have += got;
    }
    ::close(fd);
    bytes.truncate(have);
    const bool goesOn = have > ChangeLogMaxBytes;
    if (goesOn)
        bytes.truncate(ChangeLogMaxBytes);
    return changeLogText(bytes, goesOn);
}

} // namespace feedback
