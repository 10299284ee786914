#pragma once

// Entry rules of the number and display fields, applied to each typed
// character before it reaches the field. Keys that make no character
// (arrows, Delete, Home, End) are not affected; program writes never are.
namespace calc {

enum class EntryRule {
    DigitsOnly, // "0"-"9", Backspace (8) and Enter (13) pass; nothing else
    NoTyping,   // every typed character is discarded
};

// Whether a typed character with this UTF-16 code reaches the field.
bool acceptsCharacter(EntryRule rule, char16_t code);

} // namespace calc
