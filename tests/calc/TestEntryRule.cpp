/*
 * Tests the key rules in calc/EntryRule. acceptsCharacter judges one UTF-16 code unit against a
 * rule. isTypingKey decides whether a key's text, with the held Ctrl and Alt state and the field's
 * line count, counts as typing. acceptsKey combines the two into the decision for a whole key
 * press. The metatype declarations let the rule, line-count and held-key types serve as data
 * columns. Everything is plain functions, so the tests run without widgets.
 */
#include "calc/EntryRule.h"

#include <QTest>

using namespace calc;

// QTest::addColumn and QFETCH need these types registered as metatypes.
Q_DECLARE_METATYPE(calc::EntryRule)
Q_DECLARE_METATYPE(calc::FieldLines)
Q_DECLARE_METATYPE(calc::HeldKeys)

class TestEntryRule : public QObject
{
    Q_OBJECT

private slots:
    void accepts_data();
    void accepts();
    void typingKeys_data();
    void typingKeys();
    void keyDecision_data();
    void keyDecision();
};

void TestEntryRule::accepts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("digitsOnly");
    QTest::addColumn<bool>("noTyping");

    // the twelve codes a digits-only field takes
    QTest::newRow("digit 0") << int(u'0') << true << false;
    QTest::newRow("digit 5") << int(u'5') << true << false;
    QTest::newRow("digit 9") << int(u'9') << true << false;
    QTest::newRow("Backspace") << 8 << true << false;
    QTest::newRow("Enter") << 13 << true << false;
    // typed characters that are not digits
    QTest::newRow("letter") << int(u'a') << false << false;
    QTest::newRow("minus sign") << int(u'-') << false << false;
    QTest::newRow("decimal point") << int(u'.') << false << false;
    QTest::newRow("blank") << int(u' ') << false << false;
    // '/' (0x2F) and ':' (0x3A) sit on either side of the digit range, which pins both ends of the
    // check.
    QTest::newRow("character before 0") << int(u'/') << false << false;
    QTest::newRow("character after 9") << int(u':') << false << false;
    // The full-width digit is outside '0' to '9', so it is refused.
    QTest::newRow("full-width digit") << 0xFF10 << false << false;
    QTest::newRow("Chinese character") << int(u'经') << false << false;
    QTest::newRow("highest code") << 0xFFFF << false << false;
    // control characters made by shortcuts and special keys
    QTest::newRow("Ctrl+V") << 0x16 << false << false;
    QTest::newRow("Ctrl+C") << 0x03 << false << false;
    QTest::newRow("Ctrl+A") << 0x01 << false << false;
    QTest::newRow("Tab") << 9 << false << false;
    QTest::newRow("line feed") << 10 << false << false;
    QTest::newRow("Escape") << 0x1B << false << false;
    QTest::newRow("DEL character") << 0x7F << false << false;
    QTest::newRow("NUL") << 0 << false << false;
}

void TestEntryRule::accepts()
{
    QFETCH(int, code);
    QFETCH(bool, digitsOnly);
    QFETCH(bool, noTyping);
    // Every row's code fits in 16 bits, up to 0xFFFF, so the cast to char16_t keeps it.
    QCOMPARE(acceptsCharacter(EntryRule::DigitsOnly, char16_t(code)), digitsOnly);
    QCOMPARE(acceptsCharacter(EntryRule::NoTyping, char16_t(code)), noTyping);
}

namespace {

std::u16string_view utf16(const QString &text)
{
    // The view points into the QString's own UTF-16 data and is only valid while that string
    // lives. Here it is used within the same call.
    return {reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size())};
}

// The first member is Ctrl held and the second is Alt held, as the four named values show.
const HeldKeys Nothing{false, false};
const HeldKeys Ctrl{true, false};
const HeldKeys Alt{false, true}; // Alt or Meta
const HeldKeys CtrlAlt{true, true};

} // namespace

