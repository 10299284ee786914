#pragma once

#include "simulator/Build.h"

#include <QString>

// A build as a short text a player can paste into a chat: "JY" and a
// version letter, then URL-safe base64 of the fields and a checksum. The
// note stays at home.
namespace simulator {

QString shareCode(const Build &build);

struct SharedBuild
{
    std::optional<Build> build;
    QString error; // why the code is refused, in Chinese
};
SharedBuild buildFromShareCode(const QString &code);

} // namespace simulator
