#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

namespace feedback {

// Whether the computer is online and how, as the send-message window tells
// the player when it opens.
struct ConnectionState {
    bool online = false; // a default route goes through an interface that is up
    bool modem = false; // ... through a point-to-point or mobile link
    bool lan = false; // ... through ethernet or wireless
    bool proxy = false; // a proxy is configured
};

// Qt's system proxy query for a web address (desktop settings, PAC).
bool systemProxyConfigured();

// Where the state is read from; tests point these at fixtures.
struct ConnectionSources {
    QString ipv4Routes = QStringLiteral("/proc/net/route");
    QString ipv6Routes = QStringLiteral("/proc/net/ipv6_route");
    QString interfaces = QStringLiteral("/sys/class/net"); // <if>/operstate, type, flags, uevent
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    std::function<bool()> systemProxy = systemProxyConfigured;
};

ConnectionState readConnectionState(const ConnectionSources &sources);

// The sources a window reads when it is given none: the machine's own,
// unless other ones were set (tests set fixtures, so that no test reads the
// routes and proxy of the machine it runs on).
ConnectionSources defaultConnectionSources();
void setDefaultConnectionSources(const ConnectionSources &sources);

// The lines logged on opening, in order: online or not, then modem, local
// network and proxy when they apply.
QStringList connectionLines(const ConnectionState &state);

} // namespace feedback
