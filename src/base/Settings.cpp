/*
 * Locates toolbox.ini and reads or writes single string values in it through QSettings in INI
 * format. The file is chosen again on every call: a test override first, then a toolbox.ini that
 * exists beside the program, else the per-user config folder. Creating or removing the portable
 * file therefore switches location without a restart.
 */
#include "base/Settings.h"

#include "base/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace base {
namespace {
QString &settingsFileOverride()
{
    static QString path;
    return path;
}
} // namespace

QString settingsFile()
{
    if (!settingsFileOverride().isEmpty())
        return settingsFileOverride();
    const QString portable = QDir(programDir()).filePath(QStringLiteral("toolbox.ini"));
    if (QFileInfo(portable).isFile())
        return portable;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QString::fromLatin1(ToolboxDirName) + QStringLiteral("/toolbox.ini"));
}

void setSettingsFile(const QString &path)
{
    settingsFileOverride() = path;
}

QString setting(const QString &key, const QString &fallback)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    return settings.value(key, fallback).toString();
}

bool writeSetting(const QString &key, const QString &value)
{
    const QString path = settingsFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(key, value);
    // sync() writes the value now, so status() reports whether this write succeeded.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace base
