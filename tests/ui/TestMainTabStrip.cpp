/*
 * Starts the real main window through WindowController on a fresh TempDatabase and checks its tab
 * strip pixel by pixel. Probes cover the XP.png tab image, the frame surface the tab painter
 * composes from it, and the widget's own rendering of that frame. Each test must call startMain
 * first. cleanup then destroys the controller, so every test gets a new window, while the settings
 * file chosen once in initTestCase is shared by all of them. Presses, focus changes and key clicks
 * are judged by currentIndex, the pickers a page's set-up fills, the focus box in the frame and
 * the accessibility tree.
 */
#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/WindowController.h"
#include "base/Settings.h"
#include "ui/CSSTab.h"
#include "ui/MemDC.h"
#include "ui/TabControl.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace ui;
using testsupport::TempDatabase;
using testsupport::child;

namespace {

// Key colour of the tab image: pixels of exactly this colour are left see-through, so the strip's
// background shows there instead.
constexpr Colour Magenta = rgb(255, 0, 255);
constexpr Colour CaptionText = rgb(255, 255, 255); // SSTab1's back colour in the toolbox's theme
// Shared by the image's selected frame and the composed strip, so the selected tab and the panel
// below it join without a seam.
constexpr Colour PanelFrame = rgb(145, 155, 156);
constexpr Colour PanelFill = rgb(252, 252, 254);

// What the control itself shows, without the pages on it.
Colour shown(QWidget *widget, QPoint at)
{
    QPixmap picture(widget->size());
    // A pixmap the widget's size with only DrawWindowBackground: DrawChildren is left out of the
    // flags, so the page widgets cannot cover the probed pixel.
    widget->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return fromPixel(picture.toImage().pixel(at));
}

} // namespace

// The main window's tab strip as the player sees it: the picture the painter
// composes from the tab image, and what mouse and focus do to it.
class TestMainTabStrip : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests, so every window started in this run reads and writes the same
    // settings file inside m_settingsDir.
    void initTestCase();
    void cleanup();

    // Each _data function feeds its namesake one probe per row.
    void tabImageFrames_data();
    void tabImageFrames();
    void stripPixels_data();
    void stripPixels();
    void pressSelectsAndRunsPageSetUp();
    void pressOutsideRowDoesNothing();
    void focusBoxInSelectedTab();
    void artworkFitsItsPlaces();
    void tabsSeenByQtAndAccessibility();
    void keysMoveBetweenPages_data();
    void keysMoveBetweenPages();

private:
    // Builds a new database and window; returns nullptr if start-up or exposure fails, so
    // QVERIFY(startMain()) stops the test.
    MainWindow *startMain();
    // Valid only after startMain has set m_main.
    const MemSurface *frame() const { return m_main->tabPainter()->frameSurface(); }

    QTemporaryDir m_settingsDir;
    std::unique_ptr<TempDatabase> m_db;
    std::unique_ptr<WindowController> m_controller;
    MainWindow *m_main = nullptr;
    // Counts starts; its low bit moves the mouse's starting row by one pixel between windows.
    int m_startRow = 0;
};

void TestMainTabStrip::initTestCase()
{
    base::setSettingsFile(m_settingsDir.filePath(QStringLiteral("toolbox.ini")));
}

void TestMainTabStrip::cleanup()
{
    // The window belongs to the controller, so m_main is cleared with it; the database stays until
    // the next startMain replaces it.
    m_controller.reset();
    m_main = nullptr;
}

MainWindow *TestMainTabStrip::startMain()
{
    // Replacing m_db drops the previous database only after cleanup has already destroyed the
    // controller that used it.
    m_db = std::make_unique<TempDatabase>();
    m_db->use();
    m_controller = std::make_unique<WindowController>();
    if (!m_controller->start())
        return nullptr;
    m_main = m_controller->mainWindow();
    // Pixels are read only once the window has actually been shown.
    if (!QTest::qWaitForWindowExposed(m_main))
        return nullptr;
    // The mouse starts over the status bar, off the strip.
    QTest::mouseMove(m_main, QPoint(3, m_main->height() - 3 - m_startRow++ % 2));
    return m_main;
}

