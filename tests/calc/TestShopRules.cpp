/*
 * Checks the shop cost rules. openingCost takes the index and new-counter texts, and runningCost
 * takes a RunningInput of five texts. Each returns either a value or a message naming the first
 * field that is empty or not a number. Values are compared as numberText would print them, so the
 * expected strings are exactly what the window shows.
 */
#include "calc/NumberText.h"
#include "calc/ShopRules.h"

#include <QTest>

using namespace calc;

// Registering RunningInput lets it serve as a QTest data column.
Q_DECLARE_METATYPE(calc::RunningInput)

class TestShopRules : public QObject
{
    Q_OBJECT

private slots:
    void openingCost_data();
    void openingCost();
    void runningCost_data();
    void runningCost();
};

void TestShopRules::openingCost_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("counters");
    QTest::addColumn<QString>("money"); // as shown
    QTest::addColumn<QString>("message");

    // 2.06 × N × 300000 × P/100
    QTest::newRow("index 100, one counter") << "100" << "1" << "618000" << "";
    QTest::newRow("index 100, three counters") << "100" << "3" << "1854000" << "";
    QTest::newRow("index 0.7, three counters") << "0.7" << "3" << "12978" << "";
    QTest::newRow("index 33.3, one counter") << "33.3" << "1" << "205794" << "";
    QTest::newRow("index 0.07, one counter") << "0.07" << "1" << "432.6" << "";
    QTest::newRow("index 0") << "0" << "5" << "0" << "";
    QTest::newRow("blanks around") << " 100 " << "1" << "618000" << "";
    // empty fields, first one reported
    QTest::newRow("both empty reports the index") << "" << "" << "" << "商业指数不能为空!";
    QTest::newRow("counters empty") << "100" << "" << "" << "新开店间数不能为空!";
    QTest::newRow("empty counters before a bad index") << "abc" << "" << "" << "新开店间数不能为空!";
    // not numbers
    QTest::newRow("index letters") << "abc" << "1" << "" << "商业指数必须是数字!";
    QTest::newRow("index with percent sign") << "100%" << "1" << "" << "商业指数必须是数字!";
    QTest::newRow("counters letters") << "100" << "two" << "" << "新开店间数必须是数字!";
    // A single blank is not empty, but it is not a number either.
    QTest::newRow("blank is not a number") << "100" << " " << "" << "新开店间数必须是数字!";
}

void TestShopRules::openingCost()
{
    QFETCH(QString, index);
    QFETCH(QString, counters);
    QFETCH(QString, money);
    QFETCH(QString, message);

    const auto cost = calc::openingCost(index, counters);
    QCOMPARE(cost.message, message);
    // With no value the money column expects an empty string.
    QCOMPARE(cost.value ? numberText(*cost.value) : QString(), money);
}

// RunningInput holds, in order: index, all counters, running counters, hours and sales, as the
// messages show.
void TestShopRules::runningCost_data()
{
    QTest::addColumn<RunningInput>("input");
    QTest::addColumn<QString>("fee");
    QTest::addColumn<QString>("fullFunds");
    QTest::addColumn<QString>("profit");
    QTest::addColumn<QString>("message");

    // fee: C × P/100 × 50000 + H × R × P/100 × 2000; funds: C × P/100 × 300000
    QTest::newRow("index 100") << RunningInput{"100", "10", "8", "24", "1000000"} << "884000" << "3000000" << "116000"
                               << "";
    QTest::newRow("index 0 leaves the sales") << RunningInput{"0", "10", "8", "24", "1000000"} << "0" << "0"
                                              << "1000000" << "";
    QTest::newRow("sales below the fee") << RunningInput{"100", "10", "8", "24", "500000"} << "884000" << "3000000"
                                         << "-384000" << "";
    // At index 33.3 the fee is 7 × 0.333 × 50000 + 24 × 5 × 0.333 × 2000 = 116550 + 79920 =
    // 196470. Funds are 7 × 0.333 × 300000 = 699300, and profit is 123456.789 − 196470 =
    // -73013.211.
    QTest::newRow("profit from the rounded fee") << RunningInput{"33.3", "7", "5", "24", "123456.789"} << "196470"
                                                 << "699300" << "-73013.211" << "";
    // With no running counters only the counter part of the fee remains: 10 × 50000.
    QTest::newRow("idle counters") << RunningInput{"100", "10", "0", "24", "0"} << "500000" << "3000000"
                                   << "-500000" << "";
    // empty fields in order
    QTest::newRow("all empty") << RunningInput{"", "", "", "", ""} << "" << "" << "" << "商业指数不能为空!";
    QTest::newRow("counters empty") << RunningInput{"100", "", "", "", ""} << "" << "" << "" << "柜台数不能为空!";
    QTest::newRow("running empty") << RunningInput{"100", "10", "", "24", "1"} << "" << "" << ""
                                   << "运营中的柜台数不能为空!";
    QTest::newRow("hours empty") << RunningInput{"100", "10", "8", "", "1"} << "" << "" << "" << "经营时间不能为空!";
    QTest::newRow("only sales empty") << RunningInput{"100", "10", "8", "24", ""} << "" << "" << ""
                                      << "销售额不能为空!";
    // An empty sales field is reported even when the index is not a number, because every
    // emptiness check comes first.
    QTest::newRow("empty sales before a bad index") << RunningInput{"x", "10", "8", "24", ""} << "" << "" << ""
                                                    << "销售额不能为空!";
    // not numbers, in field order
    QTest::newRow("index letters") << RunningInput{"x", "y", "8", "24", "1"} << "" << "" << ""
                                   << "商业指数必须是数字!";
    QTest::newRow("counters letters") << RunningInput{"100", "y", "8", "24", "1"} << "" << "" << ""
                                      << "柜台数必须是数字!";
    QTest::newRow("running letters") << RunningInput{"100", "10", "8间", "24", "1"} << "" << "" << ""
                                     << "运营中的柜台数必须是数字!";
    QTest::newRow("hours letters") << RunningInput{"100", "10", "8", "24h", "1"} << "" << "" << ""
                                   << "经营时间必须是数字!";
    // Grouping commas are not accepted in a number.
    QTest::newRow("sales with grouping") << RunningInput{"100", "10", "8", "24", "1,000,000"} << "" << "" << ""
                                         << "销售额必须是数字!";
}

void TestShopRules::runningCost()
{
    QFETCH(RunningInput, input);
    QFETCH(QString, fee);
    QFETCH(QString, fullFunds);
    QFETCH(QString, profit);
    QFETCH(QString, message);

    const auto cost = calc::runningCost(input);
    QCOMPARE(cost.message, message);
    // A value exists exactly when there is no message.
    QCOMPARE(cost.value.has_value(), message.isEmpty());
    if (cost.value) {
        QCOMPARE(numberText(cost.value->dailyFee), fee);
        QCOMPARE(numberText(cost.value->fullFunds), fullFunds);
        QCOMPARE(numberText(cost.value->netProfit), profit);
    }
}

QTEST_GUILESS_MAIN(TestShopRules)
#include "TestShopRules.moc"
