/*
 * Runs the merchants' guild calculations. Each function passes its field texts through readInputs,
 * which turns them into numbers or into the hint message for the first bad field, and then applies
 * its cost formulas, rounding the steps with round15.
 */
#include "calc/ShopRules.h"

#include "calc/NumberText.h"

#include <initializer_list>
#include <vector>

namespace calc {
namespace {

// Refers to the caller's text; readInputs uses it only while the call that built the list is
// running.
struct Input
{
    const QString &text;
    const char *emptyMessage;
    const char *notNumberMessage;
};

// All empty fields are reported first, in field order, as the players know
// them; only then is each text read as a number.
std::optional<std::vector<double>> readInputs(std::initializer_list<Input> inputs, QString &message)
{
    // With the index and the counter count both empty, only the index message is given. With the
    // index "abc" and the count empty, the empty count is reported.
    for (const Input &in : inputs) {
        if (in.text.isEmpty()) {
            message = QString::fromUtf8(in.emptyMessage);
            return std::nullopt;
        }
    }
    std::vector<double> values;
    for (const Input &in : inputs) {
        // wholeNumber accepts fractions and exponents; only text that is not a number is refused.
        const auto v = wholeNumber(in.text);
        if (!v) {
            message = QString::fromUtf8(in.notNumberMessage);
            return std::nullopt;
        }
        values.push_back(*v);
    }
    return values;
}

const char *const IndexEmpty = "商业指数不能为空!";
const char *const IndexNotNumber = "商业指数必须是数字!";

} // namespace

ShopOutcome<double> openingCost(const QString &commerceIndex, const QString &newCounters)
{
    ShopOutcome<double> out;
    const auto v = readInputs({{commerceIndex, IndexEmpty, IndexNotNumber},
                               {newCounters, "新开店间数不能为空!", "新开店间数必须是数字!"}},
                              out.message);
    if (!v)
        return out;
    const double p = (*v)[0];
    const double n = (*v)[1];
    const double x = round15(n * 300000 * (p / 100));
    // Example P = 100, N = 2: X = 600000, 3% of 2X is 36000, and the cost is 1236000.
    out.value = round15((x + x) * 0.03) + x + x;
    return out;
}

ShopOutcome<RunningCost> runningCost(const RunningInput &input)
{
    ShopOutcome<RunningCost> out;
    const auto v = readInputs({{input.commerceIndex, IndexEmpty, IndexNotNumber},
                               {input.counters, "柜台数不能为空!", "柜台数必须是数字!"},
                               {input.running, "运营中的柜台数不能为空!", "运营中的柜台数必须是数字!"},
                               {input.hours, "经营时间不能为空!", "经营时间必须是数字!"},
                               {input.sales, "销售额不能为空!", "销售额必须是数字!"}},
                              out.message);
    if (!v)
        return out;
    const double p = (*v)[0], c = (*v)[1], r = (*v)[2], h = (*v)[3], s = (*v)[4];
    const double perCounter = round15(c * (p / 100 * 50000));
    // Example P = 100, C = 2, R = 1, H = 24, S = 200000: 100000 per counter and 48000 for the
    // hours give a daily fee of 148000. The full funds are 600000 and the net profit is 52000.
    const double perHour = round15(h * (r * (p / 100 * 2000)));
    RunningCost cost;
    cost.dailyFee = round15(perHour + perCounter);
    cost.fullFunds = round15(c * (p / 100 * 300000));
    // The profit is taken from the fee as shown, not as computed.
    cost.netProfit = round15(s - leadingValue(numberText(cost.dailyFee)));
    out.value = cost;
    return out;
}

} // namespace calc
