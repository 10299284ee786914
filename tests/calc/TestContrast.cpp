#include "TestSupport.h"

#include "calc/Contrast.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using namespace calc;

namespace {

// The contrast and hue of colours written as 0xRRGGBB.
double ratioOf(unsigned a, unsigned b)
{
    return testsupport::contrastRatio(QColor::fromRgb(a), QColor::fromRgb(b));
}

double hueOf(unsigned rgb)
{
    return testsupport::hueDegrees(QColor::fromRgb(rgb));
}

constexpr unsigned White = 0xFFFFFF;
constexpr unsigned LifeBar = 0xFF8080; // RGB(255, 128, 128)
constexpr unsigned EnergyBar = 0x3399FF; // the skin's highlight colour, RGB(51, 153, 255)

} // namespace

class TestContrast : public QObject
{
    Q_OBJECT

private slots:
    void reportedRatios_data();
    void reportedRatios();
    void readable_data();
    void readable();
};

void TestContrast::reportedRatios_data()
{
    QTest::addColumn<unsigned>("text");
    QTest::addColumn<unsigned>("background");
    QTest::addColumn<double>("ratio"); // to two decimals

    // The figures of the players' report, which the formulas above give too.
    QTest::newRow("green amount on white") << 0x32DC64u << White << 1.82;
    QTest::newRow("sky blue amount on white") << 0x00BEFFu << White << 2.14;
    QTest::newRow("orange amount on white") << 0xF08723u << White << 2.56;
    QTest::newRow("white on the 生命 bar") << White << LifeBar << 2.43;
    QTest::newRow("white on the 真气 bar") << White << EnergyBar << 2.94;
    QTest::newRow("black on white") << 0x000000u << White << 21.0;
}

void TestContrast::reportedRatios()
{
    QFETCH(unsigned, text);
    QFETCH(unsigned, background);
    QFETCH(double, ratio);
    QCOMPARE(std::round(ratioOf(text, background) * 100) / 100, ratio);
    QCOMPARE(std::round(contrastRatio(text, background) * 100) / 100, ratio);
}

void TestContrast::readable_data()
{
    QTest::addColumn<unsigned>("colour");
    QTest::addColumn<unsigned>("background");
    QTest::addColumn<bool>("unchanged");

    QTest::newRow("green amount on white") << 0x32DC64u << White << false;
    QTest::newRow("sky blue amount on white") << 0x00BEFFu << White << false;
    QTest::newRow("orange amount on white") << 0xF08723u << White << false;
    // 6.36 : 1 already.
    QTest::newRow("purple amount on white stays") << 0xA708B1u << White << true;
    // The bar texts take a dark shade of their bar's own colour.
    QTest::newRow("生命 bar text") << LifeBar << LifeBar << false;
    QTest::newRow("真气 bar text") << EnergyBar << EnergyBar << false;
    // On a dark ground the way out is lighter.
    QTest::newRow("navy on near-black: lightened") << 0x00008Bu << 0x1E1E1Eu << false;
}

void TestContrast::readable()
{
    QFETCH(unsigned, colour);
    QFETCH(unsigned, background);
    QFETCH(bool, unchanged);

    const unsigned shade = readableOn(colour, background);
    const double ratio = ratioOf(shade, background);
    QVERIFY2(ratio >= 4.5,
             qPrintable(QStringLiteral("%1 on %2: %3 : 1")
                            .arg(shade, 6, 16, QChar(u'0'))
                            .arg(background, 6, 16, QChar(u'0'))
                            .arg(ratio)));
    if (unchanged) {
        QCOMPARE(shade, colour);
        return;
    }
    QVERIFY(shade != colour);
    // The same hue, within the rounding of each channel to a whole level.
    const double turn = std::fabs(hueOf(shade) - hueOf(colour));
    QVERIFY2(std::min(turn, 360 - turn) <= 3.0,
             qPrintable(QStringLiteral("hue %1 became %2").arg(hueOf(colour)).arg(hueOf(shade))));
    // Only as far as needed: not taken all the way to black or white.
    QVERIFY2(ratio < 5.0, qPrintable(QStringLiteral("%1 : 1, further than needed").arg(ratio)));
}

QTEST_GUILESS_MAIN(TestContrast)
#include "TestContrast.moc"
