#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace base {

// The current date and time; tests inject a fixed clock.
QDateTime now();
void setClock(std::function<QDateTime()> clock); // {} restores the system clock

// The status-bar clock: "yyyy-mm-dd  hh:mm:ss" (two blanks between).
QString clockText(const QDateTime &moment);

} // namespace base
