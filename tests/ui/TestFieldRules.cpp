#include "ui/FieldRules.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using calc::EntryRule;

Q_DECLARE_METATYPE(calc::EntryRule)

namespace {

// One field of each kind the rules are applied to, shown in its own window.
// Keys go where the player's keys go: an editable combo box keeps the focus
// itself and hands them to its line edit.
class Field
{
public:
    explicit Field(const QString &kind)
    {
        if (kind == QLatin1String("line edit")) {
            m_lineEdit = new QLineEdit;
            m_widget.reset(m_lineEdit);
        } else if (kind == QLatin1String("combo box")) {
            m_combo = new QComboBox;
            m_combo->setEditable(true);
            m_combo->setInsertPolicy(QComboBox::NoInsert);
            m_combo->setCompleter(nullptr);
            m_combo->addItems({QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("123")});
            m_combo->setEditText(QString());
            m_widget.reset(m_combo);
        } else {
            m_plain = new QPlainTextEdit;
            m_widget.reset(m_plain);
        }
        m_widget->show();
    }

    QWidget *widget() const { return m_widget.get(); }
    QLineEdit *lineEdit() const { return m_combo ? m_combo->lineEdit() : m_lineEdit; }

    QString text() const
    {
        if (m_plain)
            return m_plain->toPlainText();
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
            if (keys.contains(step)) {
                QTest::keyClick(widget(), keys.value(step));
                continue;
            }
            for (const QChar c : step) {
                if (c.unicode() < 128) // the test tool types Latin-1 only
                    QTest::keyClick(widget(), c.toLatin1());
                else
                    QTest::sendKeyEvent(QTest::Click, widget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }

private:
    std::unique_ptr<QWidget> m_widget;
    QLineEdit *m_lineEdit = nullptr;
    QComboBox *m_combo = nullptr;
    QPlainTextEdit *m_plain = nullptr;
};

const QStringList digitsOnlyKinds = {QStringLiteral("line edit"), QStringLiteral("combo box")};

QColor textColour(const QLineEdit *field)
{
    return field->palette().color(QPalette::Text);
}

QColor standardColour(const QLineEdit *field)
{
    return QApplication::palette(field).color(QPalette::Text);
}

} // namespace

class TestFieldRules : public QObject
{
    Q_OBJECT

private slots:
    void digitsOnlyTyping_data();
    void digitsOnlyTyping();
    void digitsOnlyPassesEnter();
    void shortcutControlCharactersDiscarded_data();
    void shortcutControlCharactersDiscarded();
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

    for (const QString &kind : digitsOnlyKinds) {
        auto row = [&kind](const char *name) -> QTestData & { return QTest::addRow("%s: %s", qPrintable(kind), name) << kind; };
        // typed characters other than digits are discarded
        row("letters") << "" << QStringList{"a1b2"} << "12";
        row("minus, point and blank") << "" << QStringList{"-1. 2"} << "12";
        row("Chinese characters") << "" << QStringList{"经9验"} << "9";
        row("full-width digits") << "" << QStringList{"１２3"} << "3";
        // keys without a character still work
        row("Backspace deletes") << "123" << QStringList{"<Backspace>"} << "12";
        row("Home then Delete") << "123" << QStringList{"<Home>", "<Delete>"} << "23";
        row("Left then Backspace") << "123" << QStringList{"<Left>", "<Backspace>"} << "13";
        row("Home, End, then a digit") << "123" << QStringList{"<Home>", "<End>", "4"} << "1234";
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
    edit.type({QStringLiteral("12"), QStringLiteral("<Enter>")});
    QCOMPARE(returned.size(), 1);

    // In a combo box Enter picks the matching item.
    Field combo(QStringLiteral("combo box"));
    ui::applyEntryRule(combo.widget(), EntryRule::DigitsOnly);
    QSignalSpy activated(static_cast<QComboBox *>(combo.widget()), &QComboBox::activated);
    combo.type({QStringLiteral("12"), QStringLiteral("<Enter>")});
    QCOMPARE(activated.size(), 1);
    QCOMPARE(activated.first().first().toInt(), 1);
}

void TestFieldRules::shortcutControlCharactersDiscarded_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("character");

    for (const QString &kind : digitsOnlyKinds) {
        auto row = [&kind](const char *name) -> QTestData & { return QTest::addRow("%s: %s", qPrintable(kind), name) << kind; };
        row("Ctrl+V does not paste") << int(Qt::Key_V) << 0x16;
        row("Ctrl+X does not cut") << int(Qt::Key_X) << 0x18;
        row("Ctrl+Z does not undo") << int(Qt::Key_Z) << 0x1A;
        row("Ctrl+V as the test tool types it") << int(Qt::Key_V) << int(u'v');
    }
}

void TestFieldRules::shortcutControlCharactersDiscarded()
{
    QFETCH(QString, kind);
    QFETCH(int, key);
    QFETCH(int, character);

    QGuiApplication::clipboard()->setText(QStringLiteral("45"));
    Field field(kind);
    ui::applyEntryRule(field.widget(), EntryRule::DigitsOnly);
    field.type({QStringLiteral("12"), QStringLiteral("3")}); // two edits, so undo would show
    field.lineEdit()->selectAll();
    QTest::sendKeyEvent(QTest::Click, field.widget(), Qt::Key(key), QString(QChar(character)), Qt::ControlModifier);
    QCOMPARE(field.text(), QStringLiteral("123"));
}

void TestFieldRules::pasteTakesDigitsOnly_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");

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
    QInputMethodEvent event;
    event.setCommitString(commit);
    QApplication::sendEvent(field.widget(), &event);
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

void TestFieldRules::programWritesNotFiltered()
{
    QFETCH(QString, kind);
    QFETCH(EntryRule, rule);

    Field field(kind);
    ui::applyEntryRule(field.widget(), rule);
    field.setText(QStringLiteral("第 12 级 abc"));
    QCOMPARE(field.text(), QStringLiteral("第 12 级 abc"));
}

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

void TestFieldRules::amountColourFollowsText_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QColor>("colour"); // invalid: the standard text colour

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
    QTest::keyClicks(&field, QStringLiteral("12345"));
    QCOMPARE(textColour(&field), QColor(50, 220, 100));
    QTest::keyClick(&field, Qt::Key_Backspace);
    QCOMPARE(textColour(&field), standardColour(&field));
}

void TestFieldRules::rowArrayRecoloursEveryElement()
{
    QList<QLineEdit *> row;
    std::vector<std::unique_ptr<QLineEdit>> owned;
    for (int i = 0; i < 7; ++i) {
        owned.push_back(std::make_unique<QLineEdit>());
        row << owned.back().get();
    }
    ui::applyAmountColour(row);
    row[0]->setText(QStringLiteral("50000"));
    row[5]->setText(QStringLiteral("2000000"));
    // A colour that no band gives, to see which fields are recoloured.
    for (QLineEdit *field : row) {
        QPalette pal = field->palette();
        pal.setColor(QPalette::Text, Qt::red);
        field->setPalette(pal);
    }

    row[2]->setText(QStringLiteral("300000"));

    QCOMPARE(textColour(row[0]), QColor(50, 220, 100));
    QCOMPARE(textColour(row[2]), QColor(0, 190, 255));
    QCOMPARE(textColour(row[5]), QColor(167, 8, 177));
    for (int i : {1, 3, 4, 6})
        QCOMPARE(textColour(row[i]), standardColour(row[i]));
}

QTEST_MAIN(TestFieldRules)
#include "TestFieldRules.moc"
