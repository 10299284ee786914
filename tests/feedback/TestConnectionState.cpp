/*
 * Builds a small set of Linux network sources in a temporary folder, then reads them through
 * readConnectionState and compares the lines that connectionLines shows. The sources are IPv4 and
 * IPv6 route tables in the /proc text layout, one /sys/class/net-style folder per Link, an
 * environment, and a callable that reports the desktop's proxy setting. The rows cover a default
 * route through an interface that counts, which also decides between the modem and LAN lines. They
 * also cover routes that do not count, and proxies from the environment or from the desktop. Every
 * path set in ConnectionSources points into that folder.
 */
#include "feedback/ConnectionState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// One interface of the fixture: /sys/class/net/<name>/{operstate,type,flags,uevent}.
struct Link {
    QString name;
    QString operstate;
    QString type;
    QString flags;
    // Written as a DEVTYPE line of uevent only when it is not empty.
    QString devtype;
};
// Lets QList<Link> be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(QList<Link>)

class TestConnectionState : public QObject {
    Q_OBJECT

private slots:
    void linesFromRoutesAndInterfaces_data();
    void linesFromRoutesAndInterfaces();
};

namespace {

// Every IPv4 table starts with this heading, even when it has no rows, as in the IPv6-only row.
const QString ipv4Heading
    = QStringLiteral("Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n");

// Only the interface, destination, flags and mask change; the gateway, metric and other fields are
// fixed. Destination and mask are hex text as given, and 00000000 for both makes a default route.
QString ipv4Route(const char *iface, const char *destination, const char *flags, const char *mask)
{
    return QStringLiteral("%1\t%2\t0102A8C0\t%3\t0\t0\t100\t%4\t0\t0\t0\n")
        .arg(QLatin1String(iface), QLatin1String(destination), QLatin1String(flags), QLatin1String(mask));
}

// Fields in /proc/net/ipv6_route order: destination, prefix length, source, source prefix, next
// hop, metric, reference count, use, flags, interface.
QString ipv6Route(const char *destination, const char *prefix, const char *flags, const char *iface)
{
    return QStringLiteral("%1 %2 00000000000000000000000000000000 00 fe800000000000000000000000000001 00000400 "
                          "00000001 00000000 %3 %4\n")
        .arg(QLatin1String(destination), QLatin1String(prefix), QLatin1String(flags), QLatin1String(iface));
}

// With prefix length 00 this destination gives the IPv6 default route.
const char *anywhere6 = "00000000000000000000000000000000";

// ppp0, wwan0 and lo report the operstate "unknown", yet the rows still count ppp0 and wwan0 as
// connected, so "unknown" alone does not mean down.
const Link eth0Up { "eth0", "up", "1", "0x1003", "" };
const Link eth0Down { "eth0", "down", "1", "0x1002", "" };
const Link wlan0Up { "wlan0", "up", "1", "0x1003", "wlan" };
const Link ppp0Up { "ppp0", "unknown", "512", "0x1091", "" };
const Link wwan0Up { "wwan0", "unknown", "519", "0x1091", "wwan" };
const Link loUp { "lo", "unknown", "772", "0x9", "" };

// As the rows expect them: online or offline first, then one line per kind of connection, and the
// proxy line last.
const QString online = QStringLiteral(">>已经连接Internet");
const QString offline = QStringLiteral(">>没有连接Internet");
const QString modem = QStringLiteral(">>您是通过Modem连接上网的");
const QString lan = QStringLiteral(">>您是通过局域网连接上网的");
const QString proxy = QStringLiteral(">>您是通过代理服务器上网的");

// A QVERIFY in a void helper only returns from the helper, so a failed open is reported but the
// row carries on.
void writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

} // namespace