void TestEntryRule::typingKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<HeldKeys>("held");
    QTest::addColumn<FieldLines>("lines");
    QTest::addColumn<bool>("typing");

    // Texts are written as UTF-8 literals and turned into QString, so non-ASCII rows can be
    // written inline.
    auto row = [](const char *name, const char *text, HeldKeys held, FieldLines lines, bool typing) {
        QTest::newRow(name) << QString::fromUtf8(text) << held << lines << typing;
    };
    // printable characters, with Shift or nothing held
    row("digit", "7", Nothing, FieldLines::One, true);
    row("letter", "a", Nothing, FieldLines::One, true);
    row("Shift+letter", "A", Nothing, FieldLines::One, true);
    row("blank", " ", Nothing, FieldLines::One, true);
    row("Chinese character", "经", Nothing, FieldLines::Many, true);
    // This character takes two UTF-16 units, yet the key still counts as one typing key.
    row("character outside the basic plane", "\U0001F600", Nothing, FieldLines::One, true);
    // Invisible characters such as the no-break space and the joiner still count as typing.
    row("no-break space", "\u00A0", Nothing, FieldLines::One, true);
    row("zero-width joiner", "\u200D", Nothing, FieldLines::One, true);
    // a text field types the character of a chord no shortcut took
    row("Alt+letter", "x", Alt, FieldLines::One, true);
    row("Ctrl+Alt+letter (AltGr)", "@", CtrlAlt, FieldLines::One, true);
    // the two editing keys the rules always named
    row("Backspace", "\b", Nothing, FieldLines::One, true);
    row("Enter in a field of many lines", "\r", Nothing, FieldLines::Many, true);
    row("line feed in a field of many lines", "\n", Nothing, FieldLines::Many, true);
    // keys that go on as usual
    row("Enter in a one-line field", "\r", Nothing, FieldLines::One, false);
    row("Tab", "\t", Nothing, FieldLines::One, false);
    row("Tab in a field of many lines", "\t", Nothing, FieldLines::Many, false);
    row("Esc", "\x1b", Nothing, FieldLines::One, false);
    row("Delete as X reports it", "\x7f", Nothing, FieldLines::One, false);
    // U+0085 is a control character, so it is not typing, just like the C0 controls above it.
    row("C1 control character", "\u0085", Nothing, FieldLines::One, false);
    // A key with no text, such as an arrow key, is never typing.
    row("arrow key, no text", "", Nothing, FieldLines::One, false);
    row("Ctrl+A", "\x01", Ctrl, FieldLines::One, false);
    row("Ctrl+C", "\x03", Ctrl, FieldLines::One, false);
    row("Ctrl+V", "\x16", Ctrl, FieldLines::One, false);
    row("Ctrl+V as the test tool types it", "v", Ctrl, FieldLines::One, false);
    row("Ctrl+Shift+V", "V", Ctrl, FieldLines::One, false);
    row("Ctrl+X", "\x18", Ctrl, FieldLines::One, false);
    row("Ctrl+Z", "\x1a", Ctrl, FieldLines::One, false);
    row("Ctrl+F", "\x06", Ctrl, FieldLines::One, false);
    // Backspace and Enter count as typing only with nothing held; any Ctrl or Alt makes them
    // ordinary keys.
    row("Ctrl+Backspace", "\b", Ctrl, FieldLines::One, false);
    row("Alt+Backspace", "\b", Alt, FieldLines::One, false);
    row("Ctrl+Enter in a field of many lines", "\r", Ctrl, FieldLines::Many, false);
    row("Alt+Enter in a field of many lines", "\r", Alt, FieldLines::Many, false);
    row("Alt+Tab", "\t", Alt, FieldLines::One, false);
}

void TestEntryRule::typingKeys()
{
    QFETCH(QString, text);
    QFETCH(HeldKeys, held);
    QFETCH(FieldLines, lines);
    QFETCH(bool, typing);
    QCOMPARE(isTypingKey(utf16(text), held, lines), typing);
}

