/*
 * Checks mail addresses and server names that users type. mailAddressProblem runs its checks in a
 * fixed order and returns the first failing one as a Chinese message, so an address with several
 * faults names only the earliest. isLoopbackHost tells whether a host is this computer.
 */
#include "feedback/MailRules.h"

#include "base/SettingAddress.h"

#include <QHostAddress>

#include <algorithm>

namespace feedback {
namespace {

// RFC 5321's limits: 64 octets before the @, 254 in all.
constexpr int LocalPartLimit = 64;
constexpr int AddressLimit = 254;

bool isAsciiLetterOrDigit(QChar c)
{
    // ASCII only: QChar's own letter tests would also accept letters of other scripts.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// RFC 5322 atext: what a dot-atom local part may hold besides its dots.
bool isAtext(QChar c)
{
    return isAsciiLetterOrDigit(c) || QStringView(u"!#$%&'*+-/=?^_`{|}~").contains(c);
}

// A DNS name whose last label is not all digits: "a@127.0.0.1" is no mail domain.
bool isMailDomain(const QString &domain)
{
    if (!base::isDnsHostName(domain))
        return false;
    const QString last = domain.section(u'.', -1);
    return !std::all_of(last.cbegin(), last.cend(), [](QChar c) { return c.isDigit(); });
}

} // namespace

QString mailAddressProblem(const QString &address)
{
    if (address.isEmpty())
        return QStringLiteral("地址是空的");
    for (const QChar c : address) {
        // Blanks and control or format characters are reported before any other fault, and
        // non-ASCII only after <, > and commas.
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return QStringLiteral("含有空白或控制字符");
    }
    for (const QChar c : address) {
        if (c == u'<' || c == u'>' || c == u',')
            return QStringLiteral("含有 <、> 或逗号");
    }
    for (const QChar c : address) {
        if (c.unicode() > 0x7e)
            return QStringLiteral("只能用英文字母、数字和符号");
    }
    // With exactly one @, the two sections below split the address at it without ambiguity.
    if (address.count(u'@') != 1)
        return QStringLiteral("应是“名字@域名”，恰好一个 @");
    // Counted in QChar units, which equal bytes here because every character is already ASCII.
    if (address.size() > AddressLimit)
        return QStringLiteral("超过 254 个字符");
    const QString local = address.section(u'@', 0, 0);
    const QString domain = address.section(u'@', 1);
    if (local.isEmpty() || local.size() > LocalPartLimit)
        return QStringLiteral("@ 前的名字应有 1 到 64 个字符");
    for (const QChar c : local) {
        if (!isAtext(c) && c != u'.')
            return QStringLiteral("@ 前的名字含有不允许的字符 %1").arg(c);
    }
    if (local.startsWith(u'.') || local.endsWith(u'.') || local.contains(QStringLiteral("..")))
        return QStringLiteral("@ 前的名字不能以点开头或结尾，也不能有连续的点");
    if (domain.isEmpty())
        return QStringLiteral("@ 后缺少域名");
    if (!isMailDomain(domain))
        return QStringLiteral("@ 后的域名 %1 无效").arg(domain);
    return {};
}

bool isLoopbackHost(const QString &host)
{
    QString name = host.trimmed();
    if (name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    if (name.startsWith(u'[') && name.endsWith(u']'))
        name = name.mid(1, name.size() - 2);
    QHostAddress address;
    return address.setAddress(name) && address.isLoopback();
}

} // namespace feedback
