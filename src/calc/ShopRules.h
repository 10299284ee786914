#pragma once

#include <QString>

#include <optional>

// The merchants' guild: what new shop counters cost and what the running
// counters cost per day, both scaled by the server's commerce index.
namespace calc {

// A result, or the "提示" message that stopped the calculation.
template <class T>
struct ShopOutcome
{
    std::optional<T> value;
    QString message;
};

// Money to open N new counters at commerce index P (percent): X = N × 300000
// × P/100 for the counter and again for its fittings, plus 3% of both.
ShopOutcome<double> openingCost(const QString &commerceIndex, const QString &newCounters);

struct RunningInput
{
    QString commerceIndex; // P, percent
    QString counters;      // C, all counters
    QString running;       // R, counters in operation
    QString hours;         // H, opening hours per day
    QString sales;         // S, total sales
};

struct RunningCost
{
    double dailyFee = 0;  // deducted by the system each day
    double fullFunds = 0; // the counters' full funds
    double netProfit = 0; // sales less the daily fee
};

// Each counter costs P/100 × 50000 a day and each opening hour of a counter
// in operation P/100 × 2000; full funds are P/100 × 300000 per counter.
ShopOutcome<RunningCost> runningCost(const RunningInput &input);

} // namespace calc
