#include "calc/EntryRule.h"

namespace calc {

bool acceptsCharacter(EntryRule rule, char16_t code)
{
    if (rule == EntryRule::NoTyping)
        return false;
    return (code >= u'0' && code <= u'9') || code == 8 || code == 13;
}

} // namespace calc
