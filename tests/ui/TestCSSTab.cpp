/*
 * Drives a CSSTab painter attached to a four-tab TabControl and checks what it paints and how it
 * follows the mouse, focus, keys and selection. The checks work through the DrawBackGround and
 * DrawTab signals it emits, answered here by answerEvents. init builds a fresh window with 80 × 20
 * tabs and attaches the painter before the window is shown, and cleanup releases the painter
 * before the window. A spy on DrawTab counts redraws, where one redraw emits once per tab, and a
 * grab of the control shows which colour ended up at a pixel. Attach, Detach and destruction are
 * checked by their return values and by the control taking back its own painting and mouse
 * handling.
 */
#include "ui/CSSTab.h"
#include "ui/MemDC.h"
#include "ui/TabControl.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace ui;

namespace {

// Three distinct fills, so a single pixel read back from a grab tells whether background, a plain
// tab or the hovered tab was painted there.
constexpr Colour Background = rgb(0, 200, 0);
constexpr Colour PlainTab = rgb(128, 128, 128);
constexpr Colour HoverTab = rgb(0, 0, 255);

// The simplest owner: a green background and flat tabs, blue under the mouse.
void answerEvents(CSSTab &painter)
{
    // The background covers the whole Width × Height surface, so any pixel outside the tab row
    // reads as Background while the painter is attached.
    QObject::connect(&painter, &CSSTab::DrawBackGround, [](MemSurface *hDC, int Width, int Height) {
        FillAlpha(hDC, 0, 0, Width, Height, Background, 255);
    });
    // The unnamed second argument is the tab index; a nonzero State paints HoverTab, and
    // drawTabArguments shows that State 1 goes to the hovered tab.
    QObject::connect(&painter, &CSSTab::DrawTab,
                     [](MemSurface *hDC, int, int State, int Left, int Top, int Width, int Height) {
                         FillAlpha(hDC, Left, Top, Width, Height, State ? HoverTab : PlainTab, 255);
                     });
}

// Renders the widget into an image and converts one pixel with fromPixel, so painted results
// compare directly with the Colour constants above.
Colour shown(QWidget *widget, QPoint at)
{
    return fromPixel(widget->grab().toImage().pixel(at));
}

} // namespace

// Each private slot is one test; QtTest calls init before and cleanup after every slot, so no test
// sees hover, focus or selection left by another.
class TestCSSTab : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void halvesSignExtend_data();
    void halvesSignExtend();
    void hoverFollowsMouse_data();
    void hoverFollowsMouse();
    void drawTabArguments();
    void pressSelects_data();
    void pressSelects();
    void leavingClearsHover();
    void movingOntoPageClearsHover();
    void focusRedraws();
    void tabSizeNeverBelowThree_data();
    void tabSizeNeverBelowThree();
    void attachOnlyOnce();
    void paintsOwnersPictureUntilDetached();
    void backgroundOncePerSize();
    void tabAddedLaterIsDrawn();
    void keyboardStaysControlsOwn();
    void goingAwayDetaches();

private:
    // A window holding the tab control (four tabs of 80 × 20) and free space
    // beside it for the mouse to leave to.
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window through Qt parenting, so it is a plain pointer here and goes away with the
    // window.
    TabControl *m_tab = nullptr;
    std::unique_ptr<CSSTab> m_painter;
};

// Tabs are added and both sizes set before Attach, so the attached painter starts with four 80 ×
// 20 tabs side by side from x = 0 to x = 319.
void TestCSSTab::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(500, 300);
    m_tab = new TabControl(m_window.get());
    m_tab->setGeometry(0, 0, 400, 200);
    for (const char *caption : {"人物", "技能", "综合查询", "任务攻略"})
        m_tab->addTab(nullptr, QString::fromUtf8(caption));
    m_painter = std::make_unique<CSSTab>();
    answerEvents(*m_painter);
    m_painter->setTabWidth(80);
    m_painter->setTabHeight(20);
    // Attach returns false when it refuses (see attachOnlyOnce), so a failed attach stops the test
    // here instead of surfacing as odd counts later.
    QVERIFY(m_painter->Attach(m_tab));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Start with the mouse off the control; a move to where the mouse already is would be no move.
    QTest::mouseMove(m_window.get(), QPoint(499, 299));
}

