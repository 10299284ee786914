/*
 * GUI tests of the character page's calculators, each driven through a MainWindowRun. They cover:
 * level range to experience (Command1, cleared by Command2); experience to level (Command3,
 * cleared by Command4); Text2 mirrored into Text4; the money cap of the Combo4 level shown in
 * Text7; and the key filters of the pickers. Each test starts a fresh window on a database that
 * startWith caches per maximum level, fills fields, clicks through the run, and checks texts,
 * colours, messages and the indicator recorded in the click's outcome. Result colours follow the
 * amount bands: standard up to 9,999, then green, sky blue, purple and orange.
 */
#include "TestSupport.h"

#include "MainWindowRun.h"

#include <QTest>

#include <map>

using testsupport::TempDatabase;
using testsupport::child;

namespace {
// These are the exact message texts a refused click is expected to raise.
const QString wrongLevel = QStringLiteral("您输入的等级有误！");
const QString noExperience = QStringLiteral("请您输入现有经验值！");
// This marker is written into result fields before a click, so a field the click left alone can be
// told from one it rewrote.
const QString old = QStringLiteral("旧");
const QColor standard; // invalid: the standard text colour
// The same RGB values as amountRgb's bands 1 to 4.
const QColor green(50, 220, 100), skyBlue(0, 190, 255), purple(167, 8, 177), orange(240, 135, 35);

// One database per maximum level, made once: making one takes a while.
std::unique_ptr<MainWindowRun> startWith(const QString &dj)
{
    // Being static, the map keeps every database alive across all test functions and rows, keyed
    // by the maximum level.
    static std::map<QString, std::unique_ptr<TempDatabase>> databases;
    // operator[] inserts an empty pointer the first time a level is asked for, and the next lines
    // fill it.
    auto &database = databases[dj];
    if (!database)
        database = std::make_unique<TempDatabase>(dj);
    // Each call makes a new window run on the shared database, so windows are fresh while the data
    // is reused.
    auto run = std::make_unique<MainWindowRun>(*database);
    if (!run->window())
        QTest::qFail("the main window did not start", __FILE__, __LINE__);
    return run;
}
} // namespace

class TestCharacterPage : public QObject
{
    Q_OBJECT

private slots:
    void freshPageShowsNoResults();
    void levelToExperience_data();
    void levelToExperience();
    void clearLevelToExperience();
    void experienceToLevel_data();
    void experienceToLevel();
    void experienceToLevelRepeats();
    void text2CopiesIntoText4();
    void clearExperienceToLevel();
    void moneyCapTyped_data();
    void moneyCapTyped();
    void moneyCapFromList_data();
    void moneyCapFromList();
    void pickerEntry_data();
    void pickerEntry();
};

