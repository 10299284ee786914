#pragma once

#include "db/Statements.h"

#include <QString>

#include <optional>

namespace calc {

// The settings row as the windows use it: DJ, JN and SHJN as read (text) and
// as whole numbers, each known to lie in 1..32767 so that no 16-bit level
// counter can overflow while filling the pickers.
struct LevelBounds
{
    db::SettingsRow text;
    int maxLevel = 0;      // DJ
    int maxMeridian = 0;   // JN
    int maxLifeSkill = 0;  // SHJN
};

// Reads and checks the settings row. On failure, error holds the message to
// show the player (naming the database file and the reason).
struct StartupCheck
{
    std::optional<LevelBounds> bounds;
    QString error;
};
StartupCheck loadLevelBounds();
// The same check for a window that carries on without the row: error holds
// only the reason.
StartupCheck readLevelBounds();

// Checks one settings row; the reason in Chinese when it is not usable.
std::optional<QString> settingsProblem(const db::SettingsRow &row);

} // namespace calc
