/*
 * Checks ui::applyEntryRule and ui::applyAmountColour by sending real keys, clipboard pastes,
 * drops, input-method commits and program writes to line edits, editable combo boxes and plain
 * text areas. Field wraps one widget of each kind and routes text, keys and drops to the part that
 * handles them. pressKey turns a chord name into the key code, text and modifiers that a key event
 * carries. DigitsOnly rows expect anything but digits to be dropped or a whole paste refused.
 * NoTyping rows expect no typed or pasted change while select, copy and Delete still work, and
 * both rules let Tab, Esc and Enter go on.
 */
#include "TestSupport.h"

#include "ui/FieldRules.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <tuple>

using calc::EntryRule;

// Registers EntryRule with Qt's meta-type system so it can be a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(calc::EntryRule)

namespace {

// One field of each kind the rules are applied to, shown in its own window.
// Keys go where the player's keys go: an editable combo box keeps the focus
// itself and hands them to its line edit.
class Field
{
public:
    // Any kind other than "line edit" or "combo box" builds a plain text area. The widget is shown
    // at once so it can take keys and focus.
    explicit Field(const QString &kind)
    {
        if (kind == QLatin1String("line edit")) {
            m_lineEdit = new QLineEdit;
            m_widget.reset(m_lineEdit);
        } else if (kind == QLatin1String("combo box")) {
            m_combo = new QComboBox;
            m_combo->setEditable(true);
            // NoInsert keeps Enter from adding the typed text as a new item. With no completer,
            // typed text is not filled out from the items "1", "12" and "123".
            m_combo->setInsertPolicy(QComboBox::NoInsert);
            m_combo->setCompleter(nullptr);
            m_combo->addItems({QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("123")});
            // Adding the first item makes it current and fills the edit text, so the edit text is
            // cleared here to start empty.
            m_combo->setEditText(QString());
            m_widget.reset(m_combo);
        } else {
            m_plain = new QPlainTextEdit;
            m_widget.reset(m_plain);
        }
        m_widget->show();
    }

    QWidget *widget() const { return m_widget.get(); }
    // For a combo box this is the line edit the combo box holds; for a text area it is null.
    QLineEdit *lineEdit() const { return m_combo ? m_combo->lineEdit() : m_lineEdit; }

    QString text() const
    {
        if (m_plain)
            return m_plain->toPlainText();
        // An editable combo box's current text is its edit text, so typed and pasted text shows up
        // here.
        return m_combo ? m_combo->currentText() : m_lineEdit->text();
    }

    void setText(const QString &text)
    {
        if (m_plain)
            m_plain->setPlainText(text);
        else if (m_combo)
            m_combo->setEditText(text);
        else
            m_lineEdit->setText(text);
        // setText on a line edit already leaves the cursor at the end, and the text area is moved
        // there too, so every kind appends typed text; rows using Home rely on this.
        if (m_plain)
            m_plain->moveCursor(QTextCursor::End);
    }

