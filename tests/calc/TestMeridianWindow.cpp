/*
 * Drives the meridian calculator window as a user would, against a temporary game database whose
 * JN setting supplies the maximum meridian level J. open makes or reuses one TempDatabase per JN
 * text, calls use() on it, then builds and shows a fresh window; cleanup destroys that window
 * after each test function. The tests cover the fixed layout, how typed and program-written levels
 * are kept in range, computing the seven rows and totals with Command1, the highlight colour of
 * results, clearing with Command2, and a JN value that cannot be read.
 */
#include "TestSupport.h"

#include "calc/MeridianWindow.h"
#include "ui/Layout.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <map>
#include <memory>

using testsupport::HintRecorder;
using testsupport::TempDatabase;
using testsupport::child;
using ui::arrayName;

class TestMeridianWindow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void layoutAndEmptyStart();
    void typedLevelsKeptInRange_data();
    void typedLevelsKeptInRange();
    void programWritesKeptInRange_data();
    void programWritesKeptInRange();
    void compute_data();
    void compute();
    void resultRowsColouredTogether();
    void clearEmptiesAllFields();
    void unreadableSettingsLeaveWindowUsable();

private:
    // Selects the database for jn, then creates and shows a new window owned by m_window. Any
    // earlier window is replaced.
    MeridianWindow *open(const QString &jn);
    QLineEdit *field(const QString &name) const { return child<QLineEdit>(m_window, name); }
    // Looks up row `row` of a control array by the name arrayName builds, for example "Text1" row
    // 3.
    QLineEdit *field(const char *array, int row) const { return field(arrayName(QString::fromLatin1(array), row)); }
    void click(const char *button) { QTest::mouseClick(child<QPushButton>(m_window, button), Qt::LeftButton); }

    // One database per maximum meridian level, made when first needed.
    std::map<QString, std::unique_ptr<TempDatabase>> m_databases;
    // Owned solely by the test; reset after every test function.
    std::unique_ptr<MeridianWindow> m_window;
};

void TestMeridianWindow::cleanup()
{
    // Destroys the window so that the next test opens a fresh one. The databases in m_databases
    // are kept for reuse.
    m_window.reset();
}

MeridianWindow *TestMeridianWindow::open(const QString &jn)
{
    // operator[] inserts an empty slot the first time a JN value is seen, so each database is
    // built only once.
    auto &db = m_databases[jn];
    if (!db)
        db = std::make_unique<TempDatabase>(QStringLiteral("70"), jn);
    // The window has already read J by the time open returns, as the maxMeridian and hint checks
    // show, so the database must be selected before it is built.
    db->use();
    m_window = std::make_unique<MeridianWindow>();
    // With delete-on-close off, closing the window cannot delete an object that m_window still
    // owns.
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    m_window->show();
    return m_window.get();
}

void TestMeridianWindow::layoutAndEmptyStart()
{
    HintRecorder hints;
    MeridianWindow *w = open(QStringLiteral("69"));
    // A readable JN produces no hint.
    QVERIFY(hints.messages.isEmpty());
    QCOMPARE(w->objectName(), QStringLiteral("MeridianWindow"));
    QCOMPARE(w->windowTitle(), QStringLiteral("经脉（穴位）计算"));
    QCOMPARE(w->size(), QSize(577, 335));
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(w->maxMeridian(), std::optional<int>(69));

    // 30 fields = 7 rows × 4 arrays (Text1..Text4) plus the two totals, Text5 and Text6.
    QCOMPARE(w->findChildren<QLineEdit *>().size(), 30);
    for (QLineEdit *f : w->findChildren<QLineEdit *>())
        QVERIFY2(f->text().isEmpty(), qPrintable(f->objectName()));
    for (int row = 0; row < 7; ++row) {
        for (const char *array : {"Text1", "Text2", "Text3", "Text4"})
            QVERIFY2(field(array, row), qPrintable(arrayName(QString::fromLatin1(array), row)));
        // Rows are 32 px apart, so row 3 starts at y = 24 + 96 = 120.
        QCOMPARE(field("Text1", row)->geometry(), QRect(96, 24 + 32 * row, 41, 23));
        QCOMPARE(field("Text4", row)->geometry(), QRect(464, 24 + 32 * row, 89, 23));
    }
    QCOMPARE(child<QPushButton>(w, "Command3")->text(), QStringLiteral("关闭"));
    QVERIFY(child<QWidget>(w, "picLOAD")->isHidden());
}

