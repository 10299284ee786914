#include "calc/GemRules.h"

#include "calc/NumberText.h"

#include <cmath>

namespace calc {

GemOutcome gemNeeds(const QString &targetLevel, const QString &price)
{
    auto stop = [](const QString &message) { return GemOutcome{std::nullopt, message}; };
    if (targetLevel.isEmpty())
        return stop(QStringLiteral("请输入宝石合成目标等级!"));
    const auto level = wholeNumber(targetLevel);
    if (!level)
        return stop(QStringLiteral("宝石合成目标等级必须是数字!"));
    // There is no gem between two levels: 2.5 is as wrong as 16.
    if (*level < 1 || *level > HighestGemLevel || *level != std::trunc(*level))
        return stop(QStringLiteral("请输入宝石合成等级在1-15级!"));
    if (price.isEmpty())
        return stop(QStringLiteral("请输入宝石价格!"));
    const auto unitPrice = wholeNumber(price);
    if (!unitPrice)
        return stop(QStringLiteral("宝石价格必须是数字!"));

    const double gems = std::pow(2.0, *level);
    // Fewer than one gem of a level means the target is below that level.
    auto count = [](double n) { return n < 1 ? 0.0 : n; };
    const double level1 = count(gems / 2);
    const QString suffix = QStringLiteral(" 颗");
    return {GemNeeds{numberText(level1) + suffix, numberText(count(gems / 4)) + suffix,
                     numberText(count(gems / 8)) + suffix, numberText(level1 * *unitPrice) + u'万'},
            {}};
}

} // namespace calc