    // Steps: "<Name>" is a key without a character (or Enter), anything else
    // is typed character by character.
    void type(const QStringList &steps) const
    {
        static const QHash<QString, Qt::Key> keys = {
            {QStringLiteral("<Backspace>"), Qt::Key_Backspace}, {QStringLiteral("<Delete>"), Qt::Key_Delete},
            {QStringLiteral("<Home>"), Qt::Key_Home},           {QStringLiteral("<End>"), Qt::Key_End},
            {QStringLiteral("<Left>"), Qt::Key_Left},           {QStringLiteral("<Right>"), Qt::Key_Right},
            {QStringLiteral("<Enter>"), Qt::Key_Return},
        };
        for (const QString &step : steps) {
            // A named step is pressed as one key and is never typed as characters, so "<Home>"
            // cannot insert letters.
            if (keys.contains(step)) {
                QTest::keyClick(widget(), keys.value(step));
                continue;
            }
            // Characters beyond ASCII, such as Chinese or full-width digits, are sent as key
            // events carrying only their text, with Qt::Key_unknown.
            for (const QChar c : step) {
                if (c.unicode() < 128) // the test tool types Latin-1 only
                    QTest::keyClick(widget(), c.toLatin1());
                else
                    QTest::sendKeyEvent(QTest::Click, widget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }

    // A line edit or combo box is made read-only through its line edit.
    void setReadOnly(bool readOnly) const
    {
        if (m_plain)
            m_plain->setReadOnly(readOnly);
        else
            lineEdit()->setReadOnly(readOnly);
    }

    void selectAll() const
    {
        if (m_plain)
            m_plain->selectAll();
        else
            lineEdit()->selectAll();
    }

    // Where the mouse and drops land: a text area's viewport, else the line edit.
    QWidget *dropTarget() const { return m_plain ? m_plain->viewport() : lineEdit(); }

private:
    // Owns the widget. Exactly one of the three typed pointers below is set, and it points at this
    // same widget.
    std::unique_ptr<QWidget> m_widget;
    QLineEdit *m_lineEdit = nullptr;
    QComboBox *m_combo = nullptr;
    QPlainTextEdit *m_plain = nullptr;
};

// The digits-only rule is tested on these two kinds; the text area is used only with NoTyping.
const QStringList digitsOnlyKinds = {QStringLiteral("line edit"), QStringLiteral("combo box")};

// Presses one key as X reports it: "Tab", "Shift+Tab", "Esc", "Enter",
// "Shift+Insert", "Ctrl+<letter>" (typing the control character),
// "Alt+<key>"; ":<text>" after a chord gives the text the key types instead.
// Anything else is typed character by character.
void pressKey(QWidget *target, const QString &pressed)
{
    // Each named key sends its key code with the text its key event carries: Tab "\t", Esc "\x1b",
    // Enter "\r", and Shift+Insert none.
    static const QHash<QString, std::tuple<Qt::Key, QString, Qt::KeyboardModifiers>> named = {
        {QStringLiteral("Tab"), {Qt::Key_Tab, QStringLiteral("\t"), Qt::NoModifier}},
        {QStringLiteral("Shift+Tab"), {Qt::Key_Backtab, QStringLiteral("\t"), Qt::ShiftModifier}},
        {QStringLiteral("Esc"), {Qt::Key_Escape, QStringLiteral("\x1b"), Qt::NoModifier}},
        {QStringLiteral("Enter"), {Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier}},
        {QStringLiteral("Shift+Insert"), {Qt::Key_Insert, QString(), Qt::ShiftModifier}},
    };
    if (named.contains(pressed)) {
        const auto [key, text, modifiers] = named.value(pressed);
        QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers);
        return;
    }
    // Worked example: "Ctrl+V:v" gives chord "Ctrl+V", key 'V', Control and the text "v". Plain
    // "Ctrl+V" gives 'V' − 'A' + 1 = 22, the control character. "Alt+4:4" gives key '4' with text
    // "4".
    const QString chord = pressed.section(u':', 0, 0);
    Qt::KeyboardModifiers modifiers;
    if (chord.startsWith(QLatin1String("Ctrl+")))
        modifiers = Qt::ControlModifier;
    else if (chord.startsWith(QLatin1String("Alt+")))
        modifiers = Qt::AltModifier;
    // Without Ctrl+ or Alt+, the whole string, colon included, is typed character by character.
    if (modifiers == Qt::NoModifier) {
        QTest::keyClicks(target, pressed);
        return;
    }
    const QChar keyChar = chord.back();
    // Qt::Key values for ASCII capitals and digits equal their character codes, so the last
    // character of the chord serves as the key.
    const auto key = Qt::Key(keyChar.unicode());
    // Text after the colon wins. Without a colon, a Ctrl chord carries its control character and
    // an Alt chord carries no text.
    QString text = pressed.contains(u':') ? pressed.section(u':', 1) : QString();
    if (!pressed.contains(u':') && modifiers == Qt::ControlModifier)
        text = QChar(keyChar.unicode() - u'A' + 1);
    QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers);
}

// A window that records the keys its fields pass on.
class KeyRecordingWindow : public QWidget
{
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Modifier keys pressed alone are left out, so keys holds only the keys a test presses.
        if (!QList<int>{Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta}.contains(event->key()))
            keys << event->key();
    }
};

QColor textColour(const QLineEdit *field)
{
    // The field's own palette colour for text, which the amount rule is expected to set.
    return field->palette().color(QPalette::Text);
}

QColor standardColour(const QLineEdit *field)
{
    // The application's text colour for this widget's class, expected whenever no band applies.
    return QApplication::palette(field).color(QPalette::Text);
}

} // namespace

