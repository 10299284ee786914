/*
 * Runs a program as a separate process with a scrubbed environment, for tests that need its exit
 * code, standard output and error output.
 */
#include "ProgramRun.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace testsupport {

ProgramRun runProgram(const QString &program, const QStringList &arguments, const QString &home)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without these variables the program cannot reach a display or this machine's XDG folders,
    // and HOME points it at the test's own folder.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("HOME"), home);
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    ProgramRun result;
    // A program that never starts or runs past 60 seconds is killed and reported with status -1
    // and empty output.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    // A crash also reports -1, but what the program printed is kept.
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

} // namespace testsupport
