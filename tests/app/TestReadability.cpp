/*
 * Tests the high-contrast view and the 万/亿 readings of large figures. A settings file in a
 * temporary directory and a temporary database are set up once, and every test starts with no
 * settings file and high contrast off. Main windows come from a WindowController held in a member,
 * so cleanup can destroy them before the next test. Appearance is a shared instance that outlives
 * the windows, so high contrast is switched off again there too. The tests check the colours of
 * amount fields and bar captions against contrast and hue limits, and the tooltips that read large
 * figures.
 */
#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/WindowController.h"
#include "base/Settings.h"
#include "calc/GemWindow.h"
#include "simulator/SimulatorWindow.h"
#include "ui/Appearance.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

using testsupport::TempDatabase;
using testsupport::child;

namespace {

// The amount colour is checked through the Text role of the field's palette.
QColor textColour(const QLineEdit *field)
{
    return field->palette().color(QPalette::Text);
}

} // namespace

// Help where it is needed and colours that read: the 高对比度 view, the
// 万/亿 readings of large amounts, and what the amount colours mean.
class TestReadability : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void highContrastItemRemembered();
    void amountColours_data();
    void amountColours();
    void barTexts();
    void amountTooltips_data();
    void amountTooltips();
    void gemWindowReadsTenThousands();
    void simulatorReadings();

private:
    MainWindow *startMain();
    QAction *highContrastItem() const
    {
        return child<QAction>(m_controller->mainWindow(), QStringLiteral("M高对比度"));
    }

    // Lives as long as the test object, so the settings path set in initTestCase stays valid for
    // every test.
    QTemporaryDir m_settingsDir;
    std::unique_ptr<TempDatabase> m_db;
    // Owns the main window; it is reset in cleanup, and also mid-test to start a fresh window.
    std::unique_ptr<WindowController> m_controller;
};

void TestReadability::initTestCase()
{
    // Set before any window starts, so every settings read and write goes to the temporary file.
    base::setSettingsFile(m_settingsDir.filePath(QStringLiteral("toolbox.ini")));
    m_db = std::make_unique<TempDatabase>();
    m_db->use();
}

void TestReadability::init()
{
    // Removing the file makes each test start from defaults, which the "off by default" check in
    // highContrastItemRemembered relies on.
    QFile::remove(base::settingsFile());
    ui::Appearance::instance()->setHighContrast(false);
}

void TestReadability::cleanup()
{
    m_controller.reset();
    // The appearance setting is global, so a test that left it on would change the colours the
    // next test expects.
    ui::Appearance::instance()->setHighContrast(false);
}

MainWindow *TestReadability::startMain()
{
    m_controller = std::make_unique<WindowController>();
    // Returns null when start fails, so callers verify the result before touching the window.
    return m_controller->start() ? m_controller->mainWindow() : nullptr;
}

void TestReadability::highContrastItemRemembered()
{
    QVERIFY(startMain());
    QAction *item = highContrastItem();
    QVERIFY2(item, "M高对比度");
    auto *menu = child<QMenu>(m_controller->mainWindow(), QStringLiteral("M视图"));
    QVERIFY2(menu && menu->actions().contains(item), "高对比度 is in the 视图 menu");
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked()); // off by default

    // Triggering the checkable action both turns the view on and writes view/highContrast to the
    // settings file as the text "true".
    item->trigger();
    QVERIFY(ui::highContrast());
    QCOMPARE(QSettings(base::settingsFile(), QSettings::IniFormat).value("view/highContrast").toString(),
             QStringLiteral("true"));

    // A fresh main window (after a hand-over, or the next start) starts with it.
    m_controller.reset();
    // Turned off by hand, so the next checks prove that the fresh window takes the setting from
    // the file and not from global state left behind.
    ui::Appearance::instance()->setHighContrast(false);
    QVERIFY(startMain());
    QVERIFY(highContrastItem()->isChecked());
    QVERIFY(ui::highContrast());

    highContrastItem()->trigger();
    QVERIFY(!ui::highContrast());
    QCOMPARE(QSettings(base::settingsFile(), QSettings::IniFormat).value("view/highContrast").toString(),
             QStringLiteral("false"));
}