// There is no shared fixture: each test builds its own fields, and tests that paste or copy set
// the system clipboard first.
class TestFieldRules : public QObject
{
    Q_OBJECT

private slots:
    void digitsOnlyTyping_data();
    void digitsOnlyTyping();
    void digitsOnlyPassesEnter();
    void shortcutsInDigitsOnlyFields_data();
    void shortcutsInDigitsOnlyFields();
    void keysGoOn_data();
    void keysGoOn();
    void noTypingShortcuts_data();
    void noTypingShortcuts();
    void noTypingRefusesPaste_data();
    void noTypingRefusesPaste();
    void noTypingMenuOffersNoPaste_data();
    void noTypingMenuOffersNoPaste();
    void digitsOnlyMenuPastes();
    void dropsOnlyDigits_data();
    void dropsOnlyDigits();
    void pasteTakesDigitsOnly_data();
    void pasteTakesDigitsOnly();
    void inputMethodCommit_data();
    void inputMethodCommit();
    void programWritesNotFiltered_data();
    void programWritesNotFiltered();
    void noTyping_data();
    void noTyping();
    void amountColourFollowsText_data();
    void amountColourFollowsText();
    void amountColourOfTypedText();
    void rowArrayRecoloursEveryElement();
};

void TestFieldRules::digitsOnlyTyping_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("expected");

    // Row names are prefixed with the kind, so each case runs once on a line edit and once on a
    // combo box.
    for (const QString &kind : digitsOnlyKinds) {
        auto row = [&kind](const char *name) -> QTestData & { return QTest::addRow("%s: %s", qPrintable(kind), name) << kind; };
        // typed characters other than digits are discarded
        row("letters") << "" << QStringList{"a1b2"} << "12";
        row("minus, point and blank") << "" << QStringList{"-1. 2"} << "12";
        row("Chinese characters") << "" << QStringList{"经9验"} << "9";
        // Full-width digits count as non-digits, so of "１２3" only "3" stays.
        row("full-width digits") << "" << QStringList{"１２3"} << "3";
        // keys without a character still work
        row("Backspace deletes") << "123" << QStringList{"<Backspace>"} << "12";
        row("Home then Delete") << "123" << QStringList{"<Home>", "<Delete>"} << "23";
        row("Left then Backspace") << "123" << QStringList{"<Left>", "<Backspace>"} << "13";
        row("Home, End, then a digit") << "123" << QStringList{"<Home>", "<End>", "4"} << "1234";
        // The start text leaves the cursor at the end (see Field::setText), so Home puts the 9 in
        // front: "9123".
        row("Home then a digit") << "123" << QStringList{"<Home>", "9"} << "9123";
    }
}

void TestFieldRules::digitsOnlyTyping()
{
    QFETCH(QString, kind);
    QFETCH(QString, start);
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);

    Field field(kind);
    // The rule goes on the outer widget, and the start text is set after it because program writes
    // are not filtered (see programWritesNotFiltered).
    ui::applyEntryRule(field.widget(), EntryRule::DigitsOnly);
    field.setText(start);
    field.type(steps);
    QCOMPARE(field.text(), expected);
}

