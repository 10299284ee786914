/*
 * Turns attribute and acupoint field texts into the derived values and their display texts.
 * readStatInputs parses each field, statTotal sums one formula's rounded terms plus its constant,
 * shownStat rounds that to a whole number, and recalcStats runs every Stat through them, turning
 * 生命 and 真气 into captions.
 */
#include "simulator/StatRules.h"

#include "calc/NumberText.h"

#include <vector>

namespace simulator {
namespace {

// Attributes come first and acupoints after, each in the header's name order; inputValue relies on
// this to split an Input into the two arrays.
enum Input { 体质, 内力, 力量, 耐力, 敏捷, 命门, 璇玑, 百会, 曲池, 承山, 血海, 阳谷 };

// One term: (input − offset) × factor ÷ divisor, the product formed first.
struct Term {
    Input input;
    double offset;
    double factor;
    double divisor = 1;
};

struct Formula {
    std::vector<Term> terms;
    double constant;
};

const Formula &formula(Stat stat)
{
    // Rows follow the Stat enum order and are indexed by the stat's number. For example, 外功防御 with
    // 耐力 21 and 阳谷 0 gives (21 − 11) × 3 + 0 × 2 + 33 = 63.
    static const Formula formulas[StatCount] = {
        { { { 力量, 15, 4, 3 }, { 命门, 0, 5 }, { 璇玑, 0, 1, 3 } }, 97 },
        { { { 耐力, 11, 3 }, { 阳谷, 0, 2 } }, 33 },
        { { { 体质, 12, 0.6 }, { 内力, 11, 1.4 }, { 力量, 15, 0.8 }, { 耐力, 11, 0.4 } }, 39 },
        { { { 体质, 12, 0.6 }, { 内力, 11, 1.4 }, { 力量, 15, 0.8 }, { 耐力, 11, 0.4 }, { 曲池, 0, 1.5 } }, 39 },
        { { { 力量, 15, 4 }, { 璇玑, 0, 3 } }, 98 },
        { { { 敏捷, 11, 2 }, { 承山, 0, 2.2 } }, 40 },
        { { { 体质, 12, 0.1 }, { 力量, 15, 0.1 }, { 耐力, 11, 0.1 }, { 敏捷, 11, 0.7 } }, 11.5 },
        { { { 体质, 11, 10 } }, 300 },
        { { { 内力, 11, 6 }, { 百会, 0, 1 } }, 216 },
    };
    return formulas[static_cast<int>(stat)];
}

std::optional<double> inputValue(const StatInputs &inputs, Input input)
{
    if (input < AttributeCount)
        return inputs.attributes[input];
    return inputs.acupoints[input - AttributeCount];
}

QString caption(const QString &name, double value)
{
    const QString v = calc::numberText(value);
    return name + QStringLiteral("  ") + v + u'/' + v;
}

} // namespace

StatInputs readStatInputs(
    const std::array<QString, AttributeCount> &attributes, const std::array<QString, AcupointCount> &acupoints)
{
    StatInputs inputs;
    for (int i = 0; i < AttributeCount; ++i)
        inputs.attributes[i] = calc::wholeNumber(attributes[i]);
    for (int j = 0; j < AcupointCount; ++j)
        inputs.acupoints[j] = calc::wholeNumber(acupoints[j]);
    return inputs;
}

std::optional<double> statTotal(Stat stat, const StatInputs &inputs)
{
    const Formula &f = formula(stat);
    double total = 0;
    for (const Term &term : f.terms) {
        const auto x = inputValue(inputs, term.input);
        if (!x)
            return std::nullopt;
        // Each term is rounded before it is added, and the sum is rounded again with the constant,
        // so a total can differ from one rounding of the exact sum.
        total += calc::round15((*x - term.offset) * term.factor / term.divisor);
    }
    return calc::round15(total + f.constant);
}

std::optional<double> shownStat(Stat stat, const StatInputs &inputs)
{
    const auto total = statTotal(stat, inputs);
    if (!total)
        return std::nullopt;
    // Speed with 体质 12, 力量 15, 耐力 11 and 敏捷 11 totals the constant 11.5 and is shown as 12.
    return calc::roundHalfAway(*total);
}

QString lifeCaption(double life)
{
    return caption(QStringLiteral("生命"), life);
}

QString energyCaption(double energy)
{
    return caption(QStringLiteral("真气"), energy);
}

std::array<std::optional<QString>, StatCount> recalcStats(const StatInputs &inputs)
{
    std::array<std::optional<QString>, StatCount> texts;
    for (int k = 0; k < StatCount; ++k) {
        const auto stat = static_cast<Stat>(k);
        const auto shown = shownStat(stat, inputs);
        // An output with a missing input stays empty; the other outputs are still filled.
        if (!shown)
            continue;
        if (stat == Stat::Life)
            texts[k] = lifeCaption(*shown);
        else if (stat == Stat::Energy)
            texts[k] = energyCaption(*shown);
        else
            texts[k] = calc::numberText(*shown);
    }
    return texts;
}

} // namespace simulator
