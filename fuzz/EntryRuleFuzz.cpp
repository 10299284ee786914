// The entry filters' decision for every typed character.
#include "calc/EntryRule.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (size_t i = 0; i + 1 < size; i += 2) {
        const char16_t code = char16_t(data[i] | (data[i + 1] << 8));
        const bool digit = code >= u'0' && code <= u'9';
        if (calc::acceptsCharacter(calc::EntryRule::DigitsOnly, code) != (digit || code == 8 || code == 13))
            std::abort();
        if (calc::acceptsCharacter(calc::EntryRule::NoTyping, code))
            std::abort();
    }
    return 0;
}
