#include "calc/EntryRule.h"

#include <algorithm>

namespace calc {
namespace {

// C0 and C1 control characters and DEL: what Tab, Esc, Delete and the
// Ctrl+letter shortcuts produce. They print nothing.
bool isControl(char16_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

} // namespace

bool isTypingKey(std::u16string_view text, HeldKeys held, FieldLines lines)
{
    const bool nothingHeld = !held.ctrl && !held.altOrMeta;
    if (text == u"\b")
        return nothingHeld;
    if (text == u"\r" || text == u"\n")
        return nothingHeld && lines == FieldLines::Many;
    if (held.ctrl && !held.altOrMeta)
        return false;
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return !isControl(c); });
}

bool acceptsCharacter(EntryRule rule, char16_t code)
{
    if (rule == EntryRule::NoTyping)
        return false;
    return (code >= u'0' && code <= u'9') || code == 8 || code == 13;
}

bool acceptsKey(EntryRule rule, std::u16string_view text, HeldKeys held, FieldLines lines)
{
    if (!isTypingKey(text, held, lines))
        return true;
    return std::all_of(text.begin(), text.end(), [rule](char16_t c) { return acceptsCharacter(rule, c); });
}

} // namespace calc
