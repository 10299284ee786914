#include "feedback/ChangeLog.h"

#include "base/Paths.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <iconv.h>

namespace feedback {
namespace {

// A change log is a few pages; the cap keeps a wrong file (a device, a
// huge file) from hanging the window.
constexpr qint64 MaxBytes = 4 * 1024 * 1024;

// glibc's converter, for a Qt built without ICU.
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

} // namespace

QString changeLogPath()
{
    return base::changeLogFile();
}

QString decodeChineseText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder gbk("GBK");
    if (!gbk.isValid())
        return gbkThroughIconv(bytes);
    return gbk(bytes);
}

QString changeLogText(const QByteArray &bytes)
{
    const QString text = decodeChineseText(bytes);
    if (text.isEmpty())
        return {};
    QStringList lines
        = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    QString out;
    for (const QString &line : lines)
        out += line + QStringLiteral("\r\n");
    return out;
}

QString readChangeLog(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return changeLogText(file.read(MaxBytes));
}

} // namespace feedback
