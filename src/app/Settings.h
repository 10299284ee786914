#pragma once

#include <QString>

// Values that are not game data (web addresses, the mail account) come from
// an INI file beside the program, toolbox.ini, read through QSettings. The
// defaults below are used for keys the file does not hold.
namespace app {

// The folder that holds the program (and its data/ folder).
QString programDir();
void setProgramDir(const QString &dir); // tests point this at a fixture

QString settingsFile();
void setSettingsFile(const QString &path); // tests use their own file

// The value of key ("group/name") in the settings file, or fallback.
QString setting(const QString &key, const QString &fallback = {});

} // namespace app