void TestReadability::amountColours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("laidOut");

    // Each extra digit moves the figure into the next colour band: 5 digits green, 6 sky blue, 7
    // purple, 8 orange. The tooltips below give green as over 9,999 and orange as over 9,999,999.
    QTest::newRow("green") << "12345" << QColor(50, 220, 100);
    QTest::newRow("sky blue") << "123456" << QColor(0, 190, 255);
    QTest::newRow("purple") << "1234567" << QColor(167, 8, 177);
    QTest::newRow("orange") << "12345678" << QColor(240, 135, 35);
}

void TestReadability::amountColours()
{
    QFETCH(QString, text);
    QFETCH(QColor, laidOut);

    MainWindow *main = startMain();
    QVERIFY(main);
    auto *field = child<QLineEdit>(main, QStringLiteral("Text1"));
    field->setText(text);
    QCOMPARE(textColour(field), laidOut); // the default look as laid out

    highContrastItem()->trigger();
    const QColor dark = textColour(field);
    const QColor background = field->palette().color(QPalette::Base);
    // The high-contrast shade must reach at least 4.5 : 1 against the field's background, and must
    // stay within 3 of the laid-out colour's hue, so the colour keeps its meaning.
    QVERIFY2(
        testsupport::contrastRatio(dark, background) >= 4.5,
        qPrintable(
            QStringLiteral("%1 on %2: %3 : 1").arg(dark.name(), background.name()).arg(testsupport::contrastRatio(dark, background))));
    QVERIFY2(testsupport::hueTurn(dark, laidOut) <= 3.0,
             qPrintable(dark.name() + QStringLiteral(" is not the hue of ") + laidOut.name()));
    // A field written while the view is on takes the dark shade too.
    field->clear();
    // Clearing and retyping makes the colour be chosen afresh while the view is on, not just
    // recoloured when the view is switched.
    field->setText(text);
    QCOMPARE(textColour(field), dark);

    highContrastItem()->trigger();
    // Switching the view off restores exactly the laid-out colour.
    QCOMPARE(textColour(field), laidOut);
}

void TestReadability::barTexts()
{
    auto *window = new SimulatorWindow;
    // Cleared so that only the unique_ptr deletes the window, and a close cannot delete it first.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<SimulatorWindow> owner(window);
    window->show();
    // The window is on screen before any palette is read.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const struct
    {
        const char *caption;
        const char *bar;
    } bars[] = {{"Label1", "Shape1"}, {"Label2", "Shape2"}};

    auto captionColour = [&](const char *name) {
        auto *label = child<QLabel>(window, QString::fromLatin1(name));
        // Polishing applies the style before the palette is read, so the colour is the one that
        // would be drawn.
        label->ensurePolished();
        return label->palette().color(label->foregroundRole());
    };
    for (const auto &b : bars) {
        // Laid out: the highlight-text colour, white, on the bar.
        QCOMPARE(captionColour(b.caption), window->palette().color(QPalette::HighlightedText));
    }
    ui::Appearance::instance()->setHighContrast(true);
    for (const auto &b : bars) {
        // Each caption is measured against the Window colour of its own bar frame.
        const QColor bar = child<QFrame>(window, QString::fromLatin1(b.bar))->palette().color(QPalette::Window);
        const QColor text = captionColour(b.caption);
        QVERIFY2(testsupport::contrastRatio(text, bar) >= 4.5,
                 qPrintable(QStringLiteral("%1 on %2: %3 : 1").arg(text.name(), bar.name()).arg(testsupport::contrastRatio(text, bar))));
        // A hue turn of at most 3 means the caption becomes a shade of its bar's colour rather
        // than staying white.
        QVERIFY2(testsupport::hueTurn(text, bar) <= 3.0,
                 qPrintable(text.name() + QStringLiteral(" is not the hue of ") + bar.name()));
    }
    ui::Appearance::instance()->setHighContrast(false);
    for (const auto &b : bars)
        QCOMPARE(captionColour(b.caption), window->palette().color(QPalette::HighlightedText));
}

