#include "base/SettingAddress.h"

#include <QStringList>

namespace base {
namespace {

bool isAsciiLetterOrDigit(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool isDnsLabel(QStringView label)
{
    if (label.isEmpty() || label.size() > 63 || label.front() == u'-' || label.back() == u'-')
        return false;
    for (QChar c : label) {
        if (!isAsciiLetterOrDigit(c) && c != u'-')
            return false;
    }
    return true;
}

// The mailbox part of an address, kept to the characters every mail program
// reads alike: no quoting, and no "?" or "&" a mailto: reader might take for
// header fields.
bool isMailboxName(QStringView name)
{
    if (name.isEmpty() || name.size() > 64 || name.front() == u'-' || name.front() == u'.' || name.back() == u'.'
        || name.contains(u"..")) {
        return false;
    }
    for (QChar c : name) {
        if (!isAsciiLetterOrDigit(c) && c != u'.' && c != u'_' && c != u'+' && c != u'-')
            return false;
    }
    return true;
}

bool isOpenableWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme();
    if (scheme != u"https" && scheme != u"http")
        return false;
    // Any "@" in the authority, even with an empty user name: the address
    // must read as the host it opens.
    if (url.authority(QUrl::FullyEncoded).contains(u'@'))
        return false;
    // FullyEncoded gives the ACE form of an internationalised name.
    return isDnsHostName(url.host(QUrl::FullyEncoded));
}

bool isOpenableMailAddress(const QUrl &url)
{
    if (url.scheme() != u"mailto" || url.hasQuery() || url.hasFragment() || !url.authority().isEmpty())
        return false;
    const QString path = url.path(QUrl::FullyDecoded);
    const qsizetype at = path.indexOf(u'@');
    if (at < 0 || path.indexOf(u'@', at + 1) >= 0)
        return false;
    const QString domain = path.mid(at + 1);
    // An internationalised domain is checked in its ACE form; toAce() gives
    // nothing for a name that has none.
    return isMailboxName(QStringView(path).left(at)) && isDnsHostName(QString::fromLatin1(QUrl::toAce(domain)));
}

} // namespace

bool isDnsHostName(const QString &host)
{
    if (host.isEmpty() || host.size() > 253)
        return false;
    for (QStringView label : QStringView(host).split(u'.')) {
        if (!isDnsLabel(label))
            return false;
    }
    return true;
}

bool isOpenableAddress(const QUrl &url, AddressKind kind)
{
    if (!url.isValid())
        return false;
    return kind == AddressKind::Mail ? isOpenableMailAddress(url) : isOpenableWebAddress(url);
}

SettingAddress checkSettingAddress(const QString &key, const QString &value, const QUrl &address, AddressKind kind)
{
    // A value starting with "-" would reach the open action's command line as an option.
    if (!value.trimmed().startsWith(u'-') && isOpenableAddress(address, kind))
        return {address, {}};
    const QString what = kind == AddressKind::Mail ? QStringLiteral("邮箱地址") : QStringLiteral("网址");
    return {{}, QStringLiteral("设置 %1 不是有效的%2：%3").arg(key, what, value)};
}

} // namespace base