void TestFieldRules::digitsOnlyPassesEnter()
{
    Field edit(QStringLiteral("line edit"));
    ui::applyEntryRule(edit.widget(), EntryRule::DigitsOnly);
    QSignalSpy returned(edit.lineEdit(), &QLineEdit::returnPressed);
    // The digits-only rule must pass Enter on, so returnPressed fires once after "12".
    edit.type({QStringLiteral("12"), QStringLiteral("<Enter>")});
    QCOMPARE(returned.size(), 1);

    // In a combo box Enter picks the matching item.
    Field combo(QStringLiteral("combo box"));
    ui::applyEntryRule(combo.widget(), EntryRule::DigitsOnly);
    QSignalSpy activated(static_cast<QComboBox *>(combo.widget()), &QComboBox::activated);
    combo.type({QStringLiteral("12"), QStringLiteral("<Enter>")});
    QCOMPARE(activated.size(), 1);
    // activated reports index 1, the item "12" that matches the typed text.
    QCOMPARE(activated.first().first().toInt(), 1);
}

void TestFieldRules::shortcutsInDigitsOnlyFields_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("clipboardAfter");

    // Each field starts with "123", the cursor at its end.
    for (const QString &kind : digitsOnlyKinds) {
        auto row = [&kind](const char *name) -> QTestData & { return QTest::addRow("%s: %s", qPrintable(kind), name) << kind; };
        // Ctrl+V pastes under the same rule as the right-click menu's 粘贴
        row("Ctrl+V pastes digits") << "45" << QStringList{"Ctrl+V"} << "12345"
                                    << "45";
        row("Ctrl+A, Ctrl+V replaces with digits") << "45" << QStringList{"Ctrl+A", "Ctrl+V"} << "45"
                                                   << "45";
        row("Ctrl+V refuses a number with letters") << "4a" << QStringList{"Ctrl+V"} << "123"
                                                    << "4a";
        row("Ctrl+V refuses a negative number") << "-4" << QStringList{"Ctrl+V"} << "123"
                                                << "-4";
        row("Ctrl+V refuses a blank") << "4 5" << QStringList{"Ctrl+V"} << "123"
                                      << "4 5";
        // The ":v" form sends Control with the text "v" instead of the control character, and must
        // paste just the same.
        row("Ctrl+V as the test tool types it") << "45" << QStringList{"Ctrl+V:v"} << "12345"
                                                << "45";
        row("Shift+Insert pastes digits") << "45" << QStringList{"Shift+Insert"} << "12345"
                                          << "45";
        // Ctrl+X, Ctrl+C, Ctrl+Z and Ctrl+A as in any field
        row("Ctrl+A, Ctrl+X cuts") << "9" << QStringList{"Ctrl+A", "Ctrl+X"} << ""
                                   << "123";
        row("Ctrl+A, Ctrl+C copies") << "9" << QStringList{"Ctrl+A", "Ctrl+C"} << "123"
                                     << "123";
        // Undo takes back the typed 4 and leaves "123"; the clipboard keeps "9".
        row("Ctrl+Z takes back a typed digit") << "9" << QStringList{"4", "Ctrl+Z"} << "123"
                                               << "9";
        row("Ctrl+X, Ctrl+Z brings the text back") << "9" << QStringList{"Ctrl+A", "Ctrl+X", "Ctrl+Z"} << "123"
                                                   << "123";
        row("Ctrl+A, then a digit replaces") << "9" << QStringList{"Ctrl+A", "7"} << "7"
                                             << "9";
        // a chord that a text field would type is still judged
        row("Alt+letter types nothing") << "9" << QStringList{"Alt+X:x"} << "123"
                                        << "9";
        row("Alt+digit types the digit") << "9" << QStringList{"Alt+4:4"} << "1234"
                                         << "9";
    }
}

void TestFieldRules::shortcutsInDigitsOnlyFields()
{
    QFETCH(QString, kind);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, keys);
    QFETCH(QString, expected);
    QFETCH(QString, clipboardAfter);

    // The clipboard is filled before the field exists and read again at the end, which shows
    // whether cut or copy ran.
    QGuiApplication::clipboard()->setText(clipboard);
    Field field(kind);
    ui::applyEntryRule(field.widget(), EntryRule::DigitsOnly);
    field.setText(QStringLiteral("123"));
    for (const QString &key : keys)
        pressKey(field.widget(), key);
    QCOMPARE(field.text(), expected);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
}

