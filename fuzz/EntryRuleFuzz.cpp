// The entry filters' decision for every typed character, and for key
// presses made of them.
#include "calc/EntryRule.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::u16string keyText;
    keyText.reserve(size / 2);
    for (size_t i = 0; i + 1 < size; i += 2) {
        const char16_t code = char16_t(data[i] | (data[i + 1] << 8));
        const bool digit = code >= u'0' && code <= u'9';
        if (calc::acceptsCharacter(calc::EntryRule::DigitsOnly, code) != (digit || code == 8 || code == 13))
            std::abort();
        if (calc::acceptsCharacter(calc::EntryRule::NoTyping, code))
            std::abort();

        // One character: a Ctrl shortcut always goes on; with nothing held a
        // no-typing text area takes only the keys that print nothing.
        const std::u16string_view one(&code, 1);
        const calc::HeldKeys ctrl{true, false}, nothing{};
        for (const auto rule : {calc::EntryRule::DigitsOnly, calc::EntryRule::NoTyping}) {
            if (!calc::acceptsKey(rule, one, ctrl, calc::FieldLines::One))
                std::abort();
        }
        const bool printsNothing = code < 0x20 || (code >= 0x7F && code <= 0x9F);
        const bool editing = code == 8 || code == 10 || code == 13;
        if (calc::acceptsKey(calc::EntryRule::NoTyping, one, nothing, calc::FieldLines::Many)
            != (printsNothing && !editing))
            std::abort();
        keyText += code;
    }
    // The whole input as one key's text: never a crash, and a text that is
    // accepted by digits-only holds digits, Backspace and Enter only or
    // prints nothing at all.
    const calc::HeldKeys nothing{};
    if (calc::acceptsKey(calc::EntryRule::DigitsOnly, keyText, nothing, calc::FieldLines::One)
        && calc::isTypingKey(keyText, nothing, calc::FieldLines::One)) {
        for (const char16_t c : keyText) {
            if (!calc::acceptsCharacter(calc::EntryRule::DigitsOnly, c))
                std::abort();
        }
    }
    return 0;
}
