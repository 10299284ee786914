/*
 * Turns the seven from-level and to-level texts of the meridian window into range fixes and costs.
 * fromLevelFix and toLevelFix each wrap a per-text rule in firstFix, which reports only the first
 * row that rule would rewrite, so the window applies one write at a time and asks again.
 * acupointCost sums the built-in meridian tables over one row's levels. meridianSheet runs it over
 * every row and turns each cost and the two totals into display text through numberText.
 */
#include "calc/MeridianRules.h"

#include "calc/ExperienceTables.h"
#include "calc/NumberText.h"

#include <algorithm>
#include <cmath>

namespace calc {
namespace {

// Kept maps a text to its replacement text, or to nothing when the text may stay as it is.
template <class Kept>
std::optional<LevelFix> firstFix(const AcupointTexts &texts, Kept kept)
{
    for (int row = 0; row < AcupointRows; ++row) {
        if (auto text = kept(texts[row]))
            return LevelFix{row, *text};
    }
    return std::nullopt;
}

} // namespace

std::optional<LevelFix> fromLevelFix(const AcupointTexts &from, std::optional<int> maxMeridian)
{
    return firstFix(from, [maxMeridian](const QString &text) -> std::optional<QString> {
        // leadingValue reads an empty or non-numeric text as 0, so such a field counts as in
        // range. With J = 20, "25" becomes "19" and "-3" becomes "0".
        const double v = leadingValue(text);
        if (v < 0)
            return QStringLiteral("0");
        if (maxMeridian && v > *maxMeridian - 1)
            return numberText(*maxMeridian - 1);
        return std::nullopt;
    });
}

std::optional<LevelFix> toLevelFix(const AcupointTexts &to, std::optional<int> maxMeridian)
{
    return firstFix(to, [maxMeridian](const QString &text) -> std::optional<QString> {
        const double v = leadingValue(text);
        // An empty field is in range; emptying it again would change nothing.
        if (v < 1)
            return text.isEmpty() ? std::nullopt : std::optional<QString>(QString());
        // With J = 20, "30" becomes "20"; with J unknown, any value of 1 or more stays.
        if (maxMeridian && v > *maxMeridian)
            return numberText(*maxMeridian);
        return std::nullopt;
    });
}

std::optional<AcupointCost> acupointCost(const QString &from, const QString &to)
{
    const auto a = wholeNumber(from);
    const auto b = wholeNumber(to);
    // Counting up from a level that is not whole never meets a table entry.
    if (!a || !b || *a != std::trunc(*a))
        return std::nullopt;
    // Only the levels that have entries can add anything.
    const double first = std::max(*a, 0.0);
    // The floor lets a to-level such as "5.7" count up to entry 5. With from "3" and to "5", the
    // loop adds entries 3, 4 and 5; a negative from-level starts at entry 0.
    const double last = std::min(std::floor(*b), double(LastMeridianEntry));
    if (first > last)
        return std::nullopt;
    AcupointCost cost;
    for (int k = int(first); k <= int(last); ++k) {
        cost.experience += *meridianExperience(k);
        cost.money += *meridianMoney(k);
    }
    return cost;
}

MeridianSheet meridianSheet(const AcupointTexts &from, const AcupointTexts &to)
{
    MeridianSheet sheet;
    std::optional<AcupointCost> total;
    for (int row = 0; row < AcupointRows; ++row) {
        if (from[row].isEmpty() || to[row].isEmpty())
            continue;
        const auto cost = acupointCost(from[row], to[row]);
        if (cost) {
            sheet.experience[row] = numberText(cost->experience);
            sheet.money[row] = numberText(cost->money);
        }
        // The total starts with the first row that is not skipped, so a row without a cost still
        // turns an empty total into "0".
        if (!total)
            total = AcupointCost{};
        total->experience += cost ? cost->experience : 0.0;
        total->money += cost ? cost->money : 0.0;
    }
    if (total) {
        sheet.totalExperience = numberText(total->experience);
        sheet.totalMoney = numberText(total->money);
    }
    return sheet;
}

} // namespace calc
