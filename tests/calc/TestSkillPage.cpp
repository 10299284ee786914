/*
 * Drives the 技能 page of a real main window through MainWindowRun. Each test starts a fresh window
 * over one shared copy of the game database, types into fields and combo boxes, clicks a command
 * button and checks the texts, colours and messages left behind. The outcome of a click reports
 * the messages shown and when the indicator was up. Both data-driven calculation tests expect the
 * indicator shown, still visible behind every message and hidden afterwards. Result fields are
 * seeded with the marker old before a click, so a refused input can be told apart from one that
 * emptied or rewrote them.
 */
#include "TestSupport.h"

#include "MainWindowRun.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>

using testsupport::TempDatabase;
using testsupport::child;

namespace {
// Messages are compared as whole strings against outcome.messages, so any change of wording fails
// every refusing row.
const QString wrongLevel = QStringLiteral("您输入的等级有误！");
const QString npcLimit = QStringLiteral("向NPC学习等级不能超过40级!");
// No calculation produces this marker, so finding it after a click proves the click left that
// field untouched.
const QString old = QStringLiteral("旧");
const QColor standard; // invalid: the standard text colour
// These are compared with textColour(). A row expecting standard is instead compared with the
// field's own standardColour().
const QColor skyBlue(0, 190, 255), purple(167, 8, 177);
} // namespace

class TestSkillPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void meridian_data();
    void meridian();
    void clearMeridian();
    void lifeSkill_data();
    void lifeSkill();
    void optionSwitchesLabel();
    void clearLifeSkill();
    void pickerEntry_data();
    void pickerEntry();

private:
    // The main window over the shipped game database (DJ 70, JN 69, SHJN 100
    // and its life-skill table), on page "技能".
    std::unique_ptr<MainWindowRun> start() const;

    // Made once in initTestCase and kept for the whole run; every start() builds its window over
    // this same file.
    std::unique_ptr<TempDatabase> m_database;
};

void TestSkillPage::initTestCase()
{
    m_database = TempDatabase::copyOfGameDatabase();
}

std::unique_ptr<MainWindowRun> TestSkillPage::start() const
{
    auto run = std::make_unique<MainWindowRun>(*m_database);
    // QTest::qFail is called directly because QVERIFY returns from the function, so it only
    // compiles in a function returning void.
    if (run->window())
        run->window()->selectPage(MainWindow::SkillTab);
    else
        QTest::qFail("the main window did not start", __FILE__, __LINE__);
    return run;
}

void TestSkillPage::meridian_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text10");
    QTest::addColumn<QString>("text9");
    QTest::addColumn<QColor>("colour");

    // From 0 to 10 the page shows 1641 in Text10 and 565 in Text9.
    QTest::newRow("0 to 1") << "0" << "1" << "" << "17" << "6" << standard;
    QTest::newRow("0 to 10") << "0" << "10" << "" << "1641" << "565" << standard;
    // Only the largest range expects purple text; the smaller results keep the standard colour.
    QTest::newRow("0 to 69") << "0" << "69" << "" << "2972026" << "1013438" << purple;
    // Equal or reversed levels raise no message and clear both results.
    QTest::newRow("5 to 5 empties the results") << "5" << "5" << "" << "" << "" << standard;
    QTest::newRow("7 to 3 empties the results") << "7" << "3" << "" << "" << "" << standard;
    // the message leaves the results as they were
    QTest::newRow("to 0") << "0" << "0" << wrongLevel << old << old << standard;
    QTest::newRow("to above the maximum level") << "0" << "71" << wrongLevel << old << old << standard;
    QTest::newRow("from above maximum - 1") << "70" << "70" << wrongLevel << old << old << standard;
    // 0 to 69 gives results but 0 to 70 is refused, so 69 is the highest to-level these rows
    // accept.
    QTest::newRow("range beyond the tables") << "0" << "70" << wrongLevel << old << old << standard;
    // An empty from-level is refused rather than read as 0.
    QTest::newRow("from emptied") << "" << "5" << wrongLevel << old << old << standard;
}

