/*
 * Checks calc::gemNeeds, which takes the target level and the price as typed text and returns a
 * GemOutcome holding either four display texts or a hint message. Each row names the expected
 * texts in window order and the message. An empty list means no value is expected, and an empty
 * message means the input passed every check.
 */
#include "calc/GemRules.h"

#include <QTest>

using namespace calc;

class TestGemRules : public QObject
{
    Q_OBJECT

private slots:
    void gemNeeds_data();
    void gemNeeds();
};

void TestGemRules::gemNeeds_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QStringList>("shown"); // Text3 to Text6
    QTest::addColumn<QString>("message");

    // 2^(L-1), 2^(L-2), 2^(L-3) gems; fewer than one is none
    QTest::newRow("level 1") << "1" << "1" << QStringList{"1 颗", "0 颗", "0 颗", "1万"} << "";
    QTest::newRow("level 2") << "2" << "1" << QStringList{"2 颗", "1 颗", "0 颗", "2万"} << "";
    QTest::newRow("level 3") << "3" << "1" << QStringList{"4 颗", "2 颗", "1 颗", "4万"} << "";
    // 2^14 = 16384, 2^13 = 8192 and 2^12 = 4096 gems, and 16384 × 1 gives 16384万.
    QTest::newRow("level 15") << "15" << "1" << QStringList{"16384 颗", "8192 颗", "4096 颗", "16384万"} << "";
    // the total is the level-1 gems times the price
    QTest::newRow("level 15 at 0.33") << "15" << "0.33" << QStringList{"16384 颗", "8192 颗", "4096 颗", "5406.72万"}
                                      << "";
    QTest::newRow("level 1 costs the price") << "1" << "2.5" << QStringList{"1 颗", "0 颗", "0 颗", "2.5万"} << "";
    QTest::newRow("price 0") << "4" << "0" << QStringList{"8 颗", "4 颗", "2 颗", "0万"} << "";
    // A whole number written with a fraction part is accepted, while 2.5 fails as an out-of-range
    // level and not as a non-number.
    QTest::newRow("level written as 3.0") << "3.0" << "1" << QStringList{"4 颗", "2 颗", "1 颗", "4万"} << "";
    // checks in order, the first failing one reported
    QTest::newRow("both empty") << "" << "" << QStringList() << "请输入宝石合成目标等级!";
    QTest::newRow("level 16") << "16" << "1" << QStringList() << "请输入宝石合成等级在1-15级!";
    QTest::newRow("level 0") << "0" << "1" << QStringList() << "请输入宝石合成等级在1-15级!";
    QTest::newRow("negative level") << "-3" << "1" << QStringList() << "请输入宝石合成等级在1-15级!";
    QTest::newRow("level 2.5 is no level") << "2.5" << "1" << QStringList() << "请输入宝石合成等级在1-15级!";
    // The level range is checked before the price is checked for being empty.
    QTest::newRow("bad level before empty price") << "16" << "" << QStringList() << "请输入宝石合成等级在1-15级!";
    QTest::newRow("price empty") << "3" << "" << QStringList() << "请输入宝石价格!";
    QTest::newRow("level letters") << "abc" << "1" << QStringList() << "宝石合成目标等级必须是数字!";
    // A unit typed after the number makes the whole text a non-number.
    QTest::newRow("level with suffix") << "3级" << "1" << QStringList() << "宝石合成目标等级必须是数字!";
    QTest::newRow("price letters") << "3" << "abc" << QStringList() << "宝石价格必须是数字!";
    QTest::newRow("price with 万") << "3" << "1万" << QStringList() << "宝石价格必须是数字!";
}

void TestGemRules::gemNeeds()
{
    QFETCH(QString, level);
    QFETCH(QString, price);
    QFETCH(QStringList, shown);
    QFETCH(QString, message);

    const GemOutcome out = calc::gemNeeds(level, price);
    QCOMPARE(out.message, message);
    // A value must be present exactly when texts are expected, and its fields are compared only
    // when it exists.
    QCOMPARE(out.value.has_value(), !shown.isEmpty());
    if (out.value)
        QCOMPARE((QStringList{out.value->level1, out.value->level2, out.value->level3, out.value->total}), shown);
}

QTEST_GUILESS_MAIN(TestGemRules)
#include "TestGemRules.moc"