void TestCharacterPage::freshPageShowsNoResults()
{
    const auto run = startWith(QStringLiteral("70"));
    // All seven result fields start empty, and the indicator starts hidden.
    for (const char *name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7"})
        QVERIFY2(run->field(name)->text().isEmpty(), name);
    QVERIFY(run->field<QWidget>("picLOAD")->isHidden());
}

void TestCharacterPage::levelToExperience_data()
{
    QTest::addColumn<QString>("dj");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QColor>("colour");

    // With a maximum of 70, going from 1 to 2 needs 89. That is below 10,000, so the standard
    // colour is kept.
    QTest::newRow("1 to 2") << "70" << "1" << "2" << "" << "89" << standard;
    QTest::newRow("1 to 10") << "70" << "1" << "10" << "" << "13893" << green;
    // 39485466 is above 9,999,999, so the result turns orange. The same total reappears when
    // experience is turned into a level.
    QTest::newRow("1 to 70") << "70" << "1" << "70" << "" << "39485466" << orange;
    // A range that runs downwards gives an empty result and raises no message.
    QTest::newRow("5 to 3 empties the result") << "70" << "5" << "3" << "" << "" << standard;
    // the message leaves the result as it was
    QTest::newRow("from 0") << "70" << "0" << "2" << wrongLevel << old << standard;
    QTest::newRow("from empty") << "70" << "" << "2" << wrongLevel << old << standard;
    QTest::newRow("to 1") << "70" << "1" << "1" << wrongLevel << old << standard;
    QTest::newRow("to above the maximum") << "70" << "1" << "71" << wrongLevel << old << standard;
    // "5abc" is refused whole rather than being read as level 5.
    QTest::newRow("pasted text that is not a level") << "70" << "5abc" << "10" << wrongLevel << old << standard;
    // Even with a maximum level of 100, a range ending at 71 is refused, so the check is not only
    // against the maximum.
    QTest::newRow("range beyond the table") << "100" << "1" << "71" << wrongLevel << old << standard;
}

void TestCharacterPage::levelToExperience()
{
    QFETCH(QString, dj);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(QString, text1);
    QFETCH(QColor, colour);

    const auto run = startWith(dj);
    // Text1 is preset to the marker, so a refused click shows up as the marker still being there.
    run->field("Text1")->setText(old);
    run->combo("Combo1")->setEditText(from);
    run->combo("Combo2")->setEditText(to);

    const auto outcome = run->click("Command1");

    // messages collects every message raised during the click, and is empty when none came.
    QCOMPARE(outcome.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(run->field("Text1")->text(), text1);
    QCOMPARE(run->textColour("Text1"), colour.isValid() ? colour : run->standardColour("Text1"));
    QVERIFY(outcome.indicatorShown);
    // There is one entry per message, and true means the indicator was showing behind that
    // message. For this calculator it shows even on refused input.
    QCOMPARE(outcome.indicatorBehindMessage, QList<bool>(outcome.messages.size(), true));
    QVERIFY(outcome.indicatorHiddenAfter);
}

void TestCharacterPage::clearLevelToExperience()
{
    const auto run = startWith(QStringLiteral("70"));
    run->combo("Combo1")->setEditText(QStringLiteral("5"));
    run->combo("Combo2")->setEditText(QStringLiteral("30"));
    // The range 5 to 30 gives a non-empty result, so the clear that follows has something to
    // remove.
    run->click("Command1");
    QVERIFY(!run->field("Text1")->text().isEmpty());

    // Command2 empties Text1 and puts the pickers back to 1 and 2.
    run->click("Command2");
    QCOMPARE(run->field("Text1")->text(), QString());
    QCOMPARE(run->combo("Combo1")->currentText(), QStringLiteral("1"));
    QCOMPARE(run->combo("Combo2")->currentText(), QStringLiteral("2"));
}

void TestCharacterPage::experienceToLevel_data()
{
    QTest::addColumn<QString>("dj");
    QTest::addColumn<QString>("experience");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("indicator");
    QTest::addColumn<QStringList>("results"); // Text3, Text4, Text5, Text6

    // 88 is one short of the 89 that level 1 needs. So the level stays 1, 88 is left over, 89 − 88
    // = 1 is still needed, and the next level is 2.
    QTest::newRow("88 at level 1") << "70" << "88" << "1" << "" << true << QStringList{"1", "88", "1", "2"};
    // From level 1, 1000 reaches level 4 with 343 left, having spent 1000 − 343 = 657. Level 5
    // needs 343 + 307 = 650.
    QTest::newRow("1000 at level 1") << "70" << "1000" << "1" << "" << true << QStringList{"4", "343", "307", "5"};
    // left-over "0" still shows the need and the next level
    QTest::newRow("89 passes level 1 exactly")
        << "70" << "89" << "1" << "" << true << QStringList{"2", "0", "195", "3"};
    QTest::newRow("passing level 69 stops at 70")
        << "70" << "39485466" << "1" << "" << true << QStringList{"70", "0", "", ""};
    QTest::newRow("passing the maximum level 69 stops there")
        << "69" << "39485470" << "1" << "" << true << QStringList{"69", "4", "", ""};
    // Text4 shows 88 even though it was set to the marker, so the click writes the experience into
    // Text4 before the start level is checked.
    QTest::newRow("start above the maximum") << "70" << "88" << "71" << "" << true << QStringList{old, "88", "", ""};
    // messages
    QTest::newRow("no experience, no indicator")
        << "70" << "" << "1" << noExperience << false << QStringList{old, old, old, old};
    // A start of 0 is refused with the level message while the indicator shows. Text4 still
    // receives the experience.
    QTest::newRow("start 0") << "70" << "88" << "0" << wrongLevel << true << QStringList{old, "88", old, old};
    QTest::newRow("pasted start that is not a level")
        << "70" << "88" << "1abc" << wrongLevel << true << QStringList{old, "88", old, old};
}

void TestCharacterPage::experienceToLevel()
{
    QFETCH(QString, dj);
    QFETCH(QString, experience);
    QFETCH(QString, start);
    QFETCH(QString, message);
    QFETCH(bool, indicator);
    QFETCH(QStringList, results);

    const auto run = startWith(dj);
    // Text2 is filled before the results are set to the marker. This order keeps the marker in
    // Text4 until the click rewrites it.
    run->field("Text2")->setText(experience);
    for (const char *name : {"Text3", "Text4", "Text5", "Text6"})
        run->field(name)->setText(old);
    run->combo("Combo3")->setEditText(start);

    const auto outcome = run->click("Command3");

    QCOMPARE(outcome.messages, message.isEmpty() ? QStringList() : QStringList{message});
    const QStringList shown = {run->field("Text3")->text(), run->field("Text4")->text(), run->field("Text5")->text(),
                               run->field("Text6")->text()};
    QCOMPARE(shown, results);
    QCOMPARE(outcome.indicatorShown, indicator);
    // The indicator column is expected behind every message raised by this click.
    QCOMPARE(outcome.indicatorBehindMessage, QList<bool>(outcome.messages.size(), indicator));
    QVERIFY(outcome.indicatorHiddenAfter);
}

void TestCharacterPage::experienceToLevelRepeats()
{
    const auto run = startWith(QStringLiteral("70"));
    run->field("Text2")->setText(QStringLiteral("1000"));
    // Two clicks in a row give the same results, so a click does not build on the results already
    // shown.
    for (int i = 0; i < 2; ++i) {
        run->click("Command3");
        QCOMPARE(run->field("Text3")->text(), QStringLiteral("4"));
        QCOMPARE(run->field("Text4")->text(), QStringLiteral("343"));
        QCOMPARE(run->field("Text5")->text(), QStringLiteral("307"));
        QCOMPARE(run->field("Text6")->text(), QStringLiteral("5"));
    }
}

void TestCharacterPage::text2CopiesIntoText4()
{
    const auto run = startWith(QStringLiteral("70"));
    QLineEdit *text2 = run->field("Text2");
    // keyClicks sends real key events, so Text4 follows each keystroke, not only setText.
    QTest::keyClicks(text2, QStringLiteral("5"));
    QCOMPARE(run->field("Text4")->text(), QStringLiteral("5"));
    QTest::keyClicks(text2, QStringLiteral("00000"));
    QCOMPARE(run->field("Text4")->text(), QStringLiteral("500000"));
    // 500000 is above 99,999, so both fields turn sky blue. After the backspace, 50000 is green.
    QCOMPARE(run->textColour("Text2"), skyBlue);
    QCOMPARE(run->textColour("Text4"), skyBlue);
    QTest::keyClick(text2, Qt::Key_Backspace);
    QCOMPARE(run->field("Text4")->text(), QStringLiteral("50000"));
    QCOMPARE(run->textColour("Text4"), green);
}

void TestCharacterPage::clearExperienceToLevel()
{
    const auto run = startWith(QStringLiteral("70"));
    run->field("Text2")->setText(QStringLiteral("1000"));
    run->combo("Combo3")->setEditText(QStringLiteral("2"));
    run->click("Command3");
    const QString text5 = run->field("Text5")->text();
    const QString text6 = run->field("Text6")->text();
    QVERIFY(!text5.isEmpty());

    // Command4 empties Text2 to Text4 and resets Combo3 to 1, but leaves Text5 and Text6 as they
    // were.
    run->click("Command4");
    for (const char *name : {"Text2", "Text3", "Text4"})
        QVERIFY2(run->field(name)->text().isEmpty(), name);
    QCOMPARE(run->combo("Combo3")->currentText(), QStringLiteral("1"));
    QCOMPARE(run->field("Text5")->text(), text5);
    QCOMPARE(run->field("Text6")->text(), text6);
}

void TestCharacterPage::moneyCapTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("backspaces");
    QTest::addColumn<QString>("combo4");
    QTest::addColumn<QString>("text7");
    QTest::addColumn<QColor>("colour");

    // Level 1 caps money at 12000, which is above 9,999 and therefore green.
    QTest::newRow("level 1") << "1" << 0 << "1" << "12000" << green;
    QTest::newRow("level 10") << "10" << 0 << "10" << "210000" << skyBlue;
    QTest::newRow("level 69") << "69" << 0 << "69" << "9532000" << purple;
    // a typed level above 69 is brought down to 69
    QTest::newRow("typing 70") << "70" << 0 << "69" << "9532000" << purple;
    QTest::newRow("typing 200") << "200" << 0 << "69" << "9532000" << purple;
    // texts that are not numbers leave the cap
    QTest::newRow("letters after a level") << "12abc" << 0 << "12abc" << "298000" << skyBlue;
    QTest::newRow("emptied") << "5" << 1 << "" << "60000" << green;
}

void TestCharacterPage::moneyCapTyped()
{
    QFETCH(QString, typed);
    QFETCH(int, backspaces);
    QFETCH(QString, combo4);
    QFETCH(QString, text7);
    QFETCH(QColor, colour);

    const auto run = startWith(QStringLiteral("70"));
    QComboBox *box = run->combo("Combo4");
    // The box is emptied first, so what is typed next starts from nothing.
    box->setEditText(QString());
    QCOMPARE(run->field("Text7")->text(), QString()); // an empty level shows no cap
    QTest::keyClicks(box, typed);
    for (int i = 0; i < backspaces; ++i)
        QTest::keyClick(box, Qt::Key_Backspace);

    QCOMPARE(box->currentText(), combo4);
    QCOMPARE(run->field("Text7")->text(), text7);
    QCOMPARE(run->textColour("Text7"), colour);
}

void TestCharacterPage::moneyCapFromList_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text7");

    // Choosing 5 from the list gives the same cap as typing 5.
    QTest::newRow("level 5") << "5" << "60000";
    // a level chosen from the list is not brought down to 69
    QTest::newRow("level 70") << "70" << "9810000";
    QTest::newRow("level 122 just below the ceiling") << "122" << "29778000";
    // From 123 on, the cap stays at the ceiling of 30000000.
    QTest::newRow("level 123 reaches the ceiling") << "123" << "30000000";
}

