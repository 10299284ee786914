/*
 * Gives the current time from an injectable clock function, falling back to the system clock when
 * none is set, and formats a moment for the status bar.
 */
#include "base/Clock.h"

namespace base {
namespace {
std::function<QDateTime()> &clock()
{
    static std::function<QDateTime()> c;
    return c;
}
} // namespace

QDateTime now()
{
    // An empty std::function tests false, so setClock({}) returns to the system time.
    return clock() ? clock()() : QDateTime::currentDateTime();
}

void setClock(std::function<QDateTime()> c) { clock() = std::move(c); }

QString clockText(const QDateTime &moment)
{
    return moment.date().toString(QStringLiteral("yyyy-MM-dd")) + moment.time().toString(QStringLiteral("  HH:mm:ss"));
}

} // namespace base
