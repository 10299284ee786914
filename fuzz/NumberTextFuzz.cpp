// Text to number and number to text, fed arbitrary text and doubles.
#include "calc/NumberText.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    const double lead = calc::leadingValue(text);
    if (!std::isfinite(lead))
        std::abort();
    if (const auto whole = calc::wholeNumber(text)) {
        // A text that is wholly a number starts with that number.
        if (!std::isfinite(*whole) || *whole != lead)
            std::abort();
    }
    (void)calc::wholeLevel(text);
    if (size >= sizeof(double)) {
        double value;
        std::memcpy(&value, data, sizeof value);
        if (std::isfinite(value) && !std::isfinite(calc::round15(value)))
            std::abort();
    }

    // The same bytes as a double: its text must read back as the number
    // rounded to 15 significant digits.
    if (size >= sizeof(double)) {
        double value;
        std::memcpy(&value, data, sizeof value);
        // Beyond 1E+308 the 15-digit text no longer reads back as a double.
        if (std::isfinite(value) && std::fabs(value) < 1e308) {
            const QString written = calc::numberText(value);
            const auto back = calc::wholeNumber(written);
            if (!back)
                std::abort();
            const double expected = calc::round15(value);
            // Subnormals lose digits in the round trip; compare relatively.
            if (*back != expected && std::fabs(*back - expected) > std::fabs(expected) * 1e-14)
                std::abort();
            (void)calc::roundHalfAway(value);
        }
    }
    return 0;
}