void TestFieldRules::keysGoOn_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<EntryRule>("rule");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("focusAfter"); // "before", "field" or "after"
    QTest::addColumn<int>("keyReachingWindow"); // 0: none

    // NoTyping is also tried on a text area, which gets no Enter row.
    const struct
    {
        const char *kind;
        EntryRule rule;
        const char *ruleName;
    } fields[] = {
        {"line edit", EntryRule::DigitsOnly, "digits-only"}, {"combo box", EntryRule::DigitsOnly, "digits-only"},
        {"line edit", EntryRule::NoTyping, "no-typing"},     {"combo box", EntryRule::NoTyping, "no-typing"},
        {"text area", EntryRule::NoTyping, "no-typing"},
    };
    for (const auto &f : fields) {
        auto row = [&f](const char *name) -> QTestData & {
            return QTest::addRow("%s %s: %s", f.ruleName, f.kind, name) << QString::fromLatin1(f.kind) << f.rule;
        };
        row("Tab moves on") << "Tab"
                            << "after" << 0;
        row("Shift+Tab moves back") << "Shift+Tab"
                                    << "before" << 0;
        row("Esc reaches the window") << "Esc"
                                      << "field" << int(Qt::Key_Escape);
        if (QLatin1String(f.kind) != QLatin1String("text area"))
            row("Enter reaches the window") << "Enter"
                                            << "field" << int(Qt::Key_Return);
    }
}

void TestFieldRules::keysGoOn()
{
    QFETCH(QString, kind);
    QFETCH(EntryRule, rule);
    QFETCH(QString, key);
    QFETCH(QString, focusAfter);
    QFETCH(int, keyReachingWindow);

    // field is declared after window, so it is destroyed first and its widget leaves the window's
    // children before the window deletes them.
    KeyRecordingWindow window;
    auto *before = new QLineEdit(&window);
    Field field(kind);
    field.widget()->setParent(&window);
    auto *after = new QLineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    // Parenting order before, field, after gives the focus chain that Tab and Shift+Tab follow.
    for (QWidget *w : {static_cast<QWidget *>(before), field.widget(), static_cast<QWidget *>(after)})
        layout->addWidget(w);
    ui::applyEntryRule(field.widget(), rule);
    field.setText(QStringLiteral("123"));
    window.show();
    // Focus only lands on the field once the window is active, so the test waits for that first.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field.widget()->setFocus();
    QVERIFY(field.widget()->hasFocus());

    // Keys go to the focus widget, which for a combo box is the combo box itself, as the player's
    // keys would.
    pressKey(QApplication::focusWidget(), key);

    const QHash<QString, QWidget *> focus{{"before", before}, {"field", field.widget()}, {"after", after}};
    QCOMPARE(QApplication::focusWidget(), focus.value(focusAfter));
    // Only Esc and Enter should reach the window, and no key here may change the text.
    QCOMPARE(window.keys, keyReachingWindow ? QList<int>{keyReachingWindow} : QList<int>{});
    QCOMPARE(field.text(), QStringLiteral("123"));
}

void TestFieldRules::noTypingShortcuts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("readOnly");

    // The walkthrough text is read-only as well; the change log is not.
    QTest::newRow("line edit") << "line edit" << false;
    QTest::newRow("read-only line edit") << "line edit" << true;
    QTest::newRow("text area") << "text area" << false;
    QTest::newRow("read-only text area") << "text area" << true;
}

