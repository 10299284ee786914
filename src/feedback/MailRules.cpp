#include "feedback/MailRules.h"

#include <QHostAddress>
#include <QStringList>

namespace feedback {
namespace {

// RFC 5321's limits: 64 octets before the @, 255 for a domain, 254 in all.
constexpr int LocalPartLimit = 64;
constexpr int DomainLimit = 253; // written without the final dot
constexpr int LabelLimit = 63;
constexpr int AddressLimit = 254;

bool isAsciiLetterOrDigit(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// RFC 5322 atext: what a dot-atom local part may hold besides its dots.
bool isAtext(QChar c)
{
    return isAsciiLetterOrDigit(c) || QStringView(u"!#$%&'*+-/=?^_`{|}~").contains(c);
}

bool isDnsLabel(const QString &label)
{
    if (label.isEmpty() || label.size() > LabelLimit || label.startsWith(u'-') || label.endsWith(u'-'))
        return false;
    for (const QChar c : label) {
        if (!isAsciiLetterOrDigit(c) && c != u'-')
            return false;
    }
    return true;
}

bool isDnsName(const QString &name)
{
    if (name.isEmpty() || name.size() > DomainLimit)
        return false;
    const QStringList labels = name.split(u'.');
    for (const QString &label : labels) {
        if (!isDnsLabel(label))
            return false;
    }
    // An all-digit last label reads as an IP address, which is not a mail domain here.
    bool digitsOnly = true;
    for (const QChar c : labels.last())
        digitsOnly = digitsOnly && c.isDigit();
    return !digitsOnly;
}

} // namespace

QString mailAddressProblem(const QString &address)
{
    if (address.isEmpty())
        return QStringLiteral("地址是空的");
    for (const QChar c : address) {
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
    if (address.count(u'@') != 1)
        return QStringLiteral("应是“名字@域名”，恰好一个 @");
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
    if (!isDnsName(domain))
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
