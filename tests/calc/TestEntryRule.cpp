#include "calc/EntryRule.h"

#include <QTest>

using namespace calc;

class TestEntryRule : public QObject
{
    Q_OBJECT

private slots:
    void accepts_data();
    void accepts();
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
    QTest::newRow("character before 0") << int(u'/') << false << false;
    QTest::newRow("character after 9") << int(u':') << false << false;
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
    QCOMPARE(acceptsCharacter(EntryRule::DigitsOnly, char16_t(code)), digitsOnly);
    QCOMPARE(acceptsCharacter(EntryRule::NoTyping, char16_t(code)), noTyping);
}

QTEST_GUILESS_MAIN(TestEntryRule)
#include "TestEntryRule.moc"