void TestCharacterPage::moneyCapFromList()
{
    QFETCH(QString, item);
    QFETCH(QString, text7);

    // A maximum of 130 puts levels above 69 into Combo4's list.
    const auto run = startWith(QStringLiteral("130"));
    run->choose("Combo4", item);
    QCOMPARE(run->combo("Combo4")->currentText(), item);
    QCOMPARE(run->field("Text7")->text(), text7);

    // Typing after the choice is typing again.
    QTest::keyClick(run->combo("Combo4"), Qt::Key_Backspace);
    QTest::keyClicks(run->combo("Combo4"), item.right(1));
    // The backspace and retyping of the last digit count as typing, so a level above 69 is brought
    // down to 69 again.
    QCOMPARE(run->combo("Combo4")->currentText(), item.toInt() > 69 ? QStringLiteral("69") : item);
}

void TestCharacterPage::pickerEntry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("afterTyping"); // "1" then "a2-. b" typed
    QTest::addColumn<QString>("afterBackspace");

    // digits only
    QTest::newRow("Combo1") << "Combo1" << "12" << "1";
    QTest::newRow("Combo2") << "Combo2" << "12" << "1";
    QTest::newRow("Combo3") << "Combo3" << "12" << "1";
    QTest::newRow("Text2") << "Text2" << "12" << "1";
    // no filter
    QTest::newRow("Combo4") << "Combo4" << "1a2-. b" << "1a2-. ";
}

void TestCharacterPage::pickerEntry()
{
    QFETCH(QString, name);
    QFETCH(QString, afterTyping);
    QFETCH(QString, afterBackspace);

    const auto run = startWith(QStringLiteral("70"));
    QWidget *widget = child<QWidget>(run->window(), name);
    // The lambda reads the current text whether the widget is a combo box or a line edit.
    auto text = [widget] {
        if (auto *box = qobject_cast<QComboBox *>(widget))
            return box->currentText();
        // In these rows, Text2 is the only widget that is not a combo box, and it is read as a
        // line edit.
        return static_cast<QLineEdit *>(widget)->text();
    };
    if (auto *box = qobject_cast<QComboBox *>(widget))
        box->setEditText(QStringLiteral("1"));
    else
        static_cast<QLineEdit *>(widget)->setText(QStringLiteral("1"));

    QTest::keyClicks(widget, QStringLiteral("a2-. b"));
    QCOMPARE(text(), afterTyping);
    QTest::keyClick(widget, Qt::Key_Backspace);
    QCOMPARE(text(), afterBackspace);
}

QTEST_MAIN(TestCharacterPage)
#include "TestCharacterPage.moc"