void TestCSSTab::cleanup()
{
    // The painter goes first so that it detaches from a control that still exists; the reverse
    // case, a control dying while attached, is covered in goingAwayDetaches.
    m_painter.reset();
    m_window.reset();
}

// Worked row: 0x00140050 splits into low 0x0050 = 80 and high 0x0014 = 20. A half whose top bit is
// set, such as 0x8000, must read as -32768, not 32768, and each half is sign-extended on its own.
void TestCSSTab::halvesSignExtend_data()
{
    QTest::addColumn<quint32>("dword");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");

    QTest::newRow("small positive halves") << quint32(0x00140050) << 80 << 20;
    QTest::newRow("all bits set give -1") << quint32(0xFFFFFFFF) << -1 << -1;
    QTest::newRow("top bit of a half is the sign") << quint32(0x80007FFF) << 32767 << -32768;
    QTest::newRow("halves are independent") << quint32(0x7FFF8000) << -32768 << 32767;
}

void TestCSSTab::halvesSignExtend()
{
    QFETCH(quint32, dword);
    QFETCH(int, low);
    QFETCH(int, high);
    QCOMPARE(CSSTab::LOWORD(dword), low);
    QCOMPARE(CSSTab::HIWORD(dword), high);
}

// With 80-wide tabs, x / 80 picks the tab: x = 250 gives tab 3, x = 319 is tab 3's last pixel and
// x = 330 lies past all four. The row takes y from 0 through 20 inclusive, so y = 21 and y = 25
// are off it. redraws counts changes of hover, and moves that keep the same hover index add none.
void TestCSSTab::hoverFollowsMouse_data()
{
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<int>("hover");
    QTest::addColumn<int>("redraws");

    QTest::newRow("(250, 10) hovers tab 3") << QList<QPoint>{{250, 10}} << 3 << 1;
    QTest::newRow("left edge of tab 0") << QList<QPoint>{{0, 5}} << 0 << 1;
    QTest::newRow("last pixel of tab 3") << QList<QPoint>{{319, 19}} << 3 << 1;
    QTest::newRow("(100, 20): a y equal to the tab height is still the row") << QList<QPoint>{{100, 20}} << 1 << 1;
    QTest::newRow("(330, 10) past the last tab clears") << QList<QPoint>{{250, 10}, {330, 10}} << -1 << 2;
    QTest::newRow("(100, 25) below the row clears") << QList<QPoint>{{100, 10}, {100, 25}} << -1 << 2;
    QTest::newRow("(100, 21) below the row, nothing hovered before") << QList<QPoint>{{100, 21}} << -1 << 0;
    QTest::newRow("past the last tab, nothing hovered before") << QList<QPoint>{{330, 10}} << -1 << 0;
    QTest::newRow("moving within one tab draws once") << QList<QPoint>{{85, 2}, {120, 10}, {159, 20}} << 1 << 1;
    QTest::newRow("tab 0 to tab 1 draws once more") << QList<QPoint>{{10, 10}, {90, 10}} << 1 << 2;
    QTest::newRow("back onto the same tab after leaving the row")
        << QList<QPoint>{{10, 10}, {10, 50}, {10, 10}} << 0 << 3;
}

void TestCSSTab::hoverFollowsMouse()
{
    QFETCH(QList<QPoint>, moves);
    QFETCH(int, hover);
    QFETCH(int, redraws);

    QSignalSpy drawn(m_painter.get(), &CSSTab::DrawTab);
    for (const QPoint &p : moves)
        QTest::mouseMove(m_tab, p);
    QCOMPARE(m_painter->hoverIndex(), hover);
    // Every hover change redraws all tabs, so DrawTab fires redraws × 4 times; for example, 250
    // then 330 changes hover twice, which gives 8.
    QCOMPARE(drawn.count(), redraws * m_tab->count());
}

