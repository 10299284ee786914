#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/WindowController.h"
#include "db/Connection.h"
#include "simulator/SimulatorWindow.h"
#include "ui/TabControl.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using testsupport::HintRecorder;
using testsupport::TempDatabase;
using testsupport::items;
using testsupport::numbers;

class TestSimulatorWindow : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void openingState();
    void roleButtons_data();
    void roleButtons();
    void sectChoice_data();
    void sectChoice();
    void firstSectRecomputes();
    void fixedFigureStaysWhereNotComputable();
    void levelFromSectRow_data();
    void levelFromSectRow();
    void raiseAndTakeBack();
    void noPotentialNoRaise();
    void batchAllocation();
    void batchFieldNotANumber();
    void typedLevelAboveMaximum();
    void typedLevelNotANumber();
    void displayFieldsRefuseTyping_data();
    void displayFieldsRefuseTyping();
    void acupointLettersKeepTheirOutputs();
    void acupointCap();
    void acupointListChoice();
    void reachedFromMainWindowTab();
    void maxLevelBelowTen();
    void unreadableDatabase();

private:
    SimulatorWindow *open(const QString &dj = QStringLiteral("70"));
    template <class T>
    T *child(const QString &name, const std::source_location where = std::source_location::current()) const
    {
        return testsupport::child<T>(m_window, name, where);
    }
    QString text(const QString &name) const { return child<QLineEdit>(name)->text(); }
    QStringList texts(const char *array, int count) const;
    void click(const QString &name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    void chooseFromList(const QString &comboName, const QString &item);
    void typeInto(const QString &comboName, const QString &typed);

    std::unique_ptr<TempDatabase> m_db;
    QPointer<SimulatorWindow> m_window;
    std::unique_ptr<WindowController> m_controller;
};

void TestSimulatorWindow::cleanup()
{
    delete m_window.data();
    m_controller.reset();
}

SimulatorWindow *TestSimulatorWindow::open(const QString &dj)
{
    m_db = std::make_unique<TempDatabase>(dj);
    m_db->use();
    m_window = new SimulatorWindow;
    m_window->show();
    return m_window;
}

QStringList TestSimulatorWindow::texts(const char *array, int count) const
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << text(QStringLiteral("%1_%2").arg(QLatin1String(array)).arg(i));
    return out;
}

void TestSimulatorWindow::chooseFromList(const QString &comboName, const QString &item)
{
    auto *combo = child<QComboBox>(comboName);
    const int index = combo->findText(item);
    QVERIFY(index >= 0);
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    view->setCurrentIndex(combo->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(combo->currentText(), item);
}

void TestSimulatorWindow::typeInto(const QString &comboName, const QString &typed)
{
    QLineEdit *edit = child<QComboBox>(comboName)->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
}



static const QStringList Beggar10 { "30", "20", "60", "20", "20" };
static const QStringList Beggar10Derived { "157", "60", "102", "102", "278", "58", "25" };

void TestSimulatorWindow::openingState()
{
    SimulatorWindow *w = open();
    QVERIFY(w->isLoaded());
    QCOMPARE(w->objectName(), QStringLiteral("SimulatorWindow"));
    QCOMPARE(w->windowTitle(), QStringLiteral(" "));
    QCOMPARE(w->size(), QSize(559, 361));
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));

    QStringList names { "Frame1", "经脉", "Frame2", "Shape1", "Shape2", "Label1", "Label2", "Label4", "Label5",
        "Label6", "Combo1", "Text4", "Text5", "Command14", "Line1", "Line2" };
    for (int i = 1; i <= 7; ++i)
        names << QStringLiteral("Command%1").arg(i);
    for (int i = 7; i <= 13; ++i)
        names << QStringLiteral("Label%1").arg(i);
    const struct {
        const char *array;
        int count;
    } arrays[] = { { "Text1", 7 }, { "Text2", 5 }, { "Text3", 5 }, { "Combo2", 7 }, { "Command8", 5 },
        { "Command9", 5 }, { "Command10", 5 }, { "Command11", 5 }, { "Label3", 17 } };
    for (const auto &a : arrays)
        for (int i = 0; i < a.count; ++i)
            names << QStringLiteral("%1_%2").arg(QLatin1String(a.array)).arg(i);
    for (const QString &name : names)
        QVERIFY2(w->findChild<QWidget *>(name), qPrintable(name));

    QCOMPARE(child<QGroupBox>("Frame1")->title(), QStringLiteral("请选择门派"));
    QCOMPARE(child<QGroupBox>("Frame2")->title(), QStringLiteral("模拟人物加点"));
    QVERIFY(!child<QGroupBox>("Frame2")->isEnabled());
    QVERIFY(child<QGroupBox>("经脉")->isEnabled());
    QVERIFY(child<QPushButton>("Command7")->isHidden());
    QCOMPARE(child<QPushButton>("Command5")->text(), QStringLiteral("丐帮"));
    QCOMPARE(child<QPushButton>("Command6")->text(), QStringLiteral("西域密宗"));
    QCOMPARE(child<QLabel>("Label1")->text(), QStringLiteral("生命  180/180"));
    QCOMPARE(child<QLabel>("Label2")->text(), QStringLiteral("真气  150/150"));
    QCOMPARE(child<QLabel>("Label3_13")->text(), QStringLiteral("敏捷"));
    QCOMPARE(child<QLabel>("Label3_16")->text(), QStringLiteral("敏捷"));
    QCOMPARE(child<QPushButton>("Command11_4")->text(), QStringLiteral("-5"));

    QCOMPARE(child<QComboBox>("Combo1")->currentText(), QStringLiteral("10"));
    QCOMPARE(items(child<QComboBox>("Combo1")), numbers(10, 70));
    for (int j = 0; j < 7; ++j) {
        auto *combo = child<QComboBox>(QStringLiteral("Combo2_%1").arg(j));
        QCOMPARE(combo->currentText(), QStringLiteral("0"));
        QCOMPARE(items(combo), numbers(0, 70));
        QVERIFY(combo->isEditable());
    }
    const QStringList empty5(5), empty7(7);
    QCOMPARE(texts("Text1", 7), empty7);
    QCOMPARE(texts("Text2", 5), empty5);
    QCOMPARE(texts("Text3", 5), empty5);
    QCOMPARE(text("Text4"), QString());
    QCOMPARE(text("Text5"), QString());
}

