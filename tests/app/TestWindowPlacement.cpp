#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/WindowController.h"
#include "base/Settings.h"
#include "calc/GemWindow.h"
#include "calc/MeridianWindow.h"
#include "calc/ShopWindow.h"
#include "feedback/AboutWindow.h"
#include "feedback/ChangeLogWindow.h"
#include "feedback/SendMessageWindow.h"
#include "knowledge/AddQuestionWindow.h"
#include "knowledge/ForgingWindow.h"
#include "knowledge/FormationWindow.h"
#include "knowledge/ScenicSpotWindow.h"
#include "knowledge/WushuangWindow.h"
#include "simulator/SimulatorWindow.h"

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using testsupport::TempDatabase;
using testsupport::child;

namespace {

// The screen this run fakes, in device pixels: TOOLBOX_TEST_SCREEN
// ("1366x768" unless given), at the scale QT_SCALE_FACTOR ("2" unless given).
QSize fakeScreen()
{
    const QString given = qEnvironmentVariable("TOOLBOX_TEST_SCREEN", QStringLiteral("1366x768"));
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(given);
    return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
}

QWidget *openWindow(const QString &name, QWidget *main)
{
    if (name == QLatin1String("AddQuestionWindow"))
        return new AddQuestionWindow;
    if (name == QLatin1String("ShopWindow"))
        return new ShopWindow;
    if (name == QLatin1String("MeridianWindow"))
        return new MeridianWindow;
    if (name == QLatin1String("SimulatorWindow"))
        return new SimulatorWindow;
    // The modal windows open over the main window.
    if (name == QLatin1String("GemWindow"))
        return new GemWindow(main);
    if (name == QLatin1String("WushuangWindow"))
        return new WushuangWindow(main);
    if (name == QLatin1String("ScenicSpotWindow"))
        return new ScenicSpotWindow(main);
    if (name == QLatin1String("FormationWindow"))
        return new FormationWindow(main);
    if (name == QLatin1String("ForgingWindow"))
        return new ForgingWindow(main);
    if (name == QLatin1String("AboutWindow"))
        return new AboutWindow(main);
    if (name == QLatin1String("SendMessageWindow"))
        return new SendMessageWindow(main);
    if (name == QLatin1String("ChangeLogWindow"))
        return new ChangeLogWindow(main);
    return nullptr;
}

QString describe(const QRect &r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

// Every window on a small screen, as a laptop at 1366 x 768 with the scale
// at 2 gives (683 x 384 logical pixels): it opens inside the screen's free
// area, and what does not fit scrolls, so every control stays within reach.
// On a screen with room enough, every window keeps its laid-out size.
class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void insideScreenAndReachable_data();
    void insideScreenAndReachable();

private:
    QTemporaryDir m_settingsDir;
    std::unique_ptr<TempDatabase> m_db;
    std::unique_ptr<WindowController> m_controller;
};

void TestWindowPlacement::initTestCase()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    const QSizeF device = QSizeF(screen->size()) * screen->devicePixelRatio();
    const bool asFaked
        = qAbs(device.width() - fakeScreen().width()) < scale && qAbs(device.height() - fakeScreen().height()) < scale;
    QVERIFY2(asFaked && scale == screen->devicePixelRatio(),
             qPrintable(QStringLiteral("this test runs on the offscreen platform with a screen of %1 x %2 device "
                                       "pixels at scale %3; it got %4 x %5 logical pixels at %6")
                            .arg(fakeScreen().width())
                            .arg(fakeScreen().height())
                            .arg(scale)
                            .arg(screen->size().width())
                            .arg(screen->size().height())
                            .arg(screen->devicePixelRatio())));
    base::setSettingsFile(m_settingsDir.filePath(QStringLiteral("toolbox.ini")));
    m_db = std::make_unique<TempDatabase>();
    m_db->use();
    m_controller = std::make_unique<WindowController>();
    QVERIFY(m_controller->start());
    QVERIFY(QTest::qWaitForWindowExposed(m_controller->mainWindow()));
}

void TestWindowPlacement::cleanupTestCase()
{
    m_controller.reset();
}

void TestWindowPlacement::insideScreenAndReachable_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("laidOut"); // the client area as laid out; the main window's without menu and status bar

    QTest::newRow("main window") << "MainWindow" << QSize(558, 365);
    QTest::newRow("添加新题目") << "AddQuestionWindow" << QSize(431, 177);
    QTest::newRow("商会系统") << "ShopWindow" << QSize(355, 394);
    QTest::newRow("经脉（穴位）计算") << "MeridianWindow" << QSize(577, 335);
    QTest::newRow("人物模拟") << "SimulatorWindow" << QSize(559, 361);
    QTest::newRow("宝石合成") << "GemWindow" << QSize(281, 169);
    QTest::newRow("无双技能") << "WushuangWindow" << QSize(470, 478);
    QTest::newRow("名胜坐标") << "ScenicSpotWindow" << QSize(249, 414);
    QTest::newRow("阵法介绍") << "FormationWindow" << QSize(295, 280);
    QTest::newRow("装备打造属性") << "ForgingWindow" << QSize(886, 180);
    QTest::newRow("关于") << "AboutWindow" << QSize(249, 185);
    QTest::newRow("发送消息") << "SendMessageWindow" << QSize(376, 303);
    QTest::newRow("更新日志") << "ChangeLogWindow" << QSize(513, 407);
}