void TestMainTabStrip::tabImageFrames_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<Colour>("colour");

    // The image is three 7-column frames side by side: normal at x 0..6, hover at x 7..13,
    // selected at x 14..20, each 20 rows high.
    QTest::newRow("normal: rows 0-1 see-through") << QPoint(3, 1) << Magenta;
    QTest::newRow("normal: left border") << QPoint(0, 10) << rgb(145, 167, 180);
    QTest::newRow("normal: right border") << QPoint(6, 18) << rgb(145, 167, 180);
    QTest::newRow("normal: fill near-white at the top") << QPoint(3, 3) << rgb(253, 253, 252);
    QTest::newRow("normal: bottom line in the panel's frame colour") << QPoint(3, 19) << PanelFrame;
    QTest::newRow("hover: rows 0-1 see-through") << QPoint(10, 0) << Magenta;
    QTest::newRow("hover: orange cap") << QPoint(10, 2) << rgb(238, 159, 49);
    QTest::newRow("hover: left border") << QPoint(7, 10) << rgb(157, 177, 186);
    QTest::newRow("hover: bottom line") << QPoint(13, 19) << PanelFrame;
    // The selected frame's cap begins on row 0, two rows above the hover cap, and its bottom row
    // is panel fill, so the tab opens into the panel.
    QTest::newRow("selected: outer corner of row 0 see-through") << QPoint(14, 0) << Magenta;
    QTest::newRow("selected: other outer corner") << QPoint(20, 0) << Magenta;
    QTest::newRow("selected: orange cap") << QPoint(17, 0) << rgb(238, 159, 49);
    QTest::newRow("selected: side in the panel's frame colour") << QPoint(14, 10) << PanelFrame;
    QTest::newRow("selected: panel fill") << QPoint(17, 10) << PanelFill;
    QTest::newRow("selected: no bottom line") << QPoint(17, 19) << PanelFill;
}

void TestMainTabStrip::tabImageFrames()
{
    QFETCH(QPoint, pixel);
    QFETCH(Colour, colour);

    const QImage xp(QStringLiteral(":/images/XP.png"));
    // The size is checked before any pixel, so a replaced image fails here rather than on a
    // misplaced probe.
    QCOMPARE(xp.size(), QSize(21, 20));
    QCOMPARE(fromPixel(xp.pixel(pixel)), colour);
}

void TestMainTabStrip::stripPixels_data()
{
    QTest::addColumn<QPoint>("mouse"); // where the mouse rests first; (-1, -1): off the strip
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<Colour>("colour");

    // A negative x makes stripPixels skip the mouse move and leave the pointer where startMain put
    // it, off the strip.
    const QPoint away(-1, -1);
    // Strip coordinates. Tab 0 is selected at start; row 19 is where the tab row meets the panel's
    // top line.
    QTest::newRow("background behind the tab row") << away << QPoint(400, 5) << CaptionText;
    QTest::newRow("panel top line on the last row of the tab row") << away << QPoint(400, 19) << PanelFrame;
    QTest::newRow("panel left side") << away << QPoint(0, 100) << PanelFrame;
    QTest::newRow("panel fill") << away << QPoint(1, 20) << PanelFill;
    QTest::newRow("selected tab: see-through outer corner") << away << QPoint(0, 0) << CaptionText;
    QTest::newRow("selected tab: side") << away << QPoint(0, 10) << PanelFrame;
    QTest::newRow("selected tab: opens into the panel") << away << QPoint(40, 19) << PanelFill;
    // Column 80 shows the background between tab 0 and tab 1, and tab 1's border starts at x 81.
    QTest::newRow("unselected tab: gap to its neighbour") << away << QPoint(80, 10) << CaptionText;
    QTest::newRow("unselected tab: one pixel in from its left") << away << QPoint(81, 10) << rgb(145, 167, 180);
    // Unselected tabs begin two rows lower than the selected one, matching the see-through rows 0
    // and 1 of the normal frame.
    QTest::newRow("unselected tab: two pixels lower") << away << QPoint(120, 1) << CaptionText;
    QTest::newRow("unselected tab: top line") << away << QPoint(120, 2) << rgb(145, 167, 180);
    QTest::newRow("unselected tab: bottom line") << away << QPoint(120, 19) << PanelFrame;
    // With the mouse resting on tab 1, its cap and border switch to the hover colours, while x
    // 200, beyond tab 1, keeps the plain border.
    QTest::newRow("hovered tab: orange cap") << QPoint(120, 10) << QPoint(120, 2) << rgb(238, 159, 49);
    QTest::newRow("hovered tab: border") << QPoint(120, 10) << QPoint(81, 10) << rgb(157, 177, 186);
    QTest::newRow("hover leaves the neighbour plain") << QPoint(120, 10) << QPoint(200, 2) << rgb(145, 167, 180);
}

