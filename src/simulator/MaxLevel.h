#pragma once

#include <QString>

#include <optional>

namespace simulator {

// The highest character level (DJ of the settings row): it bounds the level
// and acupoint pickers and what is typed into them.
struct MaxLevel {
    QString text; // as read, written back when a typed level is capped
    int value = 0;
};

// The simulator starts at level 10, so a usable DJ is a whole number of at
// least 10 that fits a 16-bit level counter. The reason in Chinese otherwise.
struct MaxLevelCheck {
    std::optional<MaxLevel> maxLevel;
    QString error;
};
MaxLevelCheck maxLevelFrom(const QString &dj);

// Reads the settings row and checks its DJ.
MaxLevelCheck loadMaxLevel();

} // namespace simulator