void TestConnectionState::linesFromRoutesAndInterfaces_data()
{
    QTest::addColumn<QString>("ipv4");
    QTest::addColumn<QString>("ipv6");
    QTest::addColumn<QList<Link>>("links");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("systemProxy");
    QTest::addColumn<QStringList>("lines");

    // A route to the local network only, with no default route.
    const QString lanOnly = ipv4Heading + ipv4Route("eth0", "0002A8C0", "0001", "00FFFFFF");
    const QString viaEth0 = ipv4Heading + ipv4Route("eth0", "00000000", "0003", "00000000")
        + ipv4Route("eth0", "0002A8C0", "0001", "00FFFFFF");
    const QString viaPpp0 = ipv4Heading + ipv4Route("ppp0", "00000000", "0001", "00000000");
    const QList<Link> all { eth0Up, ppp0Up, loUp };

    // A default route through an interface that is up.
    QTest::newRow("connected via eth0") << viaEth0 << QString() << all << QStringList() << false
                                        << QStringList { online, lan };
    QTest::newRow("connected via wireless")
        << ipv4Heading + ipv4Route("wlan0", "00000000", "0003", "00000000") << QString() << QList<Link> { wlan0Up }
        << QStringList() << false << QStringList { online, lan };
    QTest::newRow("connected via ppp0") << viaPpp0 << QString() << all << QStringList() << false
                                        << QStringList { online, modem };
    QTest::newRow("connected via mobile modem")
        << ipv4Heading + ipv4Route("wwan0", "00000000", "0001", "00000000") << QString() << QList<Link> { wwan0Up }
        << QStringList() << false << QStringList { online, modem };
    // Two default routes give both a modem line and a LAN line.
    QTest::newRow("default routes via ppp0 and eth0")
        << viaPpp0 + ipv4Route("eth0", "00000000", "0003", "00000000") << QString() << all << QStringList() << false
        << QStringList { online, modem, lan };
    // The IPv4 table holds only its heading, so being online rests on the IPv6 default route
    // alone.
    QTest::newRow("IPv6-only default route") << ipv4Heading << ipv6Route(anywhere6, "00", "00450003", "eth0") << all
                                             << QStringList() << false << QStringList { online, lan };

    // No usable default route.
    QTest::newRow("none: only the local network")
        << lanOnly << QString() << all << QStringList() << false << QStringList { offline };
    QTest::newRow("none: default route's interface down")
        << viaEth0 << QString() << QList<Link> { eth0Down } << QStringList() << false << QStringList { offline };
    QTest::newRow("none: default route's interface missing")
        << viaEth0 << QString() << QList<Link>() << QStringList() << false << QStringList { offline };
    // Differs from viaEth0 only in its flags, so the flags decide whether a default route counts,
    // not only its destination.
    QTest::newRow("none: default route not up")
        << ipv4Heading + ipv4Route("eth0", "00000000", "0002", "00000000") << QString() << all << QStringList() << false
        << QStringList { offline };
    QTest::newRow("none: unreachable IPv6 default on lo") << lanOnly << ipv6Route(anywhere6, "00", "00200200", "lo")
                                                          << all << QStringList() << false << QStringList { offline };
    // With neither table file written the answer is offline, not an error.
    QTest::newRow("none: no route tables")
        << QString() << QString() << all << QStringList() << false << QStringList { offline };

    // A proxy from the environment, any case, or from the desktop's settings.
    QTest::newRow("proxy: https_proxy") << viaEth0 << QString() << all
                                        << QStringList { "https_proxy=http://10.0.0.1:3128" } << false
                                        << QStringList { online, lan, proxy };
    // The proxy line is shown even when offline, and the variable name matches in any case.
    QTest::newRow("proxy: HTTP_PROXY") << lanOnly << QString() << all << QStringList { "HTTP_PROXY=http://p:8080" }
                                       << false << QStringList { offline, proxy };
    QTest::newRow("proxy: All_Proxy") << viaPpp0 << QString() << all << QStringList { "All_Proxy=socks5://p:1080" }
                                      << false << QStringList { online, modem, proxy };
    QTest::newRow("proxy: system settings")
        << viaEth0 << QString() << all << QStringList() << true << QStringList { online, lan, proxy };
    // An empty proxy value does not count, and no_proxy alone is not a proxy.
    QTest::newRow("no proxy: empty http_proxy")
        << viaEth0 << QString() << all << QStringList { "http_proxy=" } << false << QStringList { online, lan };
    QTest::newRow("no proxy: no_proxy only")
        << viaEth0 << QString() << all << QStringList { "no_proxy=localhost" } << false << QStringList { online, lan };
}

void TestConnectionState::linesFromRoutesAndInterfaces()
{
    QFETCH(QString, ipv4);
    QFETCH(QString, ipv6);
    QFETCH(QList<Link>, links);
    QFETCH(QStringList, environment);
    QFETCH(bool, systemProxy);
    QFETCH(QStringList, lines);

    QTemporaryDir dir;
    feedback::ConnectionSources sources;
    sources.ipv4Routes = dir.filePath(QStringLiteral("route"));
    sources.ipv6Routes = dir.filePath(QStringLiteral("ipv6_route"));
    sources.interfaces = dir.filePath(QStringLiteral("net"));
    // Empty table text means no file at all, so those rows test a missing file rather than an
    // empty one.
    if (!ipv4.isEmpty())
        writeFile(sources.ipv4Routes, ipv4);
    if (!ipv6.isEmpty())
        writeFile(sources.ipv6Routes, ipv6);
    for (const Link &link : links) {
        const QDir folder(sources.interfaces + u'/' + link.name);
        QVERIFY(QDir().mkpath(folder.path()));
        writeFile(folder.filePath(QStringLiteral("operstate")), link.operstate + u'\n');
        writeFile(folder.filePath(QStringLiteral("type")), link.type + u'\n');
        writeFile(folder.filePath(QStringLiteral("flags")), link.flags + u'\n');
        writeFile(folder.filePath(QStringLiteral("uevent")),
            QStringLiteral("INTERFACE=%1\n").arg(link.name)
                + (link.devtype.isEmpty() ? QString() : QStringLiteral("DEVTYPE=%1\n").arg(link.devtype)));
    }
    // Starts from an empty environment, so proxy variables of the machine running the test cannot
    // reach the rows.
    sources.environment = QProcessEnvironment();
    for (const QString &entry : environment)
        sources.environment.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    // The flag is captured by value, so each row's desktop answer is fixed.
    sources.systemProxy = [systemProxy] { return systemProxy; };

    QCOMPARE(feedback::connectionLines(feedback::readConnectionState(sources)), lines);
}

QTEST_GUILESS_MAIN(TestConnectionState)
#include "TestConnectionState.moc"
