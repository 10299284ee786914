/*
 * Builds the toolbox's file paths: the shipped data folder derived from the program folder, the
 * game database and change log inside it, and the player's data folder and database. The program
 * folder and the player folder each take a test override kept in a function-local static, where an
 * empty string means none. Every path is computed on each call, so changing an override moves
 * every file derived from it.
 */
#include "base/Paths.h"

#include "ToolboxPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace base {
namespace {
QString &programDirOverride()
{
    static QString dir;
    return dir;
}
QString &playerDataDirOverride()
{
    static QString dir;
    return dir;
}
} // namespace

QString programDir()
{
    if (!programDirOverride().isEmpty())
        return programDirOverride();
    return QCoreApplication::applicationDirPath();
}

void setProgramDir(const QString &dir)
{
    programDirOverride() = dir;
}

QString shippedDataDir()
{
    // cleanPath resolves any "." or ".." segments that the joined relative part brings, so the
    // result names the data folder directly.
    return QDir::cleanPath(QDir(programDir()).filePath(QString::fromUtf8(DataDirFromProgramDir)));
}

QString gameDatabaseFile()
{
    return QDir(shippedDataDir()).filePath(QStringLiteral("SJK.db"));
}

QString changeLogFile()
{
    return QDir(shippedDataDir()).filePath(QStringLiteral("更新日志.ini"));
}

QString playerDataDir()
{
    if (!playerDataDirOverride().isEmpty())
        return playerDataDirOverride();
    // The same folder as AppDataLocation for the program itself, whatever
    // name the running executable (a test) has.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QString::fromLatin1(ToolboxDirName));
}

void setPlayerDataDir(const QString &dir)
{
    playerDataDirOverride() = dir;
}

QString playerDatabaseFile()
{
    return QDir(playerDataDir()).filePath(QStringLiteral("player.db"));
}

} // namespace base