// Select-all and copy still work under NoTyping, read-only or not, and the text stays as set.
void TestFieldRules::noTypingShortcuts()
{
    QFETCH(QString, kind);
    QFETCH(bool, readOnly);

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    Field field(kind);
    ui::applyEntryRule(field.widget(), EntryRule::NoTyping);
    field.setReadOnly(readOnly);
    field.setText(QStringLiteral("第 12 级"));
    pressKey(field.widget(), QStringLiteral("Ctrl+A"));
    pressKey(field.widget(), QStringLiteral("Ctrl+C"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("第 12 级"));
    QCOMPARE(field.text(), QStringLiteral("第 12 级"));
}

void TestFieldRules::noTypingRefusesPaste_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("way");

    // Every kind is tried four ways: Ctrl+V with its control character, Ctrl+V carrying "v",
    // Shift+Insert, and a drop.
    for (const QString &kind :
         {QStringLiteral("line edit"), QStringLiteral("combo box"), QStringLiteral("text area")}) {
        for (const char *way : {"Ctrl+V", "Ctrl+V:v", "Shift+Insert", "drop"})
            QTest::addRow("%s: %s", qPrintable(kind), way) << kind << QString::fromLatin1(way);
    }
}

void TestFieldRules::noTypingRefusesPaste()
{
    QFETCH(QString, kind);
    QFETCH(QString, way);

    QGuiApplication::clipboard()->setText(QStringLiteral("45"));
    Field field(kind);
    ui::applyEntryRule(field.widget(), EntryRule::NoTyping);
    field.setText(QStringLiteral("abc"));
    if (way == QLatin1String("drop")) {
        QMimeData dropped;
        dropped.setText(QStringLiteral("45"));
        QWidget *target = field.dropTarget();
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // The drag must be refused at enter, yet the drop is still sent, so a field that takes
        // drops without accepting the drag would still be caught by the text check.
        QVERIFY2(!enter.isAccepted(), "the field takes the drag");
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    } else {
        pressKey(field.widget(), way);
    }
    QCOMPARE(field.text(), QStringLiteral("abc"));
}

void TestFieldRules::noTypingMenuOffersNoPaste_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("line edit") << "line edit";
    QTest::newRow("combo box") << "combo box";
    QTest::newRow("text area") << "text area";
}

void TestFieldRules::noTypingMenuOffersNoPaste()
{
    QFETCH(QString, kind);

    QGuiApplication::clipboard()->setText(QStringLiteral("45"));
    Field field(kind);
    ui::applyEntryRule(field.widget(), EntryRule::NoTyping);
    field.setText(QStringLiteral("abc"));
    // Selecting the text is what lets Copy be chosen in the menu.
    field.selectAll();
    const QStringList items = testsupport::contextMenuItems(field.dropTarget());
    // Paste is there but cannot be chosen; copy can.
    QVERIFY2(items.contains(QStringLiteral("&Paste\tCtrl+V (disabled)")), qPrintable(items.join(u'|')));
    QVERIFY2(items.contains(QStringLiteral("&Copy\tCtrl+C")), qPrintable(items.join(u'|')));
}

void TestFieldRules::digitsOnlyMenuPastes()
{
    // The digits-only field keeps its standard menu: its validator judges the paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("45"));
    Field field(QStringLiteral("line edit"));
    ui::applyEntryRule(field.widget(), EntryRule::DigitsOnly);
    field.setText(QStringLiteral("123"));
    const QStringList items = testsupport::contextMenuItems(field.widget());
    QVERIFY2(items.contains(QStringLiteral("&Paste\tCtrl+V")), qPrintable(items.join(u'|')));
}

void TestFieldRules::dropsOnlyDigits_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("expected");

    // Dropping "45" at the left edge gives "45123"; "4a" is refused whole and leaves "123".
    for (const QString &kind : digitsOnlyKinds) {
        QTest::addRow("%s: digits", qPrintable(kind)) << kind << "45"
                                                      << "45123";
        QTest::addRow("%s: letters", qPrintable(kind)) << kind << "4a"
                                                       << "123";
    }
}

