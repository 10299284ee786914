#include "InkSharpness.h"
#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/WindowController.h"
#include "base/Settings.h"
#include "ui/CSSTab.h"
#include "ui/MemDC.h"
#include "ui/TabControl.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace ui;
using testsupport::TempDatabase;
using testsupport::child;

namespace {

constexpr Colour CaptionText = rgb(255, 255, 255);
constexpr Colour PanelFrame = rgb(145, 155, 156);
constexpr Colour PanelFill = rgb(252, 252, 254);

// The device pixel under the middle of a logical pixel.
QPoint devicePixel(QPoint logical, qreal ratio)
{
    return QPoint(int(std::floor((logical.x() + 0.5) * ratio)), int(std::floor((logical.y() + 0.5) * ratio)));
}

} // namespace

// The main window's tab strip on a screen of more than one device pixel per
// logical pixel (QT_SCALE_FACTOR; 2 unless the environment gives another):
// the strip is drawn at the screen's resolution, laid out in logical pixels
// as at 1x, and shown pixel for pixel.
class TestScaledTabStrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void surfacesAtScreenRatio();
    void stripShowsItsPicture();
    void layoutInLogicalPixels_data();
    void layoutInLogicalPixels();
    void captionSharpAt2x();
    void artworkWithTwiceThePixels();

private:
    const MemSurface *frame() const { return m_main->tabPainter()->frameSurface(); }
    qreal ratio() const { return m_main->tabStrip()->devicePixelRatio(); }

    QTemporaryDir m_settingsDir;
    std::unique_ptr<TempDatabase> m_db;
    std::unique_ptr<WindowController> m_controller;
    MainWindow *m_main = nullptr;
};

void TestScaledTabStrip::initTestCase()
{
    // The captions are Han characters: the machine needs a face that has them.
    REQUIRE_CJK_FACE(QStringLiteral("人物技能"));

    base::setSettingsFile(m_settingsDir.filePath(QStringLiteral("toolbox.ini")));
    m_db = std::make_unique<TempDatabase>();
    m_db->use();
    m_controller = std::make_unique<WindowController>();
    QVERIFY(m_controller->start());
    m_main = m_controller->mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    QVERIFY2(ratio() > 1.0,
             qPrintable(QStringLiteral("the strip's device pixel ratio is %1; this test needs "
                                       "QT_SCALE_FACTOR above 1")
                            .arg(ratio())));
    // The mouse rests off the strip.
    QTest::mouseMove(m_main->tabStrip(), QPoint(400, 200));
}

void TestScaledTabStrip::cleanupTestCase()
{
    m_controller.reset();
}

void TestScaledTabStrip::surfacesAtScreenRatio()
{
    const TabControl *strip = m_main->tabStrip();
    QCOMPARE(frame()->ratio(), ratio());
    // 554 x 361 logical pixels, each edge rounded to whole device pixels.
    QCOMPARE(strip->size(), QSize(554, 361));
    const QSize device(int(std::floor(554 * ratio() + 0.5)), int(std::floor(361 * ratio() + 0.5)));
    QCOMPARE(frame()->pixels.size(), device);
}

void TestScaledTabStrip::stripShowsItsPicture()
{
    // The tab row as the screen gets it: the frame surface's own pixels,
    // neither blown up nor shrunk on the way.
    TabControl *strip = m_main->tabStrip();
    const QImage shown = strip->grab(QRect(0, 0, 400, 20)).toImage();
    QCOMPARE(shown.devicePixelRatio(), ratio());
    const int rows = int(std::floor(20 * ratio() + 0.5));
    const int columns = int(std::floor(400 * ratio() + 0.5));
    QCOMPARE(shown.size(), QSize(columns, rows));
    int different = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            different += fromPixel(shown.pixel(x, y)) != fromPixel(frame()->pixels.pixel(x, y));
    QCOMPARE(different, 0);
}

void TestScaledTabStrip::layoutInLogicalPixels_data()
{
    QTest::addColumn<QPoint>("pixel"); // logical
    QTest::addColumn<Colour>("colour");

    // The 1x strip's look, at the same logical places.
    QTest::newRow("background behind the tab row") << QPoint(400, 5) << CaptionText;
    QTest::newRow("panel top line on the last row of the tab row") << QPoint(400, 19) << PanelFrame;
    QTest::newRow("panel left side") << QPoint(0, 100) << PanelFrame;
    QTest::newRow("panel fill") << QPoint(1, 20) << PanelFill;
    QTest::newRow("selected tab: see-through outer corner") << QPoint(0, 0) << CaptionText;
    QTest::newRow("selected tab: side") << QPoint(0, 10) << PanelFrame;
    QTest::newRow("selected tab: opens into the panel") << QPoint(40, 19) << PanelFill;
    QTest::newRow("unselected tab: gap to its neighbour") << QPoint(80, 10) << CaptionText;
    QTest::newRow("unselected tab: one pixel in from its left") << QPoint(81, 10) << rgb(145, 167, 180);
    QTest::newRow("unselected tab: two pixels lower") << QPoint(120, 1) << CaptionText;
    QTest::newRow("unselected tab: top line") << QPoint(120, 2) << rgb(145, 167, 180);
    QTest::newRow("unselected tab: bottom line") << QPoint(120, 19) << PanelFrame;
}

void TestScaledTabStrip::layoutInLogicalPixels()
{
    QFETCH(QPoint, pixel);
    QFETCH(Colour, colour);
    QCOMPARE(fromPixel(frame()->pixels.pixel(devicePixel(pixel, ratio()))), colour);
}

void TestScaledTabStrip::captionSharpAt2x()
{
    if (ratio() != 2.0)
        QSKIP("the 2 x 2 block reading is for a ratio of 2");
    // The selected tab's caption 人物, inside the tab's frame lines: logical
    // (4, 4) .. (75, 17), clear of the cap and the sides.
    const QRect box(8, 8, 144, 28);
    const inksharpness::Reading drawn = inksharpness::read(frame()->pixels, box, 252);
    QVERIFY2(inksharpness::sharp(drawn),
             qPrintable(QStringLiteral("caption not sharp at 2x: %1 of %2 inked blocks "
                                       "uneven, %3 of %4 ink pixels at full strength")
                            .arg(drawn.unevenBlocks)
                            .arg(drawn.inkedBlocks)
                            .arg(drawn.fullInkPixels)
                            .arg(drawn.inkPixels)));
    // What the players reported, a 1x strip blown up, would fail here.
    for (const bool smooth : {false, true})
        QVERIFY(
            !inksharpness::sharp(inksharpness::read(inksharpness::blownUpFrom1x(frame()->pixels, smooth), box, 252)));
}

void TestScaledTabStrip::artworkWithTwiceThePixels()
{
    // The banner and the scroll picture, drawn at 2x, fill their places.
    for (const char *name : {"Image1", "Image2"}) {
        FIND_CHILD(label, QLabel, m_main, QString::fromLatin1(name));
        const QPixmap picture = label->pixmap();
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        QCOMPARE(picture.size(), label->size() * 2);
    }
}

int main(int argc, char *argv[])
{
    // The scale the players reported; CTest runs other scales through the environment.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestScaledTabStrip test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestScaledTabStrip.moc"