void TestMeridianWindow::typedLevelsKeptInRange_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // J = 60: from-levels 0..59, to-levels 1..60 or empty
    QTest::newRow("from 75 becomes 59") << "Text1_3" << "75" << "59";
    QTest::newRow("from 60 becomes 59") << "Text1_0" << "60" << "59";
    QTest::newRow("from 59 stays") << "Text1_6" << "59" << "59";
    QTest::newRow("from 0 stays") << "Text1_1" << "0" << "0";
    QTest::newRow("to 75 becomes 60") << "Text2_3" << "75" << "60";
    QTest::newRow("to 60 stays") << "Text2_0" << "60" << "60";
    QTest::newRow("to 0 empties the field") << "Text2_2" << "0" << "";
    // Keys arrive one at a time: "0" empties the field, then "5" leaves "5".
    QTest::newRow("to 05 keeps the 5") << "Text2_2" << "05" << "5";
    QTest::newRow("to 1 stays") << "Text2_6" << "1" << "1";
    // digits only
    QTest::newRow("letters and signs are not typed") << "Text1_4" << "-a.1 b" << "1";
    QTest::newRow("to-level letters") << "Text2_5" << "x2y" << "2";
}

void TestMeridianWindow::typedLevelsKeptInRange()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    open(QStringLiteral("60"));
    // keyClicks sends one key per character, so range keeping runs after each one.
    QTest::keyClicks(field(name), typed);
    QCOMPARE(field(name)->text(), shown);
}

void TestMeridianWindow::programWritesKeptInRange_data()
{
    QTest::addColumn<QString>("jn");
    QTest::addColumn<QStringList>("from");
    QTest::addColumn<QStringList>("to");
    QTest::addColumn<QStringList>("keptFrom");
    QTest::addColumn<QStringList>("keptTo");

    // Traced for J = 60: from "1e9" reads as 1e9 and "99999" as 99999, and both drop to 59; "-1"
    // rises to 0. For to-levels, "0", "abc" and "00" are emptied and "61" drops to 60.
    QTest::newRow("every row out of range") << "60" << QStringList{"75", "-1", "60", "99999", "5", "59", "1e9"}
                                            << QStringList{"0", "75", "61", "abc", "00", "60", "1"}
                                            << QStringList{"59", "0", "59", "59", "5", "59", "59"}
                                            << QStringList{"", "60", "60", "", "", "60", "1"};
    // With J = 1 the only from-level is 0 and the only to-level is 1.
    QTest::newRow("J 1 leaves one level") << "1" << QStringList(7, "3") << QStringList(7, "3") << QStringList(7, "0")
                                          << QStringList(7, "1");
}

// Pasted or written texts run the same range keeping as typing; the scans
// end and leave every row in range.
void TestMeridianWindow::programWritesKeptInRange()
{
    QFETCH(QString, jn);
    QFETCH(QStringList, from);
    QFETCH(QStringList, to);
    QFETCH(QStringList, keptFrom);
    QFETCH(QStringList, keptTo);

    open(jn);
    // Each setText goes through the same range keeping as typing, row after row.
    for (int row = 0; row < 7; ++row) {
        field("Text1", row)->setText(from[row]);
        field("Text2", row)->setText(to[row]);
    }
    for (int row = 0; row < 7; ++row) {
        QCOMPARE(field("Text1", row)->text(), keptFrom[row]);
        QCOMPARE(field("Text2", row)->text(), keptTo[row]);
    }
}

void TestMeridianWindow::compute_data()
{
    QTest::addColumn<QString>("jn");
    QTest::addColumn<QStringList>("from");
    QTest::addColumn<QStringList>("to");
    QTest::addColumn<QStringList>("experience");
    QTest::addColumn<QStringList>("money");
    QTest::addColumn<QString>("totalExperience");
    QTest::addColumn<QString>("totalMoney");

    // Seven empty cells: a column with no row cost.
    const QStringList none(7, QString());
    QTest::newRow("three acupoints") << "69" << QStringList{"0", "0", "2", "", "", "", ""}
                                     << QStringList{"1", "3", "5", "", "", "", ""}
                                     << QStringList{"52", "189", "401", "", "", "", ""}
                                     << QStringList{"18", "65", "137", "", "", "", ""} << "642" << "220";
    // 5 to 4 has no cost, so its cells stay empty, yet both levels were given and the totals read
    // "0".
    QTest::newRow("5 to 4 alone totals 0") << "69" << QStringList{"5", "", "", "", "", "", ""}
                                           << QStringList{"4", "", "", "", "", "", ""} << none << none << "0" << "0";
    // J = 69 lets the to-level 69 stand. Only 67 and 68 are in the table, so 374000 and 127700 are
    // both row and total.
    QTest::newRow("67 to 69 with J 69") << "69" << QStringList{"", "", "", "", "", "", "67"}
                                        << QStringList{"", "", "", "", "", "", "69"}
                                        << QStringList{"", "", "", "", "", "", "374000"}
                                        << QStringList{"", "", "", "", "", "", "127700"} << "374000" << "127700";
}

