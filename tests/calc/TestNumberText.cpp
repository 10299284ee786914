/*
 * Checks the number text helpers shared by the calculators. leadingValue reads the longest number
 * at the start of a text, and wholeNumber accepts a text only if all of it, apart from surrounding
 * blanks, is one number. numberText formats a double with at most 15 significant digits, and
 * round15 and roundHalfAway perform the roundings involved. Every function is checked on a data
 * table of inputs and exact expected results.
 */
#include "calc/NumberText.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace calc;

class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void leadingValue_data();
    void leadingValue();
    void wholeNumber_data();
    void wholeNumber();
    void numberText_data();
    void numberText();
    void round15_data();
    void round15();
    void roundHalfAway_data();
    void roundHalfAway();
};

// A leading number may have blanks before it, a sign, a fraction and an exponent; reading stops at
// the first character that cannot continue it. Text with no leading number gives 0.
void TestNumberText::leadingValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    // plain numbers
    QTest::newRow("digits") << "45000" << 45000.0;
    QTest::newRow("leading blank skipped") << " 45000" << 45000.0;
    QTest::newRow("leading tab skipped") << "\t7" << 7.0;
    QTest::newRow("negative") << "-12" << -12.0;
    QTest::newRow("plus sign") << "+3" << 3.0;
    QTest::newRow("fraction") << "9999.5" << 9999.5;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("exponent with sign") << "2E+43" << 2e43;
    QTest::newRow("negative exponent") << "25E-1" << 2.5;
    // read as far as the number goes
    QTest::newRow("trailing letters") << "12abc" << 12.0;
    // A blank ends the number, so the "3" after it is ignored.
    QTest::newRow("trailing blank then digits") << "12 3" << 12.0;
    // An exponent marker with no digits after it is not part of the number: "5e" reads as 5.
    QTest::newRow("exponent without digits") << "5e" << 5.0;
    QTest::newRow("exponent sign without digits") << "5e+" << 5.0;
    QTest::newRow("second point") << "1.2.3" << 1.2;
    QTest::newRow("with suffix") << "16384 颗" << 16384.0;
    // no leading number
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("minus alone") << "-" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("blanks only") << "   " << 0.0;
    // Only ASCII digits count, so full-width digits read as no number.
    QTest::newRow("full-width digits are not digits") << "１２" << 0.0;
    // An exponent too large for a double gives 0, not infinity.
    QTest::newRow("overflowing exponent") << "1e999" << 0.0;
}

void TestNumberText::leadingValue()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    const double v = calc::leadingValue(text);
    // Exact comparison; on failure the value is printed with 17 significant digits so that any bit
    // difference shows.
    QVERIFY2(v == value, qPrintable(QString::number(v, 'g', 17)));
}

// Trailing text, inner blanks, a dangling exponent or an overflow makes the whole text not a
// number (nullopt).
void TestNumberText::wholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");

    QTest::newRow("digits") << "70" << true << 70.0;
    QTest::newRow("blanks around") << " 70 " << true << 70.0;
    QTest::newRow("fraction") << "0.33" << true << 0.33;
    QTest::newRow("point first") << ".5" << true << 0.5;
    // A point with no digits after it is accepted.
    QTest::newRow("point last") << "5." << true << 5.0;
    QTest::newRow("exponent") << "1e3" << true << 1000.0;
    QTest::newRow("negative") << "-10" << true << -10.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks only") << "  " << false << 0.0;
    QTest::newRow("trailing letters") << "12abc" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("minus alone") << "-" << false << 0.0;
    QTest::newRow("dangling exponent") << "5e" << false << 0.0;
    QTest::newRow("inner blank") << "1 2" << false << 0.0;
    QTest::newRow("overflow") << "1e999" << false << 0.0;
}

void TestNumberText::wholeNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    const auto v = calc::wholeNumber(text);
    QCOMPARE(v.has_value(), isNumber);
    if (isNumber)
        QCOMPARE(*v, value);
}

// Up to 15 significant digits with no trailing zeros. Values of 1E+15 and above, and tiny ones,
// use the exponent form.
void TestNumberText::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // plain decimal text
    QTest::newRow("zero") << 0.0 << "0";
    // Negative zero prints without a sign.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("whole") << 618000.0 << "618000";
    QTest::newRow("no trailing zeros") << 61.8 << "61.8";
    // 16384 × 0.33 prints as 5406.72.
    QTest::newRow("gem total") << 16384 * 0.33 << "5406.72";
    QTest::newRow("half") << 0.5 << "0.5";
    QTest::newRow("negative") << -40.0 << "-40";
    QTest::newRow("negative fraction") << -2.5 << "-2.5";
    QTest::newRow("small fraction") << 0.0001 << "0.0001";
    // 0.1 + 0.2 is 0.30000000000000004 as a double. At 15 digits that is 0.3.
    QTest::newRow("binary noise rounded away") << 0.1 + 0.2 << "0.3";
    // 157 has 3 integer digits, so 12 decimals remain out of 15.
    QTest::newRow("thirds keep 15 digits") << 472.0 / 3 << "157.333333333333";
    QTest::newRow("largest plain") << 999999999999999.0 << "999999999999999";
    // exponent form beyond 15 digits
    QTest::newRow("1E+15") << 1e15 << "1E+15";
    QTest::newRow("2E+43") << 2e43 << "2E+43";
    // This value has 16 digits. Its mantissa is rounded to 15: 1.23456789012346.
    QTest::newRow("rounded mantissa") << 1234567890123456.0 << "1.23456789012346E+15";
    // Rounding to 15 digits carries over to 1000000000000000, which then switches to the exponent
    // form.
    QTest::newRow("rounds up to the next power") << 999999999999999.9 << "1E+15";
    QTest::newRow("tiny") << 1.5e-16 << "1.5E-16";
}

void TestNumberText::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(calc::numberText(value), text);
}

// round15 rounds a double to 15 significant digits and returns it as a double.
void TestNumberText::round15_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");

    QTest::newRow("exact stays") << 300000.0 << 300000.0;
    QTest::newRow("noise removed") << 0.1 + 0.2 << 0.3;
    QTest::newRow("shop fee factor") << 100.0 / 100 * 50000 << 50000.0;
    // 1/3 keeps 15 significant digits: 0.333333333333333.
    QTest::newRow("third") << 1.0 / 3 << 0.333333333333333;
    QTest::newRow("negative") << -(0.1 + 0.2) << -0.3;
    QTest::newRow("zero") << 0.0 << 0.0;
    // found by fuzzing: rounding up next to the largest double overflowed
    QTest::newRow("largest double stays finite") << -std::numeric_limits<double>::max()
                                                 << -std::numeric_limits<double>::max();
}

void TestNumberText::round15()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    const double r = calc::round15(value);
    // Exact: a fuzzy compare would hide the binary noise this removes.
    QVERIFY2(r == rounded, qPrintable(QString::number(r, 'g', 17)));
}

// roundHalfAway rounds halves away from zero, so 25.5 becomes 26 and -25.5 becomes -26.
void TestNumberText::roundHalfAway_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");

    QTest::newRow("half up") << 25.5 << 26.0;
    QTest::newRow("half of a negative away from zero") << -25.5 << -26.0;
    // The kind of value numberText shows for 472/3 rounds down to 157.
    QTest::newRow("below half") << 157.333333333333 << 157.0;
    QTest::newRow("above half") << 157.666666666667 << 158.0;
    QTest::newRow("11.5") << 11.5 << 12.0;
}

void TestNumberText::roundHalfAway()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(calc::roundHalfAway(value), rounded);
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "TestNumberText.moc"
