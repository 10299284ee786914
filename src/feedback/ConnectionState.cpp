/*
 * Works out whether and how the computer is online by reading the kernel's route tables and the
 * per-interface files. Routes with an all-zero destination yield interface names; each such
 * interface that is up sets online and may mark modem or local network. The proxy flag comes from
 * environment variables or from a system proxy query. Every path, the environment and the proxy
 * query come from a ConnectionSources value. Sources set through setDefaultConnectionSources
 * replace the machine's own for later reads, and connectionLines turns the result into log lines.
 */
#include "feedback/ConnectionState.h"

#include <QDir>
#include <QFile>
#include <QNetworkProxyFactory>
#include <QRegularExpression>
#include <QUrl>

#include <optional>

namespace feedback {
namespace {

// Route flags (linux/route.h) and interface flags and types (linux/if.h, if_arp.h).
constexpr unsigned RouteUp = 0x0001;
constexpr unsigned RouteReject = 0x0200;
constexpr unsigned InterfaceUp = 0x1;
constexpr unsigned InterfaceLoopback = 0x8;
constexpr unsigned InterfacePointToPoint = 0x10;
constexpr int TypeEthernet = 1;
constexpr int TypePpp = 512;
constexpr int TypeRawIp = 519; // mobile broadband modems
constexpr int TypeLoopback = 772;
constexpr int TypeWirelessFirst = 801;
constexpr int TypeWirelessLast = 803;

// A missing or unreadable file gives empty text, which later reads as no rows, flags 0 or a failed
// number parse.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

// Splits a /proc table into rows of blank-separated fields; empty lines are skipped, so a missing
// file gives no rows at all.
QList<QStringList> tableRows(const QString &path)
{
    QList<QStringList> rows;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList lines = readText(path).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines)
        rows << line.split(blanks, Qt::SkipEmptyParts);
    return rows;
}

// Hex without a 0x prefix; text that does not parse gives 0, so every flag test on it fails. For
// example, "0003" gives 3, which isDefaultRoute accepts: up and not reject.
unsigned hexValue(const QString &text)
{
    bool ok = false;
    const unsigned value = text.toUInt(&ok, 16);
    return ok ? value : 0;
}

bool isDefaultRoute(unsigned flags)
{
    return (flags & RouteUp) && !(flags & RouteReject);
}

// Interfaces that carry a default route, IPv4 and IPv6.
QStringList defaultRouteInterfaces(const ConnectionSources &sources)
{
    QStringList names;
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...; the heading row never matches.
    const QString anywhere = QStringLiteral("00000000");
    for (const QStringList &f : tableRows(sources.ipv4Routes)) {
        if (f.size() >= 8 && f[1] == anywhere && f[7] == anywhere && isDefaultRoute(hexValue(f[3])))
            names << f[0];
    }
    // destination, prefix length, source, source prefix, next hop, metric, refs, use, flags, interface
    for (const QStringList &f : tableRows(sources.ipv6Routes)) {
        // A default IPv6 route has prefix length 00 and a destination of nothing but zeros;
        // comparing the count of '0' with the length checks that without spelling the address. The
        // flags are field 8 and the interface is field 9.
        if (f.size() >= 10 && f[1] == QLatin1String("00") && f[0].count(u'0') == f[0].size()
            && isDefaultRoute(hexValue(f[8])))
            names << f[9];
    }
    // An interface with both an IPv4 and an IPv6 default route, or with several routes, is read
    // only once.
    names.removeDuplicates();
    return names;
}

struct Interface {
    bool up = false;
    bool modem = false;
    bool lan = false;
};

Interface readInterface(const QString &dir, const QString &name)
{
    Interface out;
    // The name comes from a route table and becomes a path part; an empty name, a slash or a
    // leading dot makes the interface count as down without any file being read.
    if (name.isEmpty() || name.contains(u'/') || name.startsWith(u'.'))
        return out;
    const QDir folder(QDir(dir).filePath(name));
    const QString operstate = readText(folder.filePath(QStringLiteral("operstate")));
    // The flags file holds text such as "0x1003"; the prefix is removed so that hexValue can parse
    // it.
    const unsigned flags = hexValue(readText(folder.filePath(QStringLiteral("flags"))).remove(QStringLiteral("0x")));
    bool typeOk = false;
    const int type = readText(folder.filePath(QStringLiteral("type"))).toInt(&typeOk);
    const bool wwan = readText(folder.filePath(QStringLiteral("uevent"))).contains(QStringLiteral("DEVTYPE=wwan"));
    // An unparsable type means the folder could not be read; loopback, by type or by flag, is
    // never counted as a link.
    if (!typeOk || type == TypeLoopback || (flags & InterfaceLoopback))
        return out;
    // Point-to-point links often report "unknown" while they carry traffic.
    out.up = operstate == QLatin1String("up") || (operstate == QLatin1String("unknown") && (flags & InterfaceUp));
    // A point-to-point flag counts as a modem whatever the type, and lan requires not modem, so
    // one interface sets at most one of the two.
    out.modem = wwan || type == TypePpp || type == TypeRawIp || (flags & InterfacePointToPoint);
    out.lan = !out.modem && (type == TypeEthernet || (type >= TypeWirelessFirst && type <= TypeWirelessLast));
    return out;
}

bool proxyInEnvironment(const QProcessEnvironment &environment)
{
    // Keys are compared in lower case, so HTTP_PROXY and http_proxy both count; a variable holding
    // only blanks does not.
    for (const QString &key : environment.keys()) {
        const QString name = key.toLower();
        if ((name == QLatin1String("http_proxy") || name == QLatin1String("https_proxy")
                || name == QLatin1String("all_proxy"))
            && !environment.value(key).trimmed().isEmpty())
            return true;
    }
    return false;
}

} // namespace

