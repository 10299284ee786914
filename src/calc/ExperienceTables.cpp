/*
 * Holds the three built-in growth tables and answers single lookups and range sums over them. Each
 * lookup checks its own index range and returns an empty optional outside it, so no caller reads
 * past an array. The three sum functions hand their lookup to one shared loop as a function
 * pointer. Character levels are stored offset by FirstLevel, while acupoint levels index the
 * arrays directly from 0.
 */
#include "calc/ExperienceTables.h"

namespace calc {
namespace {

// Walks first..last with both ends included; when first > last the loop never runs and the result
// is 0. Example: levelExperienceSum(1, 3) = 89 + 195 + 373 = 657.
std::optional<double> sumOf(std::optional<double> (*entry)(int), int first, int last)
{
    double sum = 0;
    for (int level = first; level <= last; ++level) {
        const auto value = entry(level);
        // One entry outside the table voids the whole sum rather than giving a partial total:
        // levelExperienceSum(68, 70) is empty because entry 70 does not exist.
        if (!value)
            return std::nullopt;
        sum += *value;
    }
    return sum;
}

} // namespace

// Entry L is the experience from level L to L + 1 and sits at index L - 1, so the 69 entries cover
// levels 1..69 and match LastLevelEntry.
const std::array<int, 69> LevelExperienceTable = {
    89,      195,     373,     650,     1049,    1597,    2318,    3238,    4384,    5781,    // 1-10
    7457,    9437,    11749,   14419,   17476,   20947,   24859,   29242,   34123,   39531,   // 11-20
    45494,   52043,   59206,   67013,   75493,   84677,   94595,   105278,  116756,  141967,  // 21-30
    144103,  156779,  170098,  184065,  198685,  213963,  229901,  246504,  263773,  281708,  // 31-40
    306319,  330770,  356498,  383533,  411900,  441626,  472736,  505253,  600687,  663011,  // 41-50
    732755,  807991,  889026,  976172,  1069755, 1170111, 1277589, 1392544, 1515348, 1646379, // 51-60
    1786032, 1887521, 1993169, 2103085, 2217377, 2336157, 2459536, 2587629, 3003942,          // 61-69
};

// Entry k is read at index k for acupoint levels 0..68; the end comments count from 0, unlike the
// character table.
const std::array<int, 69> MeridianExperienceTable = {
    17,     35,     55,     82,     110,    154,    198,    253,    319,    418,    // 0-9
    506,    627,    792,    946,    1144,   1408,   1628,   1936,   2299,   2750,   // 10-19
    3179,   3685,   4279,   4763,   5500,   6171,   7106,   8030,   8800,   10186,  // 20-29
    11220,  12650,  13860,  15510,  16940,  18590,  20570,  22440,  24750,  26950,  // 30-39
    29480,  31900,  34760,  37730,  40810,  44220,  47850,  51480,  55330,  59620,  // 40-49
    63910,  68640,  73480,  78650,  83930,  89430,  95700,  101750, 108350, 115060, // 50-59
    122210, 129690, 137610, 145750, 154220, 163130, 172480, 181940, 192060,         // 60-68
};

// Same indexing as the acupoint experience table, so entry k of both tables belongs to the same
// step.
const std::array<int, 69> MeridianMoneyTable = {
    6,     12,    19,    28,    40,    50,    70,    90,    110,   140,   // 0-9
    180,   220,   270,   330,   390,   460,   560,   670,   780,   920,   // 10-19
    1070,  1230,  1440,  1648,  1840,  2140,  2450,  2675,  3020,  3580,  // 20-29
    3800,  4200,  4700,  5300,  5800,  6300,  7000,  7600,  8500,  9100,  // 30-39
    10200, 11100, 11900, 12800, 14000, 15100, 16200, 17500, 18800, 20300, // 40-49
    21900, 23300, 25000, 26800, 28700, 30600, 32600, 34700, 36900, 39300, // 50-59
    41700, 44200, 46900, 49600, 52700, 55500, 58700, 62200, 65500,        // 60-68
};

std::optional<double> levelExperience(int level)
{
    // Levels 0 and 70 both fall outside and give no value.
    if (level < FirstLevel || level > LastLevelEntry)
        return std::nullopt;
    // Level 1 reads index 0 (89) and level 69 reads index 68.
    return LevelExperienceTable[static_cast<size_t>(level - FirstLevel)];
}

std::optional<double> meridianExperience(int level)
{
    // Acupoint levels start at 0, so there is no offset to subtract.
    if (level < 0 || level > LastMeridianEntry)
        return std::nullopt;
    return MeridianExperienceTable[static_cast<size_t>(level)];
}

std::optional<double> meridianMoney(int level)
{
    if (level < 0 || level > LastMeridianEntry)
        return std::nullopt;
    return MeridianMoneyTable[static_cast<size_t>(level)];
}

std::optional<double> levelExperienceSum(int first, int last)
{
    // Example: levelExperienceSum(5, 4) is 0, while levelExperienceSum(0, 1) is empty because
    // level 0 has no entry.
    return sumOf(&levelExperience, first, last);
}

std::optional<double> meridianExperienceSum(int first, int last)
{
    return sumOf(&meridianExperience, first, last);
}

std::optional<double> meridianMoneySum(int first, int last)
{
    return sumOf(&meridianMoney, first, last);
}

} // namespace calc
