#pragma once

#include <QString>

// Where the toolbox's files live. The shipped data (game database, change
// log) is installed read-only beside the program's share folder; the
// player's own data and settings live in the player's home (XDG folders), so
// an update of the shipped files never touches them.
namespace base {

// The name of the program's folders under share/, ~/.local/share and ~/.config.
inline constexpr char ToolboxDirName[] = "jyxz-toolbox";

// The folder that holds the program.
QString programDir();
void setProgramDir(const QString &dir); // tests point this at a fixture

// The shipped, read-only data: share/jyxz-toolbox found from the program's
// own folder, so the build folder, any install prefix and the package agree.
QString shippedDataDir();
QString gameDatabaseFile();
QString changeLogFile();

// The player's own data: $XDG_DATA_HOME/jyxz-toolbox (~/.local/share/...).
QString playerDataDir();
void setPlayerDataDir(const QString &dir); // tests use a temporary folder
QString playerDatabaseFile();

} // namespace base
