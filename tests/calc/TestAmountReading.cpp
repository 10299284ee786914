/*
 * Tests amountReading, which writes a double as a short figure in 万, 亿 or 万亿, and amountTip, which
 * reads a field's text, scales it by a unit and joins that reading with the band meaning on a
 * second line. The reading table pins the unit choice, the carry into the next unit and the
 * handling of signs, infinity and NaN. The tip table covers how the reading and the colour meaning
 * combine, and when each one is left out.
 */
#include "calc/AmountReading.h"

#include <QTest>

#include <limits>

using namespace calc;

// Large amounts read in 万, 亿 and 万亿: 4 significant digits, half away from
// zero, zeros after the point dropped. Every expected reading is worked out
// by hand from the figure.
class TestAmountReading : public QObject
{
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void tip_data();
    void tip();
};

void TestAmountReading::reading_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("reading");

    // The players' report.
    QTest::newRow("99755244999: 997.55 亿 -> 997.6亿") << 99755244999.0 << "997.6亿";
    QTest::newRow("1640000000000: 1.640 万亿, zero dropped") << 1640000000000.0 << "1.64万亿";
    // Below 10,000 there is nothing to read.
    QTest::newRow("9999: none") << 9999.0 << "";
    // 9999.5 is coloured green by amountBand, but the reading only starts at 10,000, so the two
    // thresholds differ by this half.
    QTest::newRow("9999.5: none, though green") << 9999.5 << "";
    QTest::newRow("0: none") << 0.0 << "";
    QTest::newRow("-9999: none") << -9999.0 << "";
    // 万.
    QTest::newRow("10000: 1万") << 10000.0 << "1万";
    // 12345 / 10000 = 1.2345. Kept to four significant digits, the trailing decimal 5 rounds up to
    // 1.235.
    QTest::newRow("12345: 1.2345 -> 1.235万, a decimal half rounds up") << 12345.0 << "1.235万";
    QTest::newRow("12344: 1.2344 -> 1.234万") << 12344.0 << "1.234万";
    QTest::newRow("50000: 5万") << 50000.0 << "5万";
    QTest::newRow("12345.678: 1.2345678 -> 1.235万") << 12345.678 << "1.235万";
    QTest::newRow("30000000: 3000万, whole") << 30000000.0 << "3000万";
    QTest::newRow("99994999: 9999.4999 -> 9999万") << 99994999.0 << "9999万";
    // Rounding that reaches 10000 of a unit reads as the next unit.
    QTest::newRow("99999: 9.9999 -> 10.00 -> 10万") << 99999.0 << "10万";
    QTest::newRow("99995000: 9999.5万 -> 1亿") << 99995000.0 << "1亿";
    QTest::newRow("999950000000: 9999.5亿 -> 1万亿") << 999950000000.0 << "1万亿";
    // 亿.
    QTest::newRow("100000000: 1亿") << 100000000.0 << "1亿";
    QTest::newRow("123456789: 1.23456789 -> 1.235亿") << 123456789.0 << "1.235亿";
    QTest::newRow("3000000000: 30亿") << 3000000000.0 << "30亿";
    // 万亿 and beyond.
    QTest::newRow("1E+16: 10000万亿") << 1e16 << "10000万亿";
    // Above 9999万亿 the four significant digits still apply, so later digits become zeros rather
    // than being kept.
    QTest::newRow("123456000000000000: 123456 -> 123500万亿") << 123456000000000000.0 << "123500万亿";
    // Negative amounts (a loss) read with their sign.
    QTest::newRow("-45000: -4.5万") << -45000.0 << "-4.5万";
    QTest::newRow("-99755244999: -997.6亿") << -99755244999.0 << "-997.6亿";
    // No figure, no reading.
    QTest::newRow("infinity: none") << std::numeric_limits<double>::infinity() << "";
    QTest::newRow("not a number: none") << std::numeric_limits<double>::quiet_NaN() << "";
}

void TestAmountReading::reading()
{
    QFETCH(double, value);
    QFETCH(QString, reading);
    QCOMPARE(amountReading(value), reading);
}

void TestAmountReading::tip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("coloured");
    QTest::addColumn<double>("unit");
    QTest::addColumn<QString>("tip");

    // The unit multiplies the number read from the text. 1.0 means the text already is the amount.
    QTest::newRow("small amount: nothing") << "9999" << true << 1.0 << "";
    QTest::newRow("empty field: nothing") << "" << true << 1.0 << "";
    // There is no reading below 10,000 but there is band 1, so the tip is the meaning alone, with
    // no leading line break.
    QTest::newRow("9999.5: colour only") << "9999.5" << true << 1.0 << "绿色：超过 9,999（上万）";
    // When both parts exist, the reading comes first and the meaning follows after one newline.
    QTest::newRow("green amount") << "12345" << true << 1.0 << "1.235万\n绿色：超过 9,999（上万）";
    QTest::newRow("sky blue amount") << "123456" << true << 1.0 << "12.35万\n天蓝色：超过 99,999（十万以上）";
    QTest::newRow("purple amount") << "1000000" << true << 1.0 << "100万\n紫色：超过 999,999（百万以上）";
    QTest::newRow("orange amount") << "99755244999" << true << 1.0 << "997.6亿\n橙色：超过 9,999,999（千万以上）";
    QTest::newRow("exponent form") << "1.64E+12" << true << 1.0 << "1.64万亿\n橙色：超过 9,999,999（千万以上）";
    // With coloured false, the meaning line is dropped even for an orange-band amount.
    QTest::newRow("a field without colours: reading only") << "99755244999" << false << 1.0 << "997.6亿";
    QTest::newRow("leading number of the text") << "45000abc" << false << 1.0 << "4.5万";
    // A field counted in 万, as the gem window's price and total.
    QTest::newRow("16384万: 1.6384 -> 1.638亿") << "16384万" << false << 10000.0 << "1.638亿";
    // 5406.72 × 10000 = 54,067,200, which is 5406.72万 and rounds to four significant digits as
    // 5407万.
    QTest::newRow("5406.72万: 5406.72 -> 5407万") << "5406.72万" << false << 10000.0 << "5407万";
    // 0.33 × 10000 = 3300 is below 10,000, so there is no reading and the tip is empty.
    QTest::newRow("0.33万: 3300, nothing") << "0.33" << false << 10000.0 << "";
    // A loss is in band 0, so even with coloured true only the reading is shown.
    QTest::newRow("a loss: reading, no colour") << "-45000" << true << 1.0 << "-4.5万";
}

void TestAmountReading::tip()
{
    QFETCH(QString, text);
    QFETCH(bool, coloured);
    QFETCH(double, unit);
    QFETCH(QString, tip);
    QCOMPARE(amountTip(text, coloured, unit), tip);
}

QTEST_GUILESS_MAIN(TestAmountReading)
#include "TestAmountReading.moc"
