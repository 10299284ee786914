#pragma once

#include <string_view>

// Entry rules of the number and display fields, applied to each typed
// character before it reaches the field. Only keys that type are judged;
// Tab, Esc, arrows, Delete, Home, End and the Ctrl shortcuts go on as usual.
// Program writes are never judged.
namespace calc {

enum class EntryRule {
    DigitsOnly, // "0"-"9", Backspace (8) and Enter (13) pass; nothing else
    NoTyping,   // every typed character is discarded
};

// Enter types a line break only where the field holds several lines.
enum class FieldLines { One, Many };

// The modifier keys held with a key press (Shift does not count).
struct HeldKeys
{
    bool ctrl = false;
    bool altOrMeta = false;
};

// Whether a key press types into the field and so is judged by the rules.
// text is what the key produces (UTF-16). A printable character types
// unless Ctrl alone is held: that is a shortcut, while a text field types
// the character of an Alt or Meta chord (or of Ctrl+Alt, AltGr on some
// systems) that no shortcut took. Backspace, and Enter in a field of many
// lines, type when nothing is held. Nothing else types.
bool isTypingKey(std::u16string_view text, HeldKeys held, FieldLines lines);

// Whether a typed character with this UTF-16 code reaches the field.
bool acceptsCharacter(EntryRule rule, char16_t code);

// The decision for a whole key press: false when the rule discards it.
bool acceptsKey(EntryRule rule, std::u16string_view text, HeldKeys held, FieldLines lines);

} // namespace calc