void TestFieldRules::dropsOnlyDigits()
{
    QFETCH(QString, kind);
    QFETCH(QString, dropped);
    QFETCH(QString, expected);

    Field field(kind);
    ui::applyEntryRule(field.widget(), EntryRule::DigitsOnly);
    field.setText(QStringLiteral("123"));
    QMimeData data;
    data.setText(dropped);
    // At the left edge: the text goes in front.
    const QPoint at(1, field.lineEdit()->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Both events go to the line edit, the part of either kind that takes drops.
    QApplication::sendEvent(field.lineEdit(), &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field.lineEdit(), &drop);
    QCOMPARE(field.text(), expected);
}

void TestFieldRules::pasteTakesDigitsOnly_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");

    // Each kind is tried by Shift+Insert and by calling paste() directly. Any character other than
    // a digit, even a minus or a leading blank, refuses the whole paste instead of being filtered
    // out.
    for (const QString &kind : digitsOnlyKinds) {
        for (bool byKey : {false, true}) {
            const char *way = byKey ? "Shift+Insert" : "paste command";
            auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s, %s: %s", qPrintable(kind), way, name) << kind << byKey;
            };
            row("digits are pasted") << "456" << "123456";
            row("number with letters is refused") << "12abc" << "123";
            row("letters are refused") << "abc" << "123";
            row("negative number is refused") << "-5" << "123";
            row("leading blank is refused") << " 7" << "123";
        }
    }
}

void TestFieldRules::pasteTakesDigitsOnly()
{
    QFETCH(QString, kind);
    QFETCH(bool, byKey);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);

    QGuiApplication::clipboard()->setText(clipboard);
    Field field(kind);
    ui::applyEntryRule(field.widget(), EntryRule::DigitsOnly);
    field.setText(QStringLiteral("123"));
    if (byKey)
        QTest::keyClick(field.widget(), Qt::Key_Insert, Qt::ShiftModifier);
    else
        field.lineEdit()->paste(); // the context menu's 粘贴
    QCOMPARE(field.text(), expected);
}

void TestFieldRules::inputMethodCommit_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("expected");

    // A commit is taken only if every character is a digit, so "4万" is refused whole and "123"
    // stays.
    for (const QString &kind : digitsOnlyKinds) {
        auto row = [&kind](const char *name) -> QTestData & { return QTest::addRow("%s: %s", qPrintable(kind), name) << kind; };
        row("digits") << "45" << "12345";
        row("Chinese") << "经验" << "123";
        row("digits with Chinese") << "4万" << "123";
    }
}

void TestFieldRules::inputMethodCommit()
{
    QFETCH(QString, kind);
    QFETCH(QString, commit);
    QFETCH(QString, expected);

    Field field(kind);
    ui::applyEntryRule(field.widget(), EntryRule::DigitsOnly);
    field.setText(QStringLiteral("123"));
    testsupport::commitText(field.widget(), commit);
    QCOMPARE(field.text(), expected);
}

void TestFieldRules::programWritesNotFiltered_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<EntryRule>("rule");

    QTest::newRow("digits-only line edit") << "line edit" << EntryRule::DigitsOnly;
    QTest::newRow("digits-only combo box") << "combo box" << EntryRule::DigitsOnly;
    QTest::newRow("no-typing line edit") << "line edit" << EntryRule::NoTyping;
    QTest::newRow("no-typing text area") << "text area" << EntryRule::NoTyping;
}

// Program writes are kept as given under either rule, Chinese, blanks and letters included.
void TestFieldRules::programWritesNotFiltered()
{
    QFETCH(QString, kind);
    QFETCH(EntryRule, rule);

    Field field(kind);
    ui::applyEntryRule(field.widget(), rule);
    field.setText(QStringLiteral("第 12 级 abc"));
    QCOMPARE(field.text(), QStringLiteral("第 12 级 abc"));
}

// Under NoTyping, typed characters, Backspace and Enter change nothing, while Home then Delete
// still removes the first character.
void TestFieldRules::noTyping_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("expected");

    for (const QString &kind : {QStringLiteral("line edit"), QStringLiteral("text area")}) {
        auto row = [&kind](const char *name) -> QTestData & { return QTest::addRow("%s: %s", qPrintable(kind), name) << kind; };
        row("letters and digits discarded") << QStringList{"x1"} << "abc";
        row("Backspace discarded") << QStringList{"<Backspace>"} << "abc";
        row("Enter discarded") << QStringList{"<Enter>"} << "abc";
        row("Chinese discarded") << QStringList{"经"} << "abc";
        row("Delete still works") << QStringList{"<Home>", "<Delete>"} << "bc";
    }
}