void TestSkillPage::meridian()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(QString, text10);
    QFETCH(QString, text9);
    QFETCH(QColor, colour);

    const auto run = start();
    // Seeded so that the refusing rows can prove nothing was written.
    run->field("Text10")->setText(old);
    run->field("Text9")->setText(old);
    // Combo6 holds the from-level and Combo5 the to-level.
    run->combo("Combo6")->setEditText(from);
    run->combo("Combo5")->setEditText(to);

    const auto outcome = run->click("Command7");

    // An empty expected message means no message box at all, not one with empty text.
    QCOMPARE(outcome.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(run->field("Text10")->text(), text10);
    QCOMPARE(run->field("Text9")->text(), text9);
    // An invalid expected colour stands for the field's own standard colour, asked of the run for
    // each field.
    for (const char *name : {"Text10", "Text9"})
        QCOMPARE(run->textColour(name), colour.isValid() ? colour : run->standardColour(name));
    QVERIFY(outcome.indicatorShown);
    // The list holds one true per message shown, so with no message it must be empty.
    QCOMPARE(outcome.indicatorBehindMessage, QList<bool>(outcome.messages.size(), true));
    QVERIFY(outcome.indicatorHiddenAfter);
}

void TestSkillPage::clearMeridian()
{
    const auto run = start();
    run->combo("Combo5")->setEditText(QStringLiteral("10"));
    // A first calculation fills Text10 so that the clear below has something to empty.
    run->click("Command7");
    QCOMPARE(run->field("Text10")->text(), QStringLiteral("1641"));

    // Command6 also resets both combos, not only the result fields.
    run->click("Command6");
    // Not the 0 and 1 of a fresh page.
    QCOMPARE(run->combo("Combo6")->currentText(), QStringLiteral("1"));
    QCOMPARE(run->combo("Combo5")->currentText(), QStringLiteral("2"));
    QCOMPARE(run->field("Text10")->text(), QString());
    QCOMPARE(run->field("Text9")->text(), QString());
}

void TestSkillPage::lifeSkill_data()
{
    QTest::addColumn<bool>("npc");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("results"); // Text8, Text12, Text13

    // sums of the shipped table's rows from .. to - 1
    QTest::newRow("guild 10 to 20 sums levels 10 to 19")
        << false << "10" << "20" << "" << QStringList{"105575", "37570", "195"};
    QTest::newRow("npc 10 to 20 sums levels 10 to 19")
        << true << "10" << "20" << "" << QStringList{"152150", "57130", "340"};
    // A range of one level: 0 to 1 sums row 0 alone, giving 155, 62 and 3.
    QTest::newRow("guild defaults cover level 0") << false << "0" << "1" << "" << QStringList{"155", "62", "3"};
    QTest::newRow("guild whole table") << false << "0" << "100" << "" << QStringList{"12448250", "4312700", "6150"};
    // The leading digits of the from-level are read and the rest ignored, so 5abc to 6 is row 5
    // alone.
    QTest::newRow("from text 5abc counts as 5") << false << "5abc" << "6" << "" << QStringList{"1980", "732", "8"};
    // With Option2, 40 is the highest to-level accepted; 41 brings npcLimit instead.
    QTest::newRow("npc up to 40") << true << "0" << "40" << "" << QStringList{"1254600", "464120", "1760"};
    // no rows in the range
    QTest::newRow("from above to costs 0") << false << "20" << "10" << "" << QStringList{"0", "0", "0"};
    QTest::newRow("from equal to costs 0") << true << "7" << "7" << "" << QStringList{"0", "0", "0"};
    // the message leaves the results as they were
    QTest::newRow("npc beyond 40") << true << "0" << "41" << npcLimit << QStringList{old, old, old};
    // The to-level is not read leniently like the from-level: abc or nothing is refused.
    QTest::newRow("to-level not a number") << false << "0" << "abc" << wrongLevel << QStringList{old, old, old};
    QTest::newRow("to-level empty") << true << "0" << "" << wrongLevel << QStringList{old, old, old};
}

