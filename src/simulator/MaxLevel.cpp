/*
 * Turns the DJ text of the settings row into the simulator's maximum level, or into a Chinese
 * reason why the simulator cannot open.
 */
#include "simulator/MaxLevel.h"

#include "calc/NumberText.h"
#include "db/Statements.h"

namespace simulator {

MaxLevelCheck maxLevelFrom(const QString &dj)
{
    const auto level = calc::wholeLevel(dj);
    // wholeLevel rejects text that is not a whole number; the floor of 10 matches the first entry
    // of the level picker.
    if (!level || *level < 10)
        return { std::nullopt,
            QStringLiteral("设置行的 DJ 值“%1”不是 10 到 32767 之间的整数，无法打开人物模拟。").arg(dj) };
    return { MaxLevel { dj, *level }, {} };
}

MaxLevelCheck loadMaxLevel()
{
    const auto settings = db::readSettings();
    // A failed read and a missing row give different causes inside the same message.
    const QString cause = !settings.ok() ? settings.error
        : !settings.value                ? QStringLiteral("数据库中没有设置行（后台系统 ID 1）")
                                         : QString();
    if (!cause.isEmpty())
        return { std::nullopt, QStringLiteral("无法读取游戏数据库，无法打开人物模拟。\n\n原因：%1").arg(cause) };
    return maxLevelFrom(settings.value->DJ);
}

} // namespace simulator