void TestEntryRule::keyDecision_data()
{
    QTest::addColumn<EntryRule>("rule");
    QTest::addColumn<QString>("text");
    QTest::addColumn<HeldKeys>("held");
    QTest::addColumn<FieldLines>("lines");
    QTest::addColumn<bool>("accepted");

    auto row = [](const char *name, EntryRule rule, const char *text, HeldKeys held, FieldLines lines, bool accepted) {
        QTest::newRow(name) << rule << QString::fromUtf8(text) << held << lines << accepted;
    };
    // Short names for the two rules keep the rows on one line each.
    const EntryRule digits = EntryRule::DigitsOnly, none = EntryRule::NoTyping;
    // digits-only: digits, Backspace and Enter pass, other characters do not
    row("digits-only: digit", digits, "5", Nothing, FieldLines::One, true);
    row("digits-only: letter", digits, "x", Nothing, FieldLines::One, false);
    row("digits-only: minus sign", digits, "-", Nothing, FieldLines::One, false);
    row("digits-only: full-width digit", digits, "\uFF15", Nothing, FieldLines::One, false);
    // A key whose text holds a digit and a letter is refused as a whole, so every character of the
    // text must pass.
    row("digits-only: digit and a letter in one key", digits, "5x", Nothing, FieldLines::One, false);
    // Alt+letter is a typing key, so the digit check applies to it: the letter is refused, while
    // Alt+digit passes.
    row("digits-only: Alt+letter", digits, "x", Alt, FieldLines::One, false);
    row("digits-only: Alt+digit", digits, "5", Alt, FieldLines::One, true);
    row("digits-only: Backspace", digits, "\b", Nothing, FieldLines::One, true);
    row("digits-only: Enter", digits, "\r", Nothing, FieldLines::One, true);
    // digits-only: keys that do not type pass, whatever they produce
    row("digits-only: Tab", digits, "\t", Nothing, FieldLines::One, true);
    row("digits-only: Esc", digits, "\x1b", Nothing, FieldLines::One, true);
    row("digits-only: Ctrl+V", digits, "\x16", Ctrl, FieldLines::One, true);
    row("digits-only: Ctrl+X", digits, "\x18", Ctrl, FieldLines::One, true);
    row("digits-only: Ctrl+Z", digits, "\x1a", Ctrl, FieldLines::One, true);
    row("digits-only: Ctrl+A", digits, "\x01", Ctrl, FieldLines::One, true);
    row("digits-only: Ctrl+F", digits, "\x06", Ctrl, FieldLines::One, true);
    // no-typing: every typing key is discarded
    row("no-typing: digit", none, "5", Nothing, FieldLines::One, false);
    row("no-typing: letter", none, "x", Nothing, FieldLines::Many, false);
    row("no-typing: Alt+letter", none, "x", Alt, FieldLines::One, false);
    row("no-typing: Backspace", none, "\b", Nothing, FieldLines::One, false);
    row("no-typing: Enter in a field of many lines", none, "\r", Nothing, FieldLines::Many, false);
    // no-typing: other keys pass
    row("no-typing: Enter in a one-line field", none, "\r", Nothing, FieldLines::One, true);
    row("no-typing: Tab", none, "\t", Nothing, FieldLines::Many, true);
    row("no-typing: Shift+Tab, no text", none, "", Nothing, FieldLines::One, true);
    row("no-typing: Esc", none, "\x1b", Nothing, FieldLines::Many, true);
    row("no-typing: Ctrl+A", none, "\x01", Ctrl, FieldLines::Many, true);
    row("no-typing: Ctrl+C", none, "\x03", Ctrl, FieldLines::Many, true);
}

void TestEntryRule::keyDecision()
{
    QFETCH(EntryRule, rule);
    QFETCH(QString, text);
    QFETCH(HeldKeys, held);
    QFETCH(FieldLines, lines);
    QFETCH(bool, accepted);
    QCOMPARE(acceptsKey(rule, utf16(text), held, lines), accepted);
}

QTEST_GUILESS_MAIN(TestEntryRule)
#include "TestEntryRule.moc"