void TestMeridianWindow::compute()
{
    QFETCH(QString, jn);
    QFETCH(QStringList, from);
    QFETCH(QStringList, to);
    QFETCH(QStringList, experience);
    QFETCH(QStringList, money);
    QFETCH(QString, totalExperience);
    QFETCH(QString, totalMoney);

    open(jn);
    // Old results go before the new ones are written.
    field("Text3", 4)->setText(QStringLiteral("999"));
    field("Text5")->setText(QStringLiteral("999"));
    for (int row = 0; row < 7; ++row) {
        QTest::keyClicks(field("Text1", row), from[row]);
        QTest::keyClicks(field("Text2", row), to[row]);
    }
    // Command1 computes the rows and the totals.
    click("Command1");
    for (int row = 0; row < 7; ++row) {
        QCOMPARE(field("Text3", row)->text(), experience[row]);
        QCOMPARE(field("Text4", row)->text(), money[row]);
    }
    QCOMPARE(field("Text5")->text(), totalExperience);
    QCOMPARE(field("Text6")->text(), totalMoney);
    // picLOAD is still hidden after computing.
    QVERIFY(child<QWidget>(m_window, "picLOAD")->isHidden());
}

void TestMeridianWindow::resultRowsColouredTogether()
{
    open(QStringLiteral("69"));
    // The application palette's text colour is the standard colour that uncoloured results must
    // keep.
    const QColor standard = QApplication::palette().color(QPalette::Text);
    QTest::keyClicks(field("Text1", 0), QStringLiteral("67"));
    QTest::keyClicks(field("Text2", 0), QStringLiteral("68"));
    QTest::keyClicks(field("Text1", 1), QStringLiteral("0"));
    QTest::keyClicks(field("Text2", 1), QStringLiteral("1"));
    click("Command1");
    auto colour = [this](const QString &name) { return field(name)->palette().color(QPalette::Text); };
    // Row 0 (67 to 68) and both totals get the highlight colour, while row 1's 52 keeps the
    // standard colour.
    QCOMPARE(colour("Text3_0"), QColor(0, 190, 255)); // 374000
    QCOMPARE(colour("Text4_0"), QColor(0, 190, 255)); // 127700
    QCOMPARE(colour("Text3_1"), standard);            // 52
    QCOMPARE(colour("Text5"), QColor(0, 190, 255));
    QCOMPARE(colour("Text6"), QColor(0, 190, 255));

    // A write to one element recolours its whole array.
    field("Text3", 0)->setText(QStringLiteral("12"));
    QCOMPARE(colour("Text3_0"), standard);
    // Typing into a result field changes nothing.
    QTest::keyClicks(field("Text3", 2), QStringLiteral("123"));
    QCOMPARE(field("Text3", 2)->text(), QString());
}

void TestMeridianWindow::clearEmptiesAllFields()
{
    open(QStringLiteral("69"));
    for (int row = 0; row < 7; ++row) {
        // Rows run from 0..6 up to 10..16, all within J = 69, so computing fills every row and the
        // totals.
        QTest::keyClicks(field("Text1", row), QString::number(row));
        QTest::keyClicks(field("Text2", row), QString::number(row + 10));
    }
    click("Command1");
    QVERIFY(!field("Text5")->text().isEmpty());
    // Command2 empties all 30 fields, inputs and results alike.
    click("Command2");
    const auto fields = m_window->findChildren<QLineEdit *>();
    QCOMPARE(fields.size(), 30);
    for (QLineEdit *f : fields)
        QVERIFY2(f->text().isEmpty(), qPrintable(f->objectName()));
}

void TestMeridianWindow::unreadableSettingsLeaveWindowUsable()
{
    HintRecorder hints;
    // "abc" cannot be read as J: exactly one hint appears, it names JN, and maxMeridian stays
    // empty.
    MeridianWindow *w = open(QStringLiteral("abc"));
    QCOMPARE(hints.messages.size(), 1);
    QVERIFY(hints.messages[0].startsWith(QStringLiteral("无法读取游戏数据库的设置行")));
    QVERIFY(hints.messages[0].contains(QStringLiteral("JN")));
    QVERIFY(!w->maxMeridian());

    // Without J only the lower bounds hold; the tables still count.
    QTest::keyClicks(field("Text2", 0), QStringLiteral("75"));
    QCOMPARE(field("Text2", 0)->text(), QStringLiteral("75"));
    QTest::keyClicks(field("Text2", 1), QStringLiteral("0"));
    QCOMPARE(field("Text2", 1)->text(), QString());
    // 67 to 75 reaches past the table, which adds nothing beyond 67 and 68: 374000.
    QTest::keyClicks(field("Text1", 0), QStringLiteral("67"));
    click("Command1");
    QCOMPARE(field("Text3", 0)->text(), QStringLiteral("374000"));
}

QTEST_MAIN(TestMeridianWindow)
#include "TestMeridianWindow.moc"