void TestWindowPlacement::insideScreenAndReachable()
{
    QFETCH(QString, window);
    QFETCH(QSize, laidOut);

    auto *main = m_controller->mainWindow();
    QPointer<QWidget> w = window == QLatin1String("MainWindow") ? main : openWindow(window, main);
    QVERIFY(w);
    QCOMPARE(w->objectName(), window);
    std::unique_ptr<QWidget, void (*)(QWidget *)> closer(w == main ? nullptr : w.data(),
                                                         [](QWidget *opened) { opened->close(); });
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));

    // The frame lies inside the free area of the screen.
    const QRect area = w->screen()->availableGeometry();
    const QRect frame = w->frameGeometry();
    QVERIFY2(area.contains(frame),
             qPrintable(QStringLiteral("frame %1 outside the free area %2").arg(describe(frame), describe(area))));

    // Centred along each side where it fits, with a pixel of slack for an
    // odd difference.
    const int leftGap = frame.left() - area.left(), rightGap = area.right() - frame.right();
    const int topGap = frame.top() - area.top(), bottomGap = area.bottom() - frame.bottom();
    QVERIFY2(qAbs(leftGap - rightGap) <= 1 && qAbs(topGap - bottomGap) <= 1,
             qPrintable(QStringLiteral("frame %1 not centred in %2").arg(describe(frame), describe(area))));

    // Does the laid-out window fit? The room is the free area less the frame,
    // and for the main window less its menu and status bar too.
    auto *mainWindow = qobject_cast<QMainWindow *>(w.data());
    const QSize chrome
        = mainWindow ? QSize(0, mainWindow->menuBar()->height() + mainWindow->statusBar()->height()) : QSize(0, 0);
    const QSize room = area.size() - (frame.size() - w->size()) - chrome;
    const bool fits = laidOut.width() <= room.width() && laidOut.height() <= room.height();
    auto *scroll = testsupport::findChild<QScrollArea>(w, QStringLiteral("WindowScroll"));
    if (fits) {
        // Nothing changes: the client area as laid out, no scroll area.
        QVERIFY2(!scroll, "a window that fits got a scroll area");
        QCOMPARE(w->size(), laidOut + chrome);
        return;
    }

    QVERIFY2(scroll, "a window larger than the screen has no scroll area");
    QCOMPARE(scroll->widget()->size(), laidOut);
    // Sized to fit: as large as the screen allows on the side that overflows.
    if (laidOut.height() > room.height())
        QCOMPARE(frame.height(), area.height());
    if (laidOut.width() > room.width())
        QCOMPARE(frame.width(), area.width());
    // The other side keeps its laid-out size plus the scroll bar along it.
    if (laidOut.height() + scroll->horizontalScrollBar()->sizeHint().height() <= room.height()
        && laidOut.width() > room.width())
        QCOMPARE(scroll->height(), laidOut.height() + scroll->horizontalScrollBar()->height());

    // Every control can be scrolled into view, the ones in the far corners too.
    const QWidgetList controls = scroll->widget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(!controls.isEmpty());
    // The control reaching furthest towards the bottom-right corner.
    QWidget *farCorner = controls.first();
    auto reach = [](const QWidget *control) { return control->geometry().right() + control->geometry().bottom(); };
    for (QWidget *control : controls) {
        if (!control->isHidden() && reach(control) > reach(farCorner))
            farCorner = control;
    }
    const QRect viewport = scroll->viewport()->rect();
    auto shownRect
        = [&](QWidget *control) { return QRect(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size()); };
    // Scroll bars at their ends, as a player drags them: the far corner
    // control is in view, whole when it is smaller than the view.
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    {
        const QRect shown = shownRect(farCorner);
        const QRect wanted = shown.width() <= viewport.width() && shown.height() <= viewport.height()
            ? shown
            : QRect(shown.bottomRight(), QSize(1, 1));
        QVERIFY2(viewport.contains(wanted),
                 qPrintable(farCorner->objectName() + QStringLiteral(" at ") + describe(shown)
                            + QStringLiteral(" outside the view ") + describe(viewport)));
    }
    // And each control in turn.
    for (QWidget *control : controls) {
        if (control->isHidden())
            continue;
        scroll->ensureWidgetVisible(control, 0, 0);
        const QRect shown = shownRect(control);
        if (shown.width() <= viewport.width() && shown.height() <= viewport.height())
            QVERIFY2(viewport.contains(shown), qPrintable(control->objectName()));
        else
            QVERIFY2(viewport.intersects(shown), qPrintable(control->objectName()));
    }
    // Scrolled back, the content starts at its top-left corner.
    scroll->horizontalScrollBar()->setValue(0);
    scroll->verticalScrollBar()->setValue(0);
    QCOMPARE(scroll->widget()->mapTo(scroll->viewport(), QPoint(0, 0)), QPoint(0, 0));
}

int main(int argc, char *argv[])
{
    // A screen of the given size on the offscreen platform, through its
    // configuration file; Qt reads it while the application starts.
    const QSize screen = fakeScreen();
    if (screen.isEmpty()) {
        qCritical("TOOLBOX_TEST_SCREEN must be WIDTHxHEIGHT, e.g. 1366x768");
        return 2;
    }
    QTemporaryDir configDir;
    const QString config = configDir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write(QStringLiteral("{ \"screens\": [ { \"name\": \"laptop\", \"x\": 0, \"y\": 0, \"width\": %1, "
                              "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1 } ] }\n")
                   .arg(screen.width())
                   .arg(screen.height())
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");

    QApplication app(argc, argv);
    TestWindowPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestWindowPlacement.moc"