void TestSimulatorWindow::roleButtons_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("thirdShown");

    QTest::newRow("物攻") << "Command1"
                          << "丐帮"
                          << "西域密宗" << false;
    QTest::newRow("法功") << "Command2"
                          << "古墓"
                          << "白驼山庄" << false;
    QTest::newRow("封系") << "Command3"
                          << "绝情谷"
                          << "桃花岛" << true;
    QTest::newRow("治疗") << "Command4"
                          << "全真教"
                          << "大理段氏" << false;
}

void TestSimulatorWindow::roleButtons()
{
    QFETCH(QString, role);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, thirdShown);

    open();
    // After 封系 has shown 百花谷, every role sets it again.
    click("Command3");
    click(role);
    QCOMPARE(child<QPushButton>("Command5")->text(), first);
    QCOMPARE(child<QPushButton>("Command6")->text(), second);
    QCOMPARE(child<QPushButton>("Command7")->isVisible(), thirdShown);
    QCOMPARE(child<QPushButton>("Command7")->text(), QStringLiteral("百花谷"));
    // A role choice alone chooses no sect.
    QVERIFY(!child<QGroupBox>("Frame2")->isEnabled());
    QCOMPARE(text("Text5"), QString());
}

void TestSimulatorWindow::sectChoice_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("sect");
    QTest::addColumn<QStringList>("attributes");

    QTest::newRow("西域密宗 as 丐帮") << "Command1"
                                      << "Command6"
                                      << "西域密宗" << Beggar10;
    QTest::newRow("古墓") << "Command2"
                          << "Command5"
                          << "古墓" << QStringList { "30", "60", "20", "20", "20" };
    QTest::newRow("白驼山庄 as 古墓") << "Command2"
                                      << "Command6"
                                      << "白驼山庄" << QStringList { "30", "60", "20", "20", "20" };
    QTest::newRow("桃花岛 as 绝情谷") << "Command3"
                                      << "Command6"
                                      << "桃花岛" << QStringList { "40", "30", "20", "30", "30" };
    QTest::newRow("百花谷 as 绝情谷") << "Command3"
                                      << "Command7"
                                      << "百花谷" << QStringList { "40", "30", "20", "30", "30" };
    QTest::newRow("全真教") << "Command4"
                            << "Command5"
                            << "全真教" << QStringList { "40", "30", "20", "40", "20" };
    QTest::newRow("大理段氏") << "Command4"
                              << "Command6"
                              << "大理段氏" << QStringList { "30", "40", "20", "40", "20" };
}

