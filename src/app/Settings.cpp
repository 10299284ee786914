/*
 * Resolves the program folder and the path of toolbox.ini, each from a test override when one is
 * set, and reads string values from that INI file. Each call reads the current override, so a test
 * can switch folders between calls.
 */
#include "app/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace app {
namespace {
// Function-local statics hold the overrides; an empty string means none is set, so setting ""
// falls back to the default again.
QString &programDirOverride()
{
    static QString dir;
    return dir;
}
QString &settingsFileOverride()
{
    static QString path;
    return path;
}
} // namespace

QString programDir()
{
    if (!programDirOverride().isEmpty())
        return programDirOverride();
    return QCoreApplication::applicationDirPath();
}

void setProgramDir(const QString &dir) { programDirOverride() = dir; }

QString settingsFile()
{
    if (!settingsFileOverride().isEmpty())
        return settingsFileOverride();
    return QDir(programDir()).filePath(QStringLiteral("toolbox.ini"));
}

void setSettingsFile(const QString &path) { settingsFileOverride() = path; }

QString setting(const QString &key, const QString &fallback)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    return settings.value(key, fallback).toString();
}

} // namespace app
