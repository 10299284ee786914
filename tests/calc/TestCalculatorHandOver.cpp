/*
 * GUI tests of how WindowController hands the main window over to the calculator windows opened
 * from the skill page, and back again. A replacing window (meridian or shop) takes the main
 * window's place: the first main window is destroyed. Closing the replacing window brings up a new
 * main window on the skill page, with its pickers reset. The gem window instead opens modally over
 * the main window, which stays. One TempDatabase serves the whole run. cleanup drops the
 * controller, so each test builds its own through startOnSkillPage.
 */
#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/WindowController.h"
#include "ui/TabControl.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using testsupport::TempDatabase;
using testsupport::child;

// How the calculator windows are opened from the page "技能" and how they
// give the toolbox back.
class TestCalculatorHandOver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void replacingWindowReturnsToSkillPage_data();
    void replacingWindowReturnsToSkillPage();
    void gemWindowIsModalOverMainWindow();

private:
    MainWindow *startOnSkillPage();

    // m_db lives for the whole run. m_controller is rebuilt by every startOnSkillPage call and
    // reset after each test.
    std::unique_ptr<TempDatabase> m_db;
    std::unique_ptr<WindowController> m_controller;
};

void TestCalculatorHandOver::initTestCase()
{
    m_db = std::make_unique<TempDatabase>(QStringLiteral("70"), QStringLiteral("60"));
    m_db->use();
}

void TestCalculatorHandOver::cleanup()
{
    // Dropping the controller between tests means no window or state carries into the next test
    // function or data row.
    m_controller.reset();
}

MainWindow *TestCalculatorHandOver::startOnSkillPage()
{
    m_controller = std::make_unique<WindowController>();
    // A failed start gives nullptr, and every caller checks the result with QVERIFY before use.
    if (!m_controller->start())
        return nullptr;
    m_controller->mainWindow()->selectPage(MainWindow::SkillTab);
    return m_controller->mainWindow();
}

void TestCalculatorHandOver::replacingWindowReturnsToSkillPage_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("closer"); // empty: the close box

    QTest::newRow("meridian, 关闭") << "Command5" << "MeridianWindow" << "Command3";
    QTest::newRow("meridian, close box") << "Command5" << "MeridianWindow" << "";
    QTest::newRow("shop, close box") << "Command11" << "ShopWindow" << "";
}

void TestCalculatorHandOver::replacingWindowReturnsToSkillPage()
{
    QFETCH(QString, opener);
    QFETCH(QString, window);
    QFETCH(QString, closer);

    QPointer<MainWindow> first = startOnSkillPage();
    QVERIFY(first);
    // Picker texts typed before leaving are not kept.
    child<QComboBox>(first, "Combo6")->setEditText(QStringLiteral("33"));
    QTest::mouseClick(child<QPushButton>(first, opener), Qt::LeftButton);

    // The controller exposes the window that replaced the main window, so the test can check its
    // object name and close it.
    QPointer<QWidget> replacing = m_controller->replacingWindow();
    QVERIFY(replacing);
    QCOMPARE(replacing->objectName(), window);
    QVERIFY(replacing->isVisible());
    // QTRY_VERIFY keeps processing events until the condition holds, so a deferred deletion still
    // counts.
    QTRY_VERIFY(!first);

    // An empty closer column closes the window directly, the way the title bar's close box would.
    if (closer.isEmpty())
        replacing->close();
    else
        QTest::mouseClick(child<QPushButton>(replacing, closer), Qt::LeftButton);
    QTRY_VERIFY(!replacing);

    // mainWindow() now returns the new window built on return, since the first one is already
    // gone.
    MainWindow *second = m_controller->mainWindow();
    QVERIFY(second);
    QVERIFY(second->isVisible());
    QCOMPARE(second->tabStrip()->currentIndex(), int(MainWindow::SkillTab));
    auto *combo6 = child<QComboBox>(second, "Combo6");
    auto *combo5 = child<QComboBox>(second, "Combo5");
    // The "33" typed before leaving is gone: Combo6 and Combo5 show their first entries, 0 and 1.
    QCOMPARE(combo6->currentText(), QStringLiteral("0"));
    QCOMPARE(combo5->currentText(), QStringLiteral("1"));
    // With this database both lists hold 60 entries; the comments give the ranges they cover.
    QCOMPARE(combo6->count(), 60); // 0 .. J - 1
    QCOMPARE(combo5->count(), 60); // 1 .. J
}

void TestCalculatorHandOver::gemWindowIsModalOverMainWindow()
{
    MainWindow *main = startOnSkillPage();
    QVERIFY(main);
    // The capture is set up before the click, so it is already in place when the modal window
    // appears during that click.
    testsupport::ModalCapture seen;
    QTest::mouseClick(child<QPushButton>(main, "Command15"), Qt::LeftButton);
    QVERIFY2(seen.wait(), "no modal window came");
    QCOMPARE(seen.name, QStringLiteral("GemWindow"));
    QCOMPARE(seen.parent, main);
    // Nothing is kept for the next opening.
    QTRY_VERIFY(!seen.window);
    // The main window stayed.
    QCOMPARE(m_controller->mainWindow(), main);
    QVERIFY(main->isVisible());
}

QTEST_MAIN(TestCalculatorHandOver)
#include "TestCalculatorHandOver.moc"