void TestReadability::amountTooltips_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");

    // The main window's amount fields: the reading and the colour's meaning.
    QTest::newRow("Text1, the players' figure") << "Text1"
                                                << "99755244999"
                                                << "997.6亿\n橙色：超过 9,999,999（千万以上）";
    QTest::newRow("Text7, 1.64万亿") << "Text7"
                                     << "1640000000000"
                                     << "1.64万亿\n橙色：超过 9,999,999（千万以上）";
    // 12345 is 1.2345万, rounded to four significant digits as 1.235万.
    QTest::newRow("Text10, green") << "Text10"
                                   << "12345"
                                   << "1.235万\n绿色：超过 9,999（上万）";
    // Below 10,000 there is neither a reading nor a colour meaning, so the tooltip is empty.
    QTest::newRow("Text12, below 10,000: nothing") << "Text12"
                                                   << "9999"
                                                   << "";
    // A field without colours: the reading only.
    QTest::newRow("Text5 (还需经验)") << "Text5"
                                      << "30000000"
                                      << "3000万";
    QTest::newRow("Text13 (消耗帮贡)") << "Text13"
                                       << "50000"
                                       << "5万";
}

void TestReadability::amountTooltips()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, tip);

    MainWindow *main = startMain();
    QVERIFY(main);
    FIND_CHILD(edit, QLineEdit, main, field);
    edit->setText(text);
    // The reading and the colour's meaning are joined by a newline; fields without colours show
    // the reading alone.
    QCOMPARE(edit->toolTip(), tip);
    // The figure in the field stays exact.
    QCOMPARE(edit->text(), text);
}

void TestReadability::gemWindowReadsTenThousands()
{
    GemWindow window;
    // The window lives on the stack, so it must not delete itself when closed.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    // Level 15 from level-1 gems at 1万 each: 16384 颗 and 16384万.
    child<QLineEdit>(&window, QStringLiteral("Text1"))->setText(QStringLiteral("15"));
    child<QLineEdit>(&window, QStringLiteral("Text2"))->setText(QStringLiteral("1"));
    QTest::mouseClick(child<QPushButton>(&window, QStringLiteral("Command1")), Qt::LeftButton);
    auto *gems = child<QLineEdit>(&window, QStringLiteral("Text3"));
    auto *total = child<QLineEdit>(&window, QStringLiteral("Text6"));
    // 16384 is 2 to the 14th, one doubling for each level from 1 up to 15.
    QCOMPARE(gems->text(), QStringLiteral("16384 颗"));
    QCOMPARE(total->text(), QStringLiteral("16384万"));
    // 16384 read to four significant digits is 1.638万.
    QCOMPARE(gems->toolTip(), QStringLiteral("1.638万"));
    // The total is counted in 万 already: 16384万 is 1.6384亿.
    QCOMPARE(total->toolTip(), QStringLiteral("1.638亿"));
}

void TestReadability::simulatorReadings()
{
    // A maximum level high enough for figures of 10,000 and more.
    TempDatabase highLevels(QStringLiteral("5000"));
    // Makes the high-level database current; the shared one is put back at the end.
    highLevels.use();
    auto *window = new SimulatorWindow;
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<SimulatorWindow> owner(window);
    window->show();
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("Command5")), Qt::LeftButton); // 丐帮
    auto *level = child<QComboBox>(window, QStringLiteral("Combo1"));
    // Level 4010: 体质 30 + 4000, 生命 (4030 − 11) × 10 + 300 = 40490; potential 4000 × 5.
    level->setEditText(QStringLiteral("4010"));
    auto *life = child<QLabel>(window, QStringLiteral("Label1"));
    QCOMPARE(life->text(), QStringLiteral("生命  40490/40490"));
    // 40490 read to four significant digits is 4.049万.
    QCOMPARE(life->toolTip(), QStringLiteral("4.049万"));
    auto *potential = child<QLineEdit>(window, QStringLiteral("Text4"));
    QCOMPARE(potential->text(), QStringLiteral("20000"));
    // 20000 is exactly 2万, so trailing zeros are dropped.
    QCOMPARE(potential->toolTip(), QStringLiteral("2万"));

    // Level −1000: 内力 20 − 1010, 真气 (−990 − 11) × 6 + 216 = −5790: nothing to read.
    level->setEditText(QStringLiteral("-1000"));
    auto *energy = child<QLabel>(window, QStringLiteral("Label2"));
    QCOMPARE(energy->text(), QStringLiteral("真气  -5790/-5790"));
    // Negative figures get no reading at all.
    QCOMPARE(energy->toolTip(), QString());
    // Puts the shared database back, so the next test does not start on the 5000-level one.
    m_db->use();
}

QTEST_MAIN(TestReadability)
#include "TestReadability.moc"
