/*
 * Reads the settings row from the database, checks that DJ, JN and SHJN are whole levels of at
 * least 1, and stores them as numbers in LevelBounds. readLevelBounds does the work and returns
 * only the reason for a failure. loadLevelBounds wraps that reason with the database file path for
 * the start-up message.
 */
#include "calc/LevelBounds.h"

#include "calc/NumberText.h"
#include "db/Connection.h"

#include <QDir>

namespace calc {
namespace {

std::optional<int> boundValue(const QString &text)
{
    const auto v = calc::wholeLevel(text);
    // Zero and negative values are refused here, as well as texts that are not levels.
    if (!v || *v < 1)
        return std::nullopt;
    return v;
}

} // namespace

std::optional<QString> settingsProblem(const db::SettingsRow &row)
{
    const struct
    {
        const char *name;
        const QString &value;
    } fields[] = {{"DJ", row.DJ}, {"JN", row.JN}, {"SHJN", row.SHJN}};
    // Fields are checked in the order DJ, JN, SHJN, and only the first bad one is reported.
    for (const auto &f : fields) {
        if (!boundValue(f.value))
            return QStringLiteral("设置行的 %1 值“%2”不是 1 到 32767 之间的整数")
                .arg(QLatin1String(f.name), f.value);
    }
    return std::nullopt;
}

StartupCheck loadLevelBounds()
{
    StartupCheck check = readLevelBounds();
    if (!check.bounds) {
        const QString file = QDir::toNativeSeparators(db::databaseFile());
        check.error = QStringLiteral("无法读取游戏数据库，工具箱将退出。\n\n文件：%1\n原因：%2").arg(file, check.error);
    }
    return check;
}

StartupCheck readLevelBounds()
{
    const auto settings = db::readSettings();
    // A failed read and a missing row give different reasons.
    if (!settings.ok())
        return {std::nullopt, settings.error};
    if (!settings.value)
        return {std::nullopt, QStringLiteral("数据库中没有设置行（后台系统 ID 1）")};
    if (const auto problem = settingsProblem(*settings.value))
        return {std::nullopt, *problem};

    LevelBounds b;
    b.text = *settings.value;
    // These cannot be empty here, because settingsProblem has just passed the same three texts
    // through boundValue.
    b.maxLevel = *boundValue(b.text.DJ);
    b.maxMeridian = *boundValue(b.text.JN);
    b.maxLifeSkill = *boundValue(b.text.SHJN);
    return {b, {}};
}

} // namespace calc