void TestFieldRules::noTyping()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);

    Field field(kind);
    ui::applyEntryRule(field.widget(), EntryRule::NoTyping);
    field.setText(QStringLiteral("abc"));
    field.type(steps);
    QCOMPARE(field.text(), expected);
}

// Texts are set in order and only the last one decides the colour, so a fall from 123456 to 50
// must return to the standard colour. 9999, letters and empty text stay standard. 45000 is read
// despite its leading blank, and 10000000 and the exponent form 2E+43 share the highest colour
// tested.
void TestFieldRules::amountColourFollowsText_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QColor>("colour"); // invalid: the standard text colour

    // The field starts from "5" so that clearing it is a real change of text.
    QTest::newRow("empty") << QStringList{"5", ""} << QColor();
    QTest::newRow("9999") << QStringList{"9999"} << QColor();
    QTest::newRow("letters") << QStringList{"abc"} << QColor();
    QTest::newRow("45000 with a leading blank") << QStringList{" 45000"} << QColor(50, 220, 100);
    QTest::newRow("123456") << QStringList{"123456"} << QColor(0, 190, 255);
    QTest::newRow("1000000") << QStringList{"1000000"} << QColor(167, 8, 177);
    QTest::newRow("exponent form") << QStringList{"2E+43"} << QColor(240, 135, 35);
    QTest::newRow("falls from 123456 to 50") << QStringList{"123456", "50"} << QColor();
    QTest::newRow("rises from 50 to 10000000") << QStringList{"50", "10000000"} << QColor(240, 135, 35);
}

void TestFieldRules::amountColourFollowsText()
{
    QFETCH(QStringList, texts);
    QFETCH(QColor, colour);

    QLineEdit field;
    ui::applyAmountColour(&field);
    for (const QString &text : texts)
        field.setText(text);
    QCOMPARE(textColour(&field), colour.isValid() ? colour : standardColour(&field));
}

void TestFieldRules::amountColourOfTypedText()
{
    QLineEdit field;
    ui::applyAmountColour(&field);
    field.show();
    // The colour follows each keystroke: "12345" is in the first band, and Backspace to "1234"
    // goes back to the standard colour.
    QTest::keyClicks(&field, QStringLiteral("12345"));
    QCOMPARE(textColour(&field), QColor(50, 220, 100));
    QTest::keyClick(&field, Qt::Key_Backspace);
    QCOMPARE(textColour(&field), standardColour(&field));
}

void TestFieldRules::rowArrayRecoloursEveryElement()
{
    // row holds plain pointers for applyAmountColour, while owned keeps the seven fields alive
    // until the end of the test.
    QList<QLineEdit *> row;
    std::vector<std::unique_ptr<QLineEdit>> owned;
    for (int i = 0; i < 7; ++i) {
        owned.push_back(std::make_unique<QLineEdit>());
        row << owned.back().get();
    }
    // The whole list is given the rule at once, which ties the seven fields together.
    ui::applyAmountColour(row);
    row[0]->setText(QStringLiteral("50000"));
    row[5]->setText(QStringLiteral("2000000"));
    // A colour that no band gives, to see which fields are recoloured.
    for (QLineEdit *field : row) {
        QPalette pal = field->palette();
        pal.setColor(QPalette::Text, Qt::red);
        field->setPalette(pal);
    }

    // One write to element 2 must recolour all seven by their own texts: elements 0, 2 and 5 get
    // their bands and the empty ones return to the standard colour.
    row[2]->setText(QStringLiteral("300000"));

    QCOMPARE(textColour(row[0]), QColor(50, 220, 100));
    QCOMPARE(textColour(row[2]), QColor(0, 190, 255));
    QCOMPARE(textColour(row[5]), QColor(167, 8, 177));
    for (int i : {1, 3, 4, 6})
        QCOMPARE(textColour(row[i]), standardColour(row[i]));
}

QTEST_MAIN(TestFieldRules)
#include "TestFieldRules.moc"