bool systemProxyConfigured()
{
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(
        QNetworkProxyQuery(QUrl(QStringLiteral("https://www.example.com/"))));
    // NoProxy and DefaultProxy entries mean no proxy; any other type in the list means a proxy is
    // configured.
    for (const QNetworkProxy &proxy : proxies) {
        if (proxy.type() != QNetworkProxy::NoProxy && proxy.type() != QNetworkProxy::DefaultProxy)
            return true;
    }
    return false;
}

namespace {
std::optional<ConnectionSources> &setSources()
{
    // Stays empty until setDefaultConnectionSources is called; after that it holds the last
    // sources set.
    static std::optional<ConnectionSources> sources;
    return sources;
}
} // namespace

ConnectionSources defaultConnectionSources()
{
    // With nothing set, a fresh ConnectionSources reads /proc, /sys, the process environment and
    // the system proxy query.
    return setSources().value_or(ConnectionSources());
}

void setDefaultConnectionSources(const ConnectionSources &sources)
{
    setSources() = sources;
}

ConnectionState readConnectionState(const ConnectionSources &sources)
{
    ConnectionState state;
    for (const QString &name : defaultRouteInterfaces(sources)) {
        const Interface link = readInterface(sources.interfaces, name);
        // A down interface is skipped, so online needs at least one up interface holding a default
        // route; modem and lan add up over interfaces, so both can be set.
        if (!link.up)
            continue;
        state.online = true;
        state.modem = state.modem || link.modem;
        state.lan = state.lan || link.lan;
    }
    // The environment wins first; systemProxy is called only when no variable is set and the
    // function is not empty.
    state.proxy = proxyInEnvironment(sources.environment) || (sources.systemProxy && sources.systemProxy());
    return state;
}

QStringList connectionLines(const ConnectionState &state)
{
    QStringList lines;
    // The online line always comes first; then the modem, local-network and proxy lines, each only
    // when its flag is set.
    lines << (state.online ? QStringLiteral(">>已经连接Internet") : QStringLiteral(">>没有连接Internet"));
    if (state.modem)
        lines << QStringLiteral(">>您是通过Modem连接上网的");
    if (state.lan)
        lines << QStringLiteral(">>您是通过局域网连接上网的");
    if (state.proxy)
        lines << QStringLiteral(">>您是通过代理服务器上网的");
    return lines;
}

} // namespace feedback