void TestSimulatorWindow::sectChoice()
{
    QFETCH(QString, role);
    QFETCH(QString, button);
    QFETCH(QString, sect);
    QFETCH(QStringList, attributes);

    open();
    click(role);
    click(button);
    QCOMPARE(text("Text5"), sect);
    QCOMPARE(texts("Text2", 5), attributes);
    QCOMPARE(text("Text4"), QStringLiteral("0"));
    QVERIFY(child<QGroupBox>("Frame2")->isEnabled());
}

void TestSimulatorWindow::firstSectRecomputes()
{
    open();
    click("Command5");
    QCOMPARE(text("Text5"), QStringLiteral("丐帮"));
    QCOMPARE(texts("Text2", 5), Beggar10);
    QCOMPARE(text("Text4"), QStringLiteral("0"));
    QCOMPARE(texts("Text1", 7), Beggar10Derived);
    QCOMPARE(child<QLabel>("Label1")->text(), QStringLiteral("生命  490/490"));
    QCOMPARE(child<QLabel>("Label2")->text(), QStringLiteral("真气  270/270"));
    QCOMPARE(child<QComboBox>("Combo1")->currentText(), QStringLiteral("10"));
}

void TestSimulatorWindow::fixedFigureStaysWhereNotComputable()
{
    open();
    typeInto("Combo2_0", "x"); // 命门 is no number: 外功伤害 cannot be computed
    click("Command5");
    QCOMPARE(texts("Text1", 7), (QStringList { "156", "60", "102", "102", "278", "58", "25" }));
    QCOMPARE(child<QLabel>("Label1")->text(), QStringLiteral("生命  490/490"));
}

void TestSimulatorWindow::levelFromSectRow_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QStringList>("attributes");

    QTest::newRow("丐帮") << "Command1" << QStringList { "40", "30", "70", "30", "30" };
    QTest::newRow("古墓 keeps its own row") << "Command2" << QStringList { "40", "70", "30", "30", "30" };
    QTest::newRow("绝情谷") << "Command3" << QStringList { "50", "40", "30", "40", "40" };
}

void TestSimulatorWindow::levelFromSectRow()
{
    QFETCH(QString, role);
    QFETCH(QStringList, attributes);

    open();
    click(role);
    click("Command5");
    chooseFromList("Combo1", "20");
    QCOMPARE(texts("Text2", 5), attributes);
    QCOMPARE(text("Text4"), QStringLiteral("50"));
}

void TestSimulatorWindow::raiseAndTakeBack()
{
    open();
    click("Command5");
    chooseFromList("Combo1", "20");
    QCOMPARE(text("Text4"), QStringLiteral("50"));
    click("Command9_2"); // +5 力量
    QCOMPARE(text("Text2_2"), QStringLiteral("75"));
    QCOMPARE(text("Text4"), QStringLiteral("45"));
    // 外功伤害 and 命中 follow 力量
    QCOMPARE(texts("Text1", 7), (QStringList { "177", "90", "138", "138", "338", "78", "36" }));

    click("Command11_2"); // -5 力量: back to what the level gave
    QCOMPARE(text("Text2_2"), QStringLiteral("70"));
    QCOMPARE(text("Text4"), QStringLiteral("50"));
    click("Command10_2"); // and no further
    click("Command10_0");
    QCOMPARE(texts("Text2", 5), (QStringList { "40", "30", "70", "30", "30" }));
    QCOMPARE(text("Text4"), QStringLiteral("50"));

    // A sect choice sets the floors to its row again.
    click("Command8_4");
    click("Command6");
    click("Command10_4");
    QCOMPARE(texts("Text2", 5), Beggar10);
    QCOMPARE(text("Text4"), QStringLiteral("0"));
}

void TestSimulatorWindow::noPotentialNoRaise()
{
    open();
    click("Command5");
    click("Command8_0");
    click("Command9_3");
    QCOMPARE(texts("Text2", 5), Beggar10);
    QCOMPARE(text("Text4"), QStringLiteral("0"));
}

