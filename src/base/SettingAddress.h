#pragma once

#include <QString>
#include <QUrl>

// Addresses made from settings (web pages, the search engine, the chat page,
// the author's mailbox) pass this check before the system's open action sees
// them: toolbox.ini is a plain file that a hand or another program may fill
// with anything, and the open action starts whatever program claims a scheme,
// or reads a value starting with "-" as an option.
namespace base {

enum class AddressKind {
    Web, // https: or http: with a host name
    Mail, // mailto:<mailbox>@<host name>
};

// A host in ASCII (ACE) form is a DNS name: dot-separated labels of 1 to 63
// letters, digits and hyphens, no label starting or ending with a hyphen, no
// empty label, at most 253 characters. A dotted IPv4 address passes (QUrl
// writes every IPv4 spelling, 0x7f.1 or 2130706433 alike, in dotted form, and
// that form is what is opened); an IPv6 literal does not.
bool isDnsHostName(const QString &host);

// Whether url may be handed to the system's open action. Web: scheme https or
// http, a DNS host name (an internationalised one in its ACE form), no user
// name or password. Mail: scheme mailto, a path <mailbox>@<host name> whose
// mailbox is 1 to 64 letters, digits, ".", "_", "+", "-" (not starting with
// "-" or ".", no ".." and no "." at its end), nothing else.
bool isOpenableAddress(const QUrl &url, AddressKind kind);

// An address made from the value of a setting, or the message that names the
// setting when the value makes no address that may be opened.
struct SettingAddress
{
    QUrl url; // empty when refused
    QString problem; // "设置 web/search 不是有效的网址：…"; empty when url may be opened

    bool ok() const { return problem.isEmpty(); }
};

// The one gate for addresses from settings: address (made from value, the
// setting key's value) is refused when value starts with "-" or address is
// not openable as kind.
SettingAddress checkSettingAddress(const QString &key, const QString &value, const QUrl &address, AddressKind kind);

} // namespace base