void TestCSSTab::drawTabArguments()
{
    QSignalSpy drawn(m_painter.get(), &CSSTab::DrawTab);
    // Hovering tab 3 gives one redraw: four emissions in index order, Left = index × 80, and State
    // 1 only for index 3.
    QTest::mouseMove(m_tab, QPoint(250, 10));
    QCOMPARE(drawn.count(), 4);
    for (int i = 0; i < 4; ++i) {
        const QList<QVariant> args = drawn.at(i);
        // Every tab is drawn onto the painter's own frame surface, the same pointer the owner's
        // slot receives.
        QCOMPARE(args.at(0).value<MemSurface *>(), m_painter->frameSurface());
        QCOMPARE(args.at(1).toInt(), i);                // TabIndex, in index order
        QCOMPARE(args.at(2).toInt(), i == 3 ? 1 : 0);   // State
        QCOMPARE(args.at(3).toInt(), i * 80);           // Left
        QCOMPARE(args.at(4).toInt(), 0);                // Top
        QCOMPARE(args.at(5).toInt(), 80);               // Width
        QCOMPARE(args.at(6).toInt(), 20);               // Height
    }
}

// Tab 0 is current at the start, so a row expecting 0 is one where nothing may happen. Only a left
// press inside the row (y up to 20, x below 320) is expected to select.
void TestCSSTab::pressSelects_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<int>("current");

    QTest::newRow("left press at (90, 5) selects tab 1") << Qt::LeftButton << QPoint(90, 5) << false << 1;
    QTest::newRow("left press on the row's last line") << Qt::LeftButton << QPoint(90, 20) << false << 1;
    QTest::newRow("left press on the last tab") << Qt::LeftButton << QPoint(319, 0) << false << 3;
    QTest::newRow("left press at (90, 21), below the row") << Qt::LeftButton << QPoint(90, 21) << false << 0;
    QTest::newRow("left press past the last tab") << Qt::LeftButton << QPoint(330, 5) << false << 0;
    QTest::newRow("right press on a tab") << Qt::RightButton << QPoint(90, 5) << false << 0;
    QTest::newRow("middle press on a tab") << Qt::MiddleButton << QPoint(90, 5) << false << 0;
    // On its own the control takes a double click for a press.
    QTest::newRow("double click on a tab") << Qt::LeftButton << QPoint(90, 5) << true << 0;
}

void TestCSSTab::pressSelects()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, pos);
    QFETCH(bool, doubleClick);
    QFETCH(int, current);

    QSignalSpy clicked(m_tab, &TabControl::currentChanged);
    QSignalSpy drawn(m_painter.get(), &CSSTab::DrawTab);
    // A lone MouseButtonDblClick with no press before it checks that the double-click event by
    // itself selects nothing.
    if (doubleClick) {
        QMouseEvent dbl(QEvent::MouseButtonDblClick, pos, m_tab->mapToGlobal(pos), button, button, Qt::NoModifier);
        QApplication::sendEvent(m_tab, &dbl);
    } else {
        QTest::mousePress(m_tab, button, {}, pos);
        QTest::mouseRelease(m_tab, button, {}, pos);
    }
    QCOMPARE(m_tab->currentIndex(), current);
    // currentChanged fires exactly once when the selection moves, and the new current tab is
    // redrawn at once as four DrawTab emissions.
    QCOMPARE(clicked.count(), current == 0 ? 0 : 1);
    // A new current tab is drawn at once.
    QCOMPARE(drawn.count(), current == 0 ? 0 : 4);
}

void TestCSSTab::leavingClearsHover()
{
    // Tab 3 is hovered first so that leaving has a hover to clear and the pixel can be seen to
    // change from blue to grey.
    QTest::mouseMove(m_tab, QPoint(250, 10));
    QCOMPARE(m_painter->hoverIndex(), 3);
    QCOMPARE(shown(m_tab, QPoint(250, 10)), HoverTab);

    QSignalSpy drawn(m_painter.get(), &CSSTab::DrawTab);
    // Free window space beside the control: hover drops to -1 and one redraw of four tabs paints
    // tab 3 plain again.
    QTest::mouseMove(m_window.get(), QPoint(450, 250));
    QCOMPARE(m_painter->hoverIndex(), -1);
    QCOMPARE(drawn.count(), 4);
    QCOMPARE(shown(m_tab, QPoint(250, 10)), PlainTab);
}

