/*
 * Checks the three calc functions that colour amounts. amountBand turns a field's text into a band
 * from 0 to 4. amountRgb gives that band's colour as an optional 0xRRGGBB. amountBandMeaning gives
 * the band's label. Each pair of slots follows the QTest data pattern: the _data slot declares
 * columns and rows, and the plain slot fetches one row and compares it. The chain text → band →
 * colour or meaning is tested one link at a time.
 */
#include "OptionalValue.h"

#include "calc/AmountColour.h"

#include <QColor>
#include <QTest>

using namespace calc;

class TestAmountColour : public QObject
{
    Q_OBJECT

private slots:
    void band_data();
    void band();
    void colour_data();
    void colour();
    void meaning_data();
    void meaning();
};

void TestAmountColour::band_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("band");

    // standard colour up to 9,999 and for anything without a number
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("9999") << "9999" << 0;
    // Whether this is read as 12 or as no number, the band is 0, so the row only shows that
    // trailing letters do not lift the band.
    QTest::newRow("leading number only: 12abc") << "12abc" << 0;
    // Negative amounts stay in band 0 at any size, so the thresholds apply to the signed value and
    // not to its magnitude.
    QTest::newRow("negative") << "-50000" << 0;
    QTest::newRow("large negative") << "-99999999" << 0;
    // strict greater-than thresholds
    QTest::newRow("just above 9999") << "9999.5" << 1;
    QTest::newRow("10000 first green") << "10000" << 1;
    QTest::newRow("99999 still green") << "99999" << 1;
    // A leading blank is skipped before the number is read.
    QTest::newRow("leading blank skipped") << " 45000" << 1;
    QTest::newRow("100000 sky blue") << "100000" << 2;
    QTest::newRow("999999 still sky blue") << "999999" << 2;
    QTest::newRow("1000000 purple") << "1000000" << 3;
    QTest::newRow("9999999 still purple") << "9999999" << 3;
    QTest::newRow("10000000 orange") << "10000000" << 4;
    // The exponent form is read as a number. The top band has no upper bound, so 2E+43 lands in
    // band 4.
    QTest::newRow("exponent form") << "2E+43" << 4;
}

void TestAmountColour::band()
{
    QFETCH(QString, text);
    QFETCH(int, band);
    QCOMPARE(amountBand(text), band);
}

void TestAmountColour::colour_data()
{
    QTest::addColumn<int>("band");
    // A QVariant column lets band 0 expect a null QVariant, meaning amountRgb gives no colour
    // there.
    QTest::addColumn<QVariant>("rgb");

    // 0xRRGGBB worked out by hand from the colours' decimal parts.
    auto rgb = [](unsigned value) { return QVariant::fromValue(value); };
    QTest::newRow("band 0 keeps the standard colour") << 0 << QVariant();
    // Worked example: 50, 220, 100 are 0x32, 0xDC, 0x64, which gives 0x32DC64.
    QTest::newRow("band 1 green: 50, 220, 100") << 1 << rgb(0x32DC64);
    QTest::newRow("band 2 sky blue: 0, 190, 255") << 2 << rgb(0x00BEFF);
    QTest::newRow("band 3 purple: 167, 8, 177") << 3 << rgb(0xA708B1);
    QTest::newRow("band 4 orange: 240, 135, 35") << 4 << rgb(0xF08723);
}

void TestAmountColour::colour()
{
    QFETCH(int, band);
    QFETCH(QVariant, rgb);
    // optionalValue brings amountRgb's result into a QVariant, so it can be compared with the rgb
    // column.
    QCOMPARE(optionalValue(amountRgb(band)), rgb);
}

void TestAmountColour::meaning_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("meaning");

    // Each colour named, with the threshold it stands for.
    QTest::newRow("band 0: nothing to tell") << 0 << "";
    // These labels also appear as the second line of the tips checked in TestAmountReading.
    QTest::newRow("band 1") << 1 << "绿色：超过 9,999（上万）";
    QTest::newRow("band 2") << 2 << "天蓝色：超过 99,999（十万以上）";
    QTest::newRow("band 3") << 3 << "紫色：超过 999,999（百万以上）";
    QTest::newRow("band 4") << 4 << "橙色：超过 9,999,999（千万以上）";
}

void TestAmountColour::meaning()
{
    QFETCH(int, band);
    QFETCH(QString, meaning);
    QCOMPARE(amountBandMeaning(band), meaning);
}

// Only the calc functions are exercised, so no widget application is needed.
QTEST_GUILESS_MAIN(TestAmountColour)
#include "TestAmountColour.moc"