void TestSimulatorWindow::batchAllocation()
{
    HintRecorder hints;
    open();
    click("Command5");
    chooseFromList("Combo1", "13");
    for (int i = 0; i < 3; ++i)
        click("Command8_4");
    QCOMPARE(text("Text4"), QStringLiteral("12"));
    const QStringList before { "33", "23", "63", "23", "26" };
    QCOMPARE(texts("Text2", 5), before);

    QTest::keyClicks(child<QLineEdit>("Text3_0"), "10");
    QTest::keyClicks(child<QLineEdit>("Text3_2"), "5");
    click("Command14");
    QCOMPARE(hints.messages, QStringList { QStringLiteral("批量加点错误!潜力点不足!") });
    QCOMPARE(texts("Text2", 5), before);
    QCOMPARE(text("Text4"), QStringLiteral("12"));
    QCOMPARE(texts("Text3", 5), (QStringList { "10", "", "5", "", "" }));

    child<QLineEdit>("Text3_2")->clear();
    QTest::keyClicks(child<QLineEdit>("Text3_2"), "2");
    click("Command14");
    QCOMPARE(hints.messages.size(), 1);
    QCOMPARE(texts("Text2", 5), (QStringList { "43", "23", "65", "23", "26" }));
    QCOMPARE(text("Text4"), QStringLiteral("0"));
    QCOMPARE(texts("Text3", 5), QStringList(5));
    QCOMPARE(text("Text1_0"), QStringLiteral("164")); // (65 − 15) × 4 ÷ 3 + 97
}

void TestSimulatorWindow::batchFieldNotANumber()
{
    HintRecorder hints;
    open();
    click("Command5");
    QTest::keyClicks(child<QLineEdit>("Text3_2"), "5a");
    click("Command14");
    QVERIFY(hints.messages.isEmpty());
    QCOMPARE(texts("Text2", 5), Beggar10);
    QCOMPARE(text("Text4"), QStringLiteral("0"));
    QCOMPARE(text("Text3_2"), QString());
}

void TestSimulatorWindow::typedLevelAboveMaximum()
{
    open();
    click("Command5");
    typeInto("Combo1", "99");
    QCOMPARE(child<QComboBox>("Combo1")->currentText(), QStringLiteral("70"));
    QCOMPARE(texts("Text2", 5), (QStringList { "90", "80", "120", "80", "80" }));
    QCOMPARE(text("Text4"), QStringLiteral("300"));

    typeInto("Combo1", "5");
    QCOMPARE(texts("Text2", 5), (QStringList { "25", "15", "55", "15", "15" }));
    QCOMPARE(text("Text4"), QStringLiteral("-25"));
}

void TestSimulatorWindow::typedLevelNotANumber()
{
    open();
    click("Command5");
    chooseFromList("Combo1", "20");
    click("Command9_2");
    const QStringList allocated { "40", "30", "75", "30", "30" };
    typeInto("Combo1", "a");
    QCOMPARE(child<QComboBox>("Combo1")->currentText(), QStringLiteral("a"));
    QCOMPARE(texts("Text2", 5), allocated);
    QCOMPARE(text("Text4"), QStringLiteral("45"));
    child<QComboBox>("Combo1")->lineEdit()->clear();
    QCOMPARE(texts("Text2", 5), allocated);
    QCOMPARE(text("Text4"), QStringLiteral("45"));
    // A number again applies the level.
    QTest::keyClicks(child<QComboBox>("Combo1")->lineEdit(), "12");
    QCOMPARE(texts("Text2", 5), (QStringList { "32", "22", "62", "22", "22" }));
    QCOMPARE(text("Text4"), QStringLiteral("10"));
}

void TestSimulatorWindow::displayFieldsRefuseTyping_data()
{
    QTest::addColumn<QString>("field");

    QTest::newRow("attribute") << "Text2_0";
    QTest::newRow("derived value") << "Text1_0";
    QTest::newRow("potential") << "Text4";
}

void TestSimulatorWindow::displayFieldsRefuseTyping()
{
    QFETCH(QString, field);

    open();
    click("Command5");
    auto *edit = child<QLineEdit>(field);
    const QString before = edit->text();
    const QStringList derived = texts("Text1", 7);
    edit->setFocus();
    edit->setCursorPosition(1);
    QTest::keyClicks(edit, "5a-");
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->text(), before);
    QCOMPARE(texts("Text1", 7), derived);
}

void TestSimulatorWindow::acupointLettersKeepTheirOutputs()
{
    open();
    click("Command5");
    typeInto("Combo2_0", "x"); // 命门
    QCOMPARE(text("Text1_0"), QStringLiteral("157"));
    chooseFromList("Combo2_1", "2"); // 璇玑: 命中 follows, 外功伤害 keeps its text
    QCOMPARE(texts("Text1", 7), (QStringList { "157", "60", "102", "102", "284", "58", "25" }));
    typeInto("Combo2_0", "1");
    QCOMPARE(text("Text1_0"), QStringLiteral("163")); // 60 + 5 + 2 ÷ 3 + 97
}