void TestCSSTab::movingOntoPageClearsHover()
{
    auto *page = new QWidget;
    // The page is made current so the mouse can move from the tab row straight down onto the page,
    // a child widget.
    m_tab->setCurrentIndex(m_tab->addTab(page, QStringLiteral("页")));
    QVERIFY(page->isVisible());

    QTest::mouseMove(m_tab, QPoint(100, 10));
    QCOMPARE(m_painter->hoverIndex(), 1);
    // Straight down from the tab row on to the page below it.
    QTest::mouseMove(m_tab, QPoint(100, 21));
    // y = 21 is just below the 20-pixel row, so hover clears even though the mouse is still over
    // the control's area.
    QCOMPARE(m_painter->hoverIndex(), -1);
    QTest::mouseMove(m_tab, QPoint(100, 10));
    QCOMPARE(m_painter->hoverIndex(), 1);
}

void TestCSSTab::focusRedraws()
{
    auto *edit = new QLineEdit(m_window.get());
    // The line edit sits in the free space so focus can leave the control and return. Focus() is
    // polled because focus changes arrive through the event loop.
    edit->setGeometry(410, 210, 80, 20);
    edit->show();
    edit->setFocus();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTRY_VERIFY(edit->hasFocus());
    QVERIFY(!m_painter->Focus());

    QSignalSpy drawn(m_painter.get(), &CSSTab::DrawTab);
    m_tab->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(m_painter->Focus());
    // Gaining focus redraws the four tabs once, and losing it redraws them once more, for 8
    // emissions in total.
    QCOMPARE(drawn.count(), 4);

    edit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!m_painter->Focus());
    QCOMPARE(drawn.count(), 8);
}

// Any size under 3, 0 and negatives included, is stored as 3. Each row moves the size away from
// the fixture's 80 by 20, so every setter call redraws once.
void TestCSSTab::tabSizeNeverBelowThree_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("redraws");

    QTest::newRow("0 is stored as 3") << 0 << 3 << 1;
    QTest::newRow("negative is stored as 3") << -5 << 3 << 1;
    QTest::newRow("2 is stored as 3") << 2 << 3 << 1;
    QTest::newRow("3 is kept") << 3 << 3 << 1;
    QTest::newRow("a larger size is kept") << 100 << 100 << 1;
}

void TestCSSTab::tabSizeNeverBelowThree()
{
    QFETCH(int, value);
    QFETCH(int, stored);
    QFETCH(int, redraws);

    QSignalSpy drawn(m_painter.get(), &CSSTab::DrawTab);
    m_painter->setTabWidth(value);
    QCOMPARE(m_painter->TabWidth(), stored);
    m_painter->setTabHeight(value);
    QCOMPARE(m_painter->TabHeight(), stored);
    // Width and height are set separately and each redraws four tabs, so 2 × 1 × 4 = 8.
    QCOMPARE(drawn.count(), 2 * redraws * 4);
    // The control lays its tab row out the same way.
    QCOMPARE(m_tab->tabRect(1), QRect(stored, 0, stored, stored));

    // The same value again changes nothing.
    m_painter->setTabWidth(stored);
    // Repeating the stored size leaves the count at 8, which shows a redraw only on a real change.
    m_painter->setTabHeight(stored);
    QCOMPARE(drawn.count(), 2 * redraws * 4);
}

// Attach refuses while already attached, even to the same control, and refuses nullptr. Detach
// succeeds only while attached and also drops the frame surface.
void TestCSSTab::attachOnlyOnce()
{
    TabControl other;
    QCOMPARE(m_painter->hWnd(), m_tab);
    QVERIFY(!m_painter->Attach(m_tab));
    QVERIFY(!m_painter->Attach(&other));
    QCOMPARE(m_painter->hWnd(), m_tab);

    QVERIFY(m_painter->Detach());
    QCOMPARE(m_painter->hWnd(), nullptr);
    QVERIFY(!m_painter->frameSurface());
    QVERIFY(!m_painter->Detach());
    QVERIFY(!m_painter->Attach(nullptr));
    QVERIFY(m_painter->Attach(&other));
    QCOMPARE(m_painter->hWnd(), &other);
}

