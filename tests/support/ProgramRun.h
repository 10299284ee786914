#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testsupport {

// What the toolbox printed and returned when run without a window.
struct ProgramRun
{
    int status = -1; // -1: it crashed or did not end within a minute
    QByteArray out;
    QByteArray err;
};

// Runs program with arguments as a player with the home folder home: no
// display, no XDG folders of this machine.
ProgramRun runProgram(const QString &program, const QStringList &arguments, const QString &home);

} // namespace testsupport