void TestSimulatorWindow::acupointCap()
{
    open();
    click("Command5");
    typeInto("Combo2_3", "99"); // 曲池
    QCOMPARE(child<QComboBox>("Combo2_3")->currentText(), QStringLiteral("70"));
    QCOMPARE(text("Text1_3"), QStringLiteral("207"));
    QCOMPARE(text("Text1_2"), QStringLiteral("102"));
    // 血海 enters no formula.
    const QStringList derived = texts("Text1", 7);
    typeInto("Combo2_5", "30");
    QCOMPARE(texts("Text1", 7), derived);
}

void TestSimulatorWindow::acupointListChoice()
{
    open();
    // Before any sect every output needs an attribute: nothing changes.
    chooseFromList("Combo2_6", "10");
    QCOMPARE(texts("Text1", 7), QStringList(7));
    click("Command5");
    QCOMPARE(text("Text1_1"), QStringLiteral("80")); // 阳谷 10 counted
    chooseFromList("Combo2_4", "10"); // 承山
    QCOMPARE(text("Text1_5"), QStringLiteral("80"));
    chooseFromList("Combo2_2", "10"); // 百会
    QCOMPARE(child<QLabel>("Label2")->text(), QStringLiteral("真气  280/280"));
}

void TestSimulatorWindow::reachedFromMainWindowTab()
{
    m_db = std::make_unique<TempDatabase>();
    m_db->use();
    m_controller = std::make_unique<WindowController>();
    QVERIFY(m_controller->start());
    QPointer<MainWindow> main = m_controller->mainWindow();
    TabControl *tabs = main->tabStrip();
    QCOMPARE(tabs->count(), 5);
    QCOMPARE(tabs->tabText(4), QStringLiteral("人物模拟"));
    main->selectPage(MainWindow::QuestTab);

    // The main window goes away from inside its own tab click.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(4).center());
    QPointer<QWidget> simulator = m_controller->replacingWindow();
    QVERIFY(simulator);
    QCOMPARE(simulator->objectName(), QStringLiteral("SimulatorWindow"));
    QVERIFY(simulator->isVisible());
    QTRY_VERIFY(!main);
    QVERIFY(!m_controller->mainWindow());

    simulator->close();
    QTRY_VERIFY(!simulator);
    MainWindow *fresh = m_controller->mainWindow();
    QVERIFY(fresh);
    QVERIFY(fresh->isVisible());
    QCOMPARE(fresh->tabStrip()->currentIndex(), int(MainWindow::CharacterTab));
}

void TestSimulatorWindow::maxLevelBelowTen()
{
    HintRecorder hints;
    m_db = std::make_unique<TempDatabase>(QStringLiteral("5"));
    m_db->use();
    m_controller = std::make_unique<WindowController>();
    QVERIFY(m_controller->start());
    QPointer<MainWindow> main = m_controller->mainWindow();
    QSignalSpy finished(m_controller.get(), &WindowController::finished);

    main->selectPage(MainWindow::SimulatorTab);
    QCOMPARE(hints.messages.size(), 1);
    QVERIFY(hints.messages.first().contains(QStringLiteral("DJ 值“5”")));
    // Back to a fresh main window on its first page.
    QTRY_VERIFY(!main);
    QTRY_VERIFY(m_controller->mainWindow());
    QVERIFY(!m_controller->replacingWindow());
    QCOMPARE(m_controller->mainWindow()->tabStrip()->currentIndex(), int(MainWindow::CharacterTab));
    QCOMPARE(finished.size(), 0);
}

void TestSimulatorWindow::unreadableDatabase()
{
    HintRecorder hints;
    m_db = std::make_unique<TempDatabase>();
    db::setDatabaseFile(m_db->path() + QStringLiteral(".gone"));
    m_window = new SimulatorWindow;
    QVERIFY(!m_window->isLoaded());
    QCOMPARE(hints.messages.size(), 1);
    QVERIFY(hints.messages.first().contains(QStringLiteral("找不到数据库文件")));
    QTRY_VERIFY(!m_window);
}

QTEST_MAIN(TestSimulatorWindow)
#include "TestSimulatorWindow.moc"
