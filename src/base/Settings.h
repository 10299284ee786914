#pragma once

#include <QString>

// Values that are not game data (web addresses, the mail account) come from
// toolbox.ini, read through QSettings. The defaults the callers pass are used
// for keys the file does not hold.
namespace base {

// toolbox.ini beside the program when there is one (portable use), else
// $XDG_CONFIG_HOME/jyxz-toolbox/toolbox.ini (~/.config/...).
QString settingsFile();
void setSettingsFile(const QString &path); // tests use their own file

// The value of key ("group/name") in the settings file, or fallback.
QString setting(const QString &key, const QString &fallback = {});

// Keeps value under key in the settings file, for a choice the player makes
// in the toolbox (the 高对比度 view); false when the file could not be written.
bool writeSetting(const QString &key, const QString &value);

} // namespace base
