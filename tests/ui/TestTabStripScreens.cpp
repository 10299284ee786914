/*
 * Checks that the main window's tab strip is redrawn at the new device pixel ratio when the window
 * moves from a ratio 1 screen to a ratio 2 screen. main writes a two-screen layout for Qt's
 * offscreen platform to a temporary JSON file and selects it through QT_QPA_PLATFORM before
 * QApplication is built. The test starts the window controller with a temporary settings file and
 * database. It then checks the frame surface at 554 x 361, moves the window, and checks the
 * surface again at 1108 x 722.
 */
#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/WindowController.h"
#include "base/Settings.h"
#include "ui/CSSTab.h"
#include "ui/MemDC.h"
#include "ui/TabControl.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using testsupport::TempDatabase;

// A player drags the main window from a plain screen to a sharp one (two
// device pixels per pixel, faked on the offscreen platform): the tab strip
// is drawn anew at the new screen's ratio.
class TestTabStripScreens : public QObject
{
    Q_OBJECT

private slots:
    void redrawnForTheNewScreen();
};

void TestTabStripScreens::redrawnForTheNewScreen()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QVERIFY2(screens.size() == 2 && screens[0]->devicePixelRatio() == 1 && screens[1]->devicePixelRatio() == 2,
             "needs the two faked screens, at ratios 1 and 2");
    QTemporaryDir settingsDir;
    base::setSettingsFile(settingsDir.filePath(QStringLiteral("toolbox.ini")));
    TempDatabase db;
    db.use();
    WindowController controller;
    QVERIFY(controller.start());
    MainWindow *main = controller.mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    CSSTab *painter = main->tabPainter();
    QCOMPARE(painter->frameSurface()->ratio(), 1.0);
    QCOMPARE(painter->frameSurface()->pixels.size(), QSize(554, 361));

    // The spy is attached only after the first painting, so the count of 1 below covers only the
    // redraw for the new screen.
    QSignalSpy background(painter, &CSSTab::DrawBackGround);
    main->windowHandle()->setScreen(screens[1]);
    main->move(screens[1]->geometry().topLeft() + QPoint(40, 40));
    // The ratio change reaches the widget through events after the move, so this polls instead of
    // comparing once.
    QTRY_COMPARE(main->tabStrip()->devicePixelRatio(), 2.0);
    // grab paints now at the current ratio, giving 554 x 2 = 1108 by 361 x 2 = 722 device pixels.
    main->tabStrip()->grab(); // the next painting
    QCOMPARE(painter->frameSurface()->ratio(), 2.0);
    QCOMPARE(painter->frameSurface()->pixels.size(), QSize(1108, 722));
    // The whole picture was made again, background first.
    QCOMPARE(background.count(), 1);
}

int main(int argc, char *argv[])
{
    QTemporaryDir configDir;
    const QString config = configDir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    // Exit code 2 means the screen configuration could not be written and no test has run.
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write(R"({ "screens": [
        { "name": "plain", "x": 0, "y": 0, "width": 1366, "height": 768, "dpr": 1 },
        { "name": "sharp", "x": 1366, "y": 0, "width": 2732, "height": 1536, "dpr": 2 } ] })");
    file.close();
    // This must come before QApplication, which reads the platform when it is constructed.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
    QApplication app(argc, argv);
    TestTabStripScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestTabStripScreens.moc"
