/*
 * Table-driven checks of three functions from ui/WindowFrame.h on a 683 x 384 screen.
 * scrolledClientSize gives the client size once 14-pixel scroll bars are added to content that
 * does not fit the room. placedFrameCorner centres a frame in an area but keeps its top-left
 * corner inside it. cornerInside moves a frame's corner back onto the screen. Each _data function
 * builds named rows, and its test fetches one row and compares the result.
 */
#include "ui/WindowFrame.h"

#include <QRect>
#include <QTest>

// The arithmetic of placing a window on a screen that may be too small for it.
class TestWindowFrame : public QObject
{
    Q_OBJECT

private slots:
    void scrolledClientSize_data();
    void scrolledClientSize();
    void placedFrameCorner_data();
    void placedFrameCorner();
    void cornerInside_data();
    void cornerInside();
};

void TestWindowFrame::scrolledClientSize_data()
{
    QTest::addColumn<QSize>("content");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QSize>("client");

    // Scroll bars 14 pixels wide; the room of a 683 x 384 screen less a
    // one-pixel frame on each side.
    const QSize room(681, 382);
    // Content that fits gets no scroll bar and keeps its own size.
    QTest::newRow("fits: as laid out") << QSize(300, 200) << room << QSize(300, 200);
    // Equal to the room still counts as fitting, so no bar is added.
    QTest::newRow("fits exactly") << QSize(681, 382) << room << QSize(681, 382);
    // 470 + 14 = 484 wide.
    QTest::newRow("too tall: the bar widens it") << QSize(470, 478) << room << QSize(484, 382);
    // 180 + 14 = 194 high.
    QTest::newRow("too wide: the bar adds height") << QSize(886, 180) << room << QSize(681, 194);
    // 375 + 14 = 389 > 382: the vertical bar is needed too.
    QTest::newRow("too wide, the bar makes it too tall") << QSize(886, 375) << room << QSize(681, 382);
    // 675 + 14 = 689 > 681.
    QTest::newRow("too tall, the bar makes it too wide") << QSize(675, 478) << room << QSize(681, 382);
    // When both sides overflow, both bars are needed and the client is capped at the room.
    QTest::newRow("both too large") << QSize(1000, 1000) << room << QSize(681, 382);
}

void TestWindowFrame::scrolledClientSize()
{
    QFETCH(QSize, content);
    QFETCH(QSize, room);
    QFETCH(QSize, client);
    // The 14 is the scroll bar width that the row comments add.
    QCOMPARE(ui::scrolledClientSize(content, room, 14), client);
}

void TestWindowFrame::placedFrameCorner_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("corner");

    // The too-tall row's x is (683 − 560) / 2 = 61.5 -> 62. The too-wide row's y is (384 − 182) /
    // 2 = 101.
    const QRect laptop(0, 0, 683, 384);
    // (683 − 200) / 2 = 241.5 -> 242; (384 − 100) / 2 = 142.
    QTest::newRow("fits: centred") << QSize(200, 100) << laptop << QPoint(242, 142);
    // Centred it would start at y = (384 − 409) / 2 = −12.5.
    QTest::newRow("too tall: top kept on the screen") << QSize(560, 409) << laptop << QPoint(62, 0);
    // Centred it would start at x = (683 − 888) / 2 = −102.5.
    QTest::newRow("too wide: left kept on the screen") << QSize(888, 182) << laptop << QPoint(0, 101);
    // A panel takes the top 27 pixels: 27 + (357 − 200) / 2 = 105.5 -> 106.
    QTest::newRow("free area below a panel") << QSize(300, 200) << QRect(0, 27, 683, 357) << QPoint(192, 106);
}

void TestWindowFrame::placedFrameCorner()
{
    QFETCH(QSize, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, corner);
    QCOMPARE(ui::placedFrameCorner(frame, area), corner);
}

void TestWindowFrame::cornerInside_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QPoint>("corner");

    // On a 683 x 384 screen.
    QTest::newRow("inside: stays") << QRect(10, 10, 100, 100) << QPoint(10, 10);
    // A frame starting 12 pixels above the top has y clamped to 0, while x is left alone.
    QTest::newRow("above the top: moved down") << QRect(10, -12, 100, 100) << QPoint(10, 0);
    // 300 + 100 = 400 > 384, so y becomes 384 − 100 = 284.
    QTest::newRow("below the bottom: moved up") << QRect(10, 300, 100, 100) << QPoint(10, 284);
    // 600 + 100 = 700 > 683, so x becomes 683 − 100 = 583.
    QTest::newRow("past the right: moved left") << QRect(600, 10, 100, 100) << QPoint(583, 10);
    // A 900-wide frame cannot fit in 683. The left edge goes to 0 rather than aligning the right
    // edge, which would give x = 683 − 900 = −217.
    QTest::newRow("wider than the screen: left side kept") << QRect(-50, 10, 900, 100) << QPoint(0, 10);
}

void TestWindowFrame::cornerInside()
{
    QFETCH(QRect, frame);
    QFETCH(QPoint, corner);
    // Every row uses the same screen rectangle at the origin.
    QCOMPARE(ui::cornerInside(frame, QRect(0, 0, 683, 384)), corner);
}

QTEST_MAIN(TestWindowFrame)
#include "TestWindowFrame.moc"
