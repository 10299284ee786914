#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/WindowController.h"
#include "ui/TabControl.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using testsupport::closeNextModal;
using testsupport::HintRecorder;
using testsupport::TempDatabase;
using testsupport::child;

// Players open and close windows for hours: every window goes away whole
// when it closes, and the toolbox is left with one main window and what
// belongs to it. Run under LeakSanitizer, nothing may be left unfreed.
class TestWindowCycles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void replacingWindow_data();
    void replacingWindow();
    void modalWindow_data();
    void modalWindow();

private:
    // The top-level widgets once deferred deletes have run; each must be
    // the main window or hang from it (its menus, its combo-box pop-ups).
    void checkOnlyMainWindowLeft();

    std::unique_ptr<TempDatabase> m_db;
    std::unique_ptr<WindowController> m_controller;
};

namespace {

constexpr int Cycles = 200;

QWidget *rootOf(QWidget *widget)
{
    while (widget->parentWidget())
        widget = widget->parentWidget();
    return widget;
}

} // namespace

void TestWindowCycles::initTestCase()
{
    m_db = std::make_unique<TempDatabase>();
    m_db->exec(QStringLiteral("INSERT INTO 答题库 (题目, 答案) VALUES ('科举制度创立于哪个朝代？', '隋朝');"
                              "INSERT INTO 名胜古迹 (名胜地址) VALUES ('泰山 (120,45)')"));
    m_db->use();
}

void TestWindowCycles::init()
{
    m_controller = std::make_unique<WindowController>();
    QVERIFY(m_controller->start());
}

void TestWindowCycles::cleanup()
{
    m_controller.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(QApplication::topLevelWidgets(), QWidgetList());
}

void TestWindowCycles::checkOnlyMainWindowLeft()
{
    // What the event loop would do between two clicks of the player.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget *main = m_controller->mainWindow();
    QVERIFY(main);
    QVERIFY(main->isVisible());
    QVERIFY(!m_controller->replacingWindow());
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY2(rootOf(window) == main, qPrintable(window->objectName() + u' ' + window->metaObject()->className()));
}

void TestWindowCycles::replacingWindow_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("opener"); // a button on the page; empty: the page opens it
    QTest::addColumn<QString>("window");

    QTest::newRow("add-question") << int(MainWindow::QuestionTab) << "Command10" << "AddQuestionWindow";
    QTest::newRow("shop") << int(MainWindow::SkillTab) << "Command11" << "ShopWindow";
    QTest::newRow("meridian") << int(MainWindow::SkillTab) << "Command5" << "MeridianWindow";
    QTest::newRow("simulator") << int(MainWindow::SimulatorTab) << "" << "SimulatorWindow";
}

void TestWindowCycles::replacingWindow()
{
    QFETCH(int, page);
    QFETCH(QString, opener);
    QFETCH(QString, window);

    HintRecorder hints;
    QSignalSpy finished(m_controller.get(), &WindowController::finished);
    const qsizetype widgetsAtStart = QApplication::allWidgets().size();
    for (int i = 0; i < Cycles; ++i) {
        MainWindow *main = m_controller->mainWindow();
        main->tabStrip()->setCurrentIndex(page);
        if (!opener.isEmpty())
            QTest::mouseClick(child<QPushButton>(main, opener), Qt::LeftButton);
        QWidget *replacing = m_controller->replacingWindow();
        QVERIFY(replacing);
        QCOMPARE(replacing->objectName(), window);
        QVERIFY(replacing->isVisible());
        replacing->close();
        checkOnlyMainWindowLeft();
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(hints.messages, QStringList());
    QCOMPARE(finished.count(), 0);
    // A fresh main window is made of as many widgets as the first.
    QCOMPARE(QApplication::allWidgets().size(), widgetsAtStart);
}

void TestWindowCycles::modalWindow_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("opener"); // a button on the page or a menu item
    QTest::addColumn<QString>("window");

    QTest::newRow("gem") << int(MainWindow::SkillTab) << "Command15" << "GemWindow";
    QTest::newRow("无双技能") << int(MainWindow::SkillTab) << "Command16" << "WushuangWindow";
    QTest::newRow("名胜坐标") << int(MainWindow::SkillTab) << "Command14" << "ScenicSpotWindow";
    QTest::newRow("阵法介绍") << int(MainWindow::SkillTab) << "Command17" << "FormationWindow";
    QTest::newRow("装备打造属性") << int(MainWindow::SkillTab) << "Command18" << "ForgingWindow";
    QTest::newRow("关于") << int(MainWindow::CharacterTab) << "M关于" << "AboutWindow";
    QTest::newRow("发送消息") << int(MainWindow::CharacterTab) << "M发送消息" << "SendMessageWindow";
    QTest::newRow("更新日志") << int(MainWindow::CharacterTab) << "M更新信息" << "ChangeLogWindow";
}

void TestWindowCycles::modalWindow()
{
    QFETCH(int, page);
    QFETCH(QString, opener);
    QFETCH(QString, window);

    HintRecorder hints;
    MainWindow *main = m_controller->mainWindow();
    main->selectPage(page);
    auto open = [&] {
        if (auto *button = main->findChild<QPushButton *>(opener))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            child<QAction>(main, opener)->trigger();
    };
    const qsizetype widgetsAtStart = QApplication::allWidgets().size();
    for (int i = 0; i < Cycles; ++i) {
        QString shown;
        closeNextModal([&](QWidget *modal) {
            shown = modal->objectName();
            QCOMPARE(modal->parentWidget(), main);
        });
        open(); // returns once the window has closed
        QCOMPARE(shown, window);
        checkOnlyMainWindowLeft();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m_controller->mainWindow(), main);
    }
    QCOMPARE(hints.messages, QStringList());
    QCOMPARE(QApplication::allWidgets().size(), widgetsAtStart);
}

QTEST_MAIN(TestWindowCycles)
#include "TestWindowCycles.moc"