void TestCSSTab::paintsOwnersPictureUntilDetached()
{
    // (350, 5) is right of the last tab, so it shows the owner's background only while the painter
    // is attached.
    QCOMPARE(shown(m_tab, QPoint(350, 5)), Background);
    QCOMPARE(shown(m_tab, QPoint(90, 5)), PlainTab);

    QVERIFY(m_painter->Detach());
    QVERIFY(shown(m_tab, QPoint(350, 5)) != Background);
    // The control's own mouse handling is back.
    QTest::mouseMove(m_tab, QPoint(90, 5));
    // Once detached, the painter no longer tracks hover, yet the control's own click at (90, 5)
    // still selects tab 1.
    QCOMPARE(m_painter->hoverIndex(), -1);
    QTest::mouseClick(m_tab, Qt::LeftButton, {}, QPoint(90, 5));
    QCOMPARE(m_tab->currentIndex(), 1);
}

void TestCSSTab::backgroundOncePerSize()
{
    // Its own control, resized but not yet shown before Attach, so every background paint is
    // counted from the start.
    TabControl tab;
    tab.addTab(nullptr, QStringLiteral("一"));
    tab.resize(300, 120);
    CSSTab painter;
    answerEvents(painter);
    QSignalSpy background(&painter, &CSSTab::DrawBackGround);

    painter.Attach(&tab);
    // Attach itself draws the background once, at the control's size of 300 × 120.
    QCOMPARE(background.count(), 1);
    QCOMPARE(background.last().at(1).toInt(), 300);
    QCOMPARE(background.last().at(2).toInt(), 120);

    // Showing replays the size set before; it is not a new size.
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    QCOMPARE(background.count(), 1);

    tab.resize(250, 90);
    // A resize reaches the painter through the event loop, so the count is polled. The frame
    // surface follows the new size.
    QTRY_COMPARE(background.count(), 2);
    QCOMPARE(background.last().at(1).toInt(), 250);
    QCOMPARE(background.last().at(2).toInt(), 90);
    QCOMPARE(painter.frameSurface()->pixels.size(), QSize(250, 90));

    // Resizing to the size the control already has must draw no new background.
    tab.resize(250, 90);
    QCoreApplication::processEvents();
    QCOMPARE(background.count(), 2);
}

void TestCSSTab::tabAddedLaterIsDrawn()
{
    QSignalSpy drawn(m_painter.get(), &CSSTab::DrawTab);
    // The fifth tab, index 4, spans x = 320 to 399. Grabbing forces one paint pass, which emits
    // DrawTab for all five tabs, the last for index 4.
    m_tab->addTab(nullptr, QStringLiteral("人物模拟"));
    m_tab->grab();
    QCOMPARE(drawn.count(), 5);
    QCOMPARE(drawn.last().at(1).toInt(), 4);

    // x = 330 was past the row before this tab was added; now it must both hover and select tab 4.
    QTest::mouseMove(m_tab, QPoint(330, 10));
    QCOMPARE(m_painter->hoverIndex(), 4);
    QTest::mouseClick(m_tab, Qt::LeftButton, {}, QPoint(330, 10));
    QCOMPARE(m_tab->currentIndex(), 4);
}

void TestCSSTab::keyboardStaysControlsOwn()
{
    QSignalSpy drawn(m_painter.get(), &CSSTab::DrawTab);
    // Arrow keys stay with the control: Right moves from tab 0 to tab 1, and the new current tab
    // costs one redraw of four emissions.
    QTest::keyClick(m_tab, Qt::Key_Right);
    QCOMPARE(m_tab->currentIndex(), 1);
    QCOMPARE(drawn.count(), 4);
}

void TestCSSTab::goingAwayDetaches()
{
    // Destroying the painter detaches it, so the control's own click handling selects tab 1.
    m_painter.reset();
    // The control paints and takes the mouse itself again.
    QTest::mouseClick(m_tab, Qt::LeftButton, {}, QPoint(90, 5));
    QCOMPARE(m_tab->currentIndex(), 1);

    // A control that goes away while attached leaves the painter detached.
    auto *doomed = new TabControl;
    CSSTab painter;
    QVERIFY(painter.Attach(doomed));
    // Deleting the control while attached leaves hWnd null, and a later Detach returns false
    // because nothing is attached.
    delete doomed;
    QCOMPARE(painter.hWnd(), nullptr);
    QVERIFY(!painter.Detach());
}

// Builds a main that creates the QApplication these widget tests need and runs each private slot
// as a test.
QTEST_MAIN(TestCSSTab)
#include "TestCSSTab.moc"
