#pragma once

#include <QStringList>

#include <optional>

// The toolbox without a window, for players' scripts and overlays:
//   jyxz-toolbox answer [--json] [--limit N] TEXT
//   jyxz-toolbox answer --image FILE [--json] [--limit N]
//   jyxz-toolbox import FILE.csv
//   jyxz-toolbox export FILE.csv
//   jyxz-toolbox set-mail-password     (the password on standard input)
namespace app {

// Runs the command that arguments (without the program name) name and
// returns the exit status; nothing when they name no command, so the
// windows start. Needs a QCoreApplication, no display.
std::optional<int> runCommand(const QStringList &arguments);

// Whether arguments name a command (checked before any application object
// exists, to choose one without a display).
bool isCommand(const QStringList &arguments);

} // namespace app