void TestSkillPage::lifeSkill()
{
    QFETCH(bool, npc);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(QStringList, results);

    const auto run = start();
    // A mouse click rather than setChecked, so the button's clicked signal fires as it would for a
    // user.
    QTest::mouseClick(run->field<QRadioButton>(npc ? "Option2" : "Option1"), Qt::LeftButton);
    for (const char *name : {"Text8", "Text12", "Text13"})
        run->field(name)->setText(old);
    run->combo("Combo7")->setEditText(from);
    run->combo("Combo8")->setEditText(to);

    const auto outcome = run->click("Command12");

    QCOMPARE(outcome.messages, message.isEmpty() ? QStringList() : QStringList{message});
    const QStringList shown = {run->field("Text8")->text(), run->field("Text12")->text(),
                               run->field("Text13")->text()};
    QCOMPARE(shown, results);
    QVERIFY(outcome.indicatorShown);
    QCOMPARE(outcome.indicatorBehindMessage, QList<bool>(outcome.messages.size(), true));
    QVERIFY(outcome.indicatorHiddenAfter);
}

void TestSkillPage::optionSwitchesLabel()
{
    const auto run = start();
    auto *label14 = run->field<QLabel>("Label14");
    QCOMPARE(label14->text(), QStringLiteral("消耗帮贡："));
    // Only the to-level is set, and Combo7 keeps the value of a fresh page.
    run->combo("Combo8")->setEditText(QStringLiteral("20"));
    run->click("Command12");
    QCOMPARE(run->field("Text8")->text(), QStringLiteral("125650"));
    // The result of a calculation is drawn sky blue.
    QCOMPARE(run->textColour("Text8"), skyBlue);

    // Switching the option relabels Label14 at once but does not recalculate.
    QTest::mouseClick(run->field<QRadioButton>("Option2"), Qt::LeftButton);
    QCOMPARE(label14->text(), QStringLiteral("消耗人气："));
    QCOMPARE(run->field("Text8")->text(), QStringLiteral("125650")); // kept until the next calculation

    QTest::mouseClick(run->field<QRadioButton>("Option1"), Qt::LeftButton);
    QCOMPARE(label14->text(), QStringLiteral("消耗帮贡："));
}

void TestSkillPage::clearLifeSkill()
{
    const auto run = start();
    // Option2 and both levels are set first, so the test can check that Command13 keeps them.
    QTest::mouseClick(run->field<QRadioButton>("Option2"), Qt::LeftButton);
    run->combo("Combo7")->setEditText(QStringLiteral("3"));
    run->combo("Combo8")->setEditText(QStringLiteral("9"));
    run->click("Command12");
    QVERIFY(!run->field("Text8")->text().isEmpty());

    run->click("Command13");
    // The field name is the failure text, so a failure names the field that was not emptied.
    for (const char *name : {"Text8", "Text12", "Text13"})
        QVERIFY2(run->field(name)->text().isEmpty(), name);
    QCOMPARE(run->combo("Combo7")->currentText(), QStringLiteral("3"));
    QCOMPARE(run->combo("Combo8")->currentText(), QStringLiteral("9"));
    QVERIFY(run->field<QRadioButton>("Option2")->isChecked());
}

void TestSkillPage::pickerEntry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("afterTyping"); // "1" then "a2-. b" typed
    QTest::addColumn<QString>("afterBackspace");

    // digits only
    QTest::newRow("Combo5") << "Combo5" << "12" << "1";
    QTest::newRow("Combo6") << "Combo6" << "12" << "1";
    // no filter
    QTest::newRow("Combo7") << "Combo7" << "1a2-. b" << "1a2-. ";
    QTest::newRow("Combo8") << "Combo8" << "1a2-. b" << "1a2-. ";
}

void TestSkillPage::pickerEntry()
{
    QFETCH(QString, name);
    QFETCH(QString, afterTyping);
    QFETCH(QString, afterBackspace);

    const auto run = start();
    auto *box = child<QComboBox>(run->window(), name);
    // setEditText puts the starting 1 in directly; only the keys typed after it pass through the
    // box's key handling.
    box->setEditText(QStringLiteral("1"));
    // Sent as key events, so each box's input filter applies: the digit-only boxes drop a, -, .,
    // the blank and b.
    QTest::keyClicks(box, QStringLiteral("a2-. b"));
    QCOMPARE(box->currentText(), afterTyping);
    // Backspace removes one character: the 2 in the digit boxes and the b in the others.
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->currentText(), afterBackspace);
}

QTEST_MAIN(TestSkillPage)
#include "TestSkillPage.moc"