void TestMainTabStrip::stripPixels()
{
    QFETCH(QPoint, mouse);
    QFETCH(QPoint, pixel);
    QFETCH(Colour, colour);

    QVERIFY(startMain());
    TabControl *strip = m_main->tabStrip();
    // Only rows with a real point move the mouse onto the strip.
    if (mouse.x() >= 0)
        QTest::mouseMove(strip, mouse);
    // First the composed frame, then the rendered widget: a fault in either the composition or its
    // painting fails the row.
    QCOMPARE(fromPixel(frame()->pixels.pixel(pixel)), colour);
    // What the frame holds is what the control shows.
    QCOMPARE(shown(strip, pixel), colour);
}

void TestMainTabStrip::pressSelectsAndRunsPageSetUp()
{
    QVERIFY(startMain());
    TabControl *strip = m_main->tabStrip();
    auto *combo6 = child<QComboBox>(m_main, QStringLiteral("Combo6"));
    // Before the press no set-up for that page has run, so the picker is still empty.
    QCOMPARE(combo6->count(), 0);

    // (90, 5) lies in tab 1 and inside the tab row.
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(90, 5));
    QCOMPARE(strip->currentIndex(), 1);
    // The 技能 page set-up filled its pickers.
    QCOMPARE(combo6->count(), 69);
    // The selected look moved to tab 1: its outer corner is see-through now.
    QCOMPARE(fromPixel(frame()->pixels.pixel(80, 0)), CaptionText);
    // Column 80, the gap before the press, now carries the selected tab's side.
    QCOMPARE(fromPixel(frame()->pixels.pixel(80, 10)), PanelFrame);
}

void TestMainTabStrip::pressOutsideRowDoesNothing()
{
    QVERIFY(startMain());
    TabControl *strip = m_main->tabStrip();
    // y 21 is below the tab row, and the right button is used on a tab itself; neither changes the
    // selection nor runs a set-up.
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(90, 21));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(90, 21));
    QTest::mousePress(strip, Qt::RightButton, {}, QPoint(90, 5));
    QTest::mouseRelease(strip, Qt::RightButton, {}, QPoint(90, 5));
    QCOMPARE(strip->currentIndex(), 0);
    QCOMPARE(child<QComboBox>(m_main, QStringLiteral("Combo6"))->count(), 0);
}

void TestMainTabStrip::focusBoxInSelectedTab()
{
    QVERIFY(startMain());
    TabControl *strip = m_main->tabStrip();
    auto *combo1 = child<QComboBox>(m_main, QStringLiteral("Combo1"));
    // Focus events reach widgets only in the active window, so the window is activated before any
    // focus is set.
    QApplication::setActiveWindow(m_main);
    QVERIFY(QTest::qWaitForWindowActive(m_main));
    combo1->setFocus(Qt::TabFocusReason);
    // Focus changes arrive through events, so the painter's Focus() flag is polled until it
    // follows.
    QTRY_VERIFY(!m_main->tabPainter()->Focus());
    // The box runs along (3, 3) .. (76, 18) of the selected tab; every other
    // pixel of it is inverted.
    const QPoint dot(3, 3), gap(4, 3), corner(76, 18);
    QCOMPARE(fromPixel(frame()->pixels.pixel(dot)), PanelFill);

    strip->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(m_main->tabPainter()->Focus());
    // Dots invert the fill: PanelFill (252, 252, 254) becomes (255 − 252, 255 − 252, 255 − 254) =
    // (3, 3, 1). The dot at (3, 3) and the corner at (76, 18) have an even x + y, while the gap at
    // (4, 3) has an odd one.
    QCOMPARE(fromPixel(frame()->pixels.pixel(dot)), rgb(3, 3, 1));
    QCOMPARE(fromPixel(frame()->pixels.pixel(gap)), PanelFill);
    QCOMPARE(fromPixel(frame()->pixels.pixel(corner)), rgb(3, 3, 1));

    // Moving focus away again repaints the frame without the box.
    combo1->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!m_main->tabPainter()->Focus());
    QCOMPARE(fromPixel(frame()->pixels.pixel(dot)), PanelFill);
}

