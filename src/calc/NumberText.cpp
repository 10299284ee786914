/*
 * Reads numbers out of field texts and writes numbers back as text. leadingValue, wholeNumber and
 * wholeLevel share numericPrefix, which finds the numeric part after leading blanks, and parse,
 * which hands only that part to strtod. They differ in what else the text may hold and in how a
 * failure shows. numberText and amountReading build their text from the 15-digit scientific form
 * that snprintf produces, and round15 rounds a value through the same form.
 */
#include "calc/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace calc {
namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
// Only ASCII digits count; any other character ends the number.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Length of the longest numeric prefix of text starting at pos (sign,
// digits, point, exponent); 0 when no digit is there.
qsizetype numericPrefix(const QString &text, qsizetype pos)
{
    qsizetype i = pos;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    // digits counts the digits on both sides of the point, so "5.", ".5" and "5.5" are numbers,
    // while "." or "-" alone is not.
    qsizetype digits = 0;
    while (i < n && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    // An exponent counts only when at least one digit follows it.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        qsizetype expDigits = 0;
        while (j < n && isDigit(text[j])) {
            ++j;
            ++expDigits;
        }
        // Otherwise i stays before the e, so "1e" and "1e+" read as 1.
        if (expDigits > 0)
            i = j;
    }
    return i - pos;
}

double parse(const QString &text, qsizetype pos, qsizetype len)
{
    // The prefix found by numericPrefix holds only ASCII characters, so this conversion keeps it
    // unchanged and strtod reads all of it.
    const std::string ascii = text.mid(pos, len).toStdString();
    return std::strtod(ascii.c_str(), nullptr);
}

} // namespace

double leadingValue(const QString &text)
{
    qsizetype pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    const qsizetype len = numericPrefix(text, pos);
    if (len == 0)
        return 0.0;
    const double v = parse(text, pos, len);
    // A prefix can still overflow: "1e999" parses to infinity and is read as 0.
    return std::isfinite(v) ? v : 0.0;
}

std::optional<double> wholeNumber(const QString &text)
{
    qsizetype pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    const qsizetype len = numericPrefix(text, pos);
    if (len == 0)
        return std::nullopt;
    qsizetype end = pos + len;
    while (end < text.size() && isBlank(text[end]))
        ++end;
    // Only blanks may follow the number: "12 " gives 12, and "12a" gives nothing.
    if (end != text.size())
        return std::nullopt;
    const double v = parse(text, pos, len);
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int> wholeLevel(const QString &text)
{
    const auto v = wholeNumber(text);
    // "3.0" gives 3; "3.5" and "40000" give nothing.
    if (!v || *v != std::trunc(*v) || *v < -32768 || *v > 32767)
        return std::nullopt;
    return static_cast<int>(*v);
}

double round15(double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return value;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    // %.14e keeps one digit before the point and 14 after it, so 0.1 + 0.2 comes back as 0.3.
    const double rounded = std::strtod(buf, nullptr);
    // Next to the largest double, rounding up would overflow to infinity.
    return std::isfinite(rounded) ? rounded : value;
}

QString numberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("0");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("1E+308") : QStringLiteral("-1E+308");
    if (value == 0.0)
        return QStringLiteral("0"); // also -0

    // 15 significant digits in scientific form: d.dddddddddddddde±x
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    std::string s(buf);
    const auto ePos = s.find('e');
    std::string mantissa = s.substr(0, ePos);
    const int exponent = std::atoi(s.c_str() + ePos + 1);

    const bool negative = mantissa[0] == '-';
    if (negative)
        mantissa.erase(0, 1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.')
            digits += c;
    // Example 1234.5: the form is 1.23450000000000e+03, the digits trim to 12345, and exponent 3
    // gives four whole digits, so the text is "1234.5". 0.05 has exponent -2 and becomes "0.05",
    // and for 300 the single digit "3" is padded with two zeros.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out;
    // Exponents of 15 and above, or below -15, use exponent form with a capital E and a sign, e.g.
    // 1E+15.
    if (exponent >= 15 || exponent < -15) {
        out = digits.substr(0, 1);
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        out += std::to_string(std::abs(exponent));
    } else if (exponent < 0) {
        out = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        const size_t intLen = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= intLen) {
            out = digits + std::string(intLen - digits.size(), '0');
        } else {
            out = digits.substr(0, intLen) + "." + digits.substr(intLen);
        }
    }
    if (negative)
        out.insert(0, "-");
    return QString::fromStdString(out);
}

double roundHalfAway(double value)
{
    return std::round(value);
}

QString amountReading(double value)
{
    if (!std::isfinite(value) || std::fabs(value) < 10000)
        return {};
    // The decimal digits of the figure as the fields show it (15 significant
    // digits), so that a half in decimal rounds as the player expects.
    const QString scientific = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde+XX
    const QString digits = scientific.left(1) + scientific.mid(2, 14);
    int exponent = scientific.mid(scientific.indexOf(u'e') + 1).toInt();
    // Four digits are kept and the fifth decides whether to round up. Example 5678900: the digits
    // start 56789, so kept becomes 5679; exponent 6 picks 万 with three whole digits, and 567.9
    // reads "567.9万".
    int kept = digits.left(4).toInt();
    if (digits.at(4) >= u'5')
        ++kept;
    if (kept == 10000) {
        kept = 1000;
        ++exponent;
    }

    // kept × 10^(exponent − 3), in the unit 10^unitPower.
    const int unitPower = exponent >= 12 ? 12 : exponent >= 8 ? 8 : 4;
    const char *unit = unitPower == 12 ? "万亿" : unitPower == 8 ? "亿" : "万";
    // The number of kept digits before the unit's point. From 10^16 up this exceeds 4, so the
    // factor multiplies kept upwards instead of dividing it.
    const int wholeDigits = exponent - unitPower + 1;
    // Written as every figure is: plain decimal, no trailing zeros.
    const QString figure = numberText(kept * std::pow(10.0, wholeDigits - 4));
    return (value < 0 ? QStringLiteral("-") : QString()) + figure + QString::fromUtf8(unit);
}

} // namespace calc