void TestMainTabStrip::artworkFitsItsPlaces()
{
    QVERIFY(startMain());
    for (const char *name : {"Image1", "Image2"}) {
        FIND_CHILD(label, QLabel, m_main, QString::fromLatin1(name));
        // Each artwork's pixmap is exactly the label's size, so nothing is scaled when it is
        // shown.
        QCOMPARE(label->pixmap().size(), label->size());
    }
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    // actualSize never exceeds the size asked for, so equal sizes show the icon has images at both
    // 16 and 256 pixels rather than one scaled down.
    QCOMPARE(icon.actualSize(QSize(16, 16)), QSize(16, 16));
    QCOMPARE(icon.actualSize(QSize(256, 256)), QSize(256, 256));
}

void TestMainTabStrip::tabsSeenByQtAndAccessibility()
{
    QVERIFY(startMain());
    const QStringList captions{"人物", "技能", "综合查询", "任务攻略", "人物模拟"};
    // Whatever paints the strip, the pages are held in a plain QTabWidget whose captions Qt itself
    // reports.
    FIND_CHILD(tabs, QTabWidget, m_main, QStringLiteral("SSTab1"));
    QCOMPARE(tabs->count(), 5);
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    QCOMPARE(texts, captions);

    // A screen reader sees one page-tab list with a page tab per caption.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(tabs->tabBar());
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::PageTabList);
    QStringList spoken;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface *tab = list->child(i);
        // Children with any other role are skipped, so only the tabs are compared with the
        // captions.
        if (tab->role() == QAccessible::PageTab)
            spoken << tab->text(QAccessible::Name);
    }
    QCOMPARE(spoken, captions);
}

void TestMainTabStrip::keysMoveBetweenPages_data()
{
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<int>("page");

    // From 综合查询 (page 2), with the focus in its search box.
    QTest::newRow("Ctrl+Tab: next page") << QKeyCombination(Qt::ControlModifier, Qt::Key_Tab) << 3;
    // With Shift held, Qt reports Tab as Key_Backtab, so the row sends that key.
    QTest::newRow("Ctrl+Shift+Tab: page before")
        << QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Backtab) << 1;
    QTest::newRow("Ctrl+PgDn: next page") << QKeyCombination(Qt::ControlModifier, Qt::Key_PageDown) << 3;
    QTest::newRow("Ctrl+PgUp: page before") << QKeyCombination(Qt::ControlModifier, Qt::Key_PageUp) << 1;
}

void TestMainTabStrip::keysMoveBetweenPages()
{
    QFETCH(QKeyCombination, keys);
    QFETCH(int, page);
    QVERIFY(startMain());
    // Start on page 2 so that both the next and the previous page exist.
    m_main->selectPage(MainWindow::QuestionTab);
    FIND_CHILD(search, QLineEdit, m_main, QStringLiteral("Text11"));
    QApplication::setActiveWindow(m_main);
    QVERIFY(QTest::qWaitForWindowActive(m_main));
    // The keys go to the line edit, so page switching must work while a child of a page holds
    // focus, not only the strip.
    search->setFocus();
    QTRY_VERIFY(search->hasFocus());
    QTest::keyClick(search, keys.key(), keys.keyboardModifiers());
    QCOMPARE(m_main->tabStrip()->currentIndex(), page);
}

QTEST_MAIN(TestMainTabStrip)
#include "TestMainTabStrip.moc"
