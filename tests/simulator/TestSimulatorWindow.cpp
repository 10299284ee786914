/*
 * Drives SimulatorWindow the way a player does, with clicks, typed keys and hover events on its
 * named child widgets, then checks the texts, states and saved builds that follow. open() makes a
 * TempDatabase whose argument sets the highest level on offer, then shows and activates a new
 * window; cleanup() deletes whatever window and controller a slot left. Planner slots take
 * snapshots with seen() and compare them after undo, redo, opening a saved build or importing a
 * share code. randomStep with fixed seeds produces long runs of mixed steps. Modal dialogs are
 * handled by callbacks given to closeNextModal before the click that opens them.
 */
#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/WindowController.h"
#include "db/Connection.h"
#include "db/SavedBuilds.h"
#include "simulator/SimulatorWindow.h"
#include "ui/TabControl.h"

#include "simulator/Build.h"
#include "simulator/ShareCode.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QProcess>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTreeWidget>
#include <QUndoStack>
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

    // The build planner
    void chosenSectShows();
    void batchBelowZero();
    void undoRedoRandomSteps();
    void typedNumberIsOneStep();
    void previewEqualsClick();
    void previewColours();
    void saveOpenDelete();
    void saveFailureKeepsThePlan();
    void compareBuilds();
    void shareCode();
    void foreignShareCode();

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

    // Every text and state a player sees of the plan.
    QStringList seen() const;
    // One random player step: a role, sect, level, acupoint, point or batch.
    void randomStep(QRandomGenerator &random);
    // Runs the dialog a click opens, handing it to act first.
    void clickWithDialog(const QString &button, std::function<void(QWidget *)> act);
    void triggerWithDialog(const QString &action, std::function<void(QWidget *)> act);

    std::unique_ptr<TempDatabase> m_db;
    // A QPointer, so it reads null once the window has deleted itself on close, which
    // unreadableDatabase waits for.
    QPointer<SimulatorWindow> m_window;
    // Set only by the slots that start from the main window.
    std::unique_ptr<WindowController> m_controller;
};

// delete on a null QPointer does nothing, so a slot whose window already closed itself is cleaned
// up the same way; the window goes before the controller.
void TestSimulatorWindow::cleanup()
{
    delete m_window.data();
    m_controller.reset();
}

SimulatorWindow *TestSimulatorWindow::open(const QString &dj)
{
    // The database must be in use before the window is constructed, because construction already
    // reads it, as unreadableDatabase shows with a missing file.
    m_db = std::make_unique<TempDatabase>(dj);
    m_db->use();
    m_window = new SimulatorWindow;
    m_window->show();
    // Ctrl+Z and Ctrl+Y belong to the active window.
    m_window->activateWindow();
    // Only warns rather than failing; the slots that press Ctrl+Z or Ctrl+Y depend on this
    // activation.
    if (!QTest::qWaitForWindowActive(m_window))
        qWarning("the simulator window did not become active");
    return m_window;
}

// Control arrays are widgets named array_index, e.g. Text1_0 to Text1_6, each read as a QLineEdit.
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
    // Goes through the popup and the Return key rather than setting the index, so the combo
    // reports the choice as it would a player's.
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    view->setCurrentIndex(combo->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(combo->currentText(), item);
}

void TestSimulatorWindow::typeInto(const QString &comboName, const QString &typed)
{
    // Selecting all first makes the typed keys replace the current text; the keys then arrive one
    // by one.
    QLineEdit *edit = child<QComboBox>(comboName)->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
}



// 丐帮's five attributes at level 10 with nothing spent, in the window's order 体质, 内力, 力量, 耐力, 敏捷.
static const QStringList Beggar10 { "30", "20", "60", "20", "20" };
// The seven derived values Text1_0 to Text1_6 for that build; 生命 and 真气 are shown in Label1 and
// Label2 instead.
static const QStringList Beggar10Derived { "157", "60", "102", "102", "278", "58", "25" };

// Before any sect, every figure is empty and the point frame is disabled, while the acupoints can
// already be set.
void TestSimulatorWindow::openingState()
{
    SimulatorWindow *w = open();
    QVERIFY(w->isLoaded());
    QCOMPARE(w->objectName(), QStringLiteral("SimulatorWindow"));
    QCOMPARE(w->windowTitle(), QStringLiteral("人物模拟"));
    // A fixed size: the minimum equals the maximum, 559 by 361.
    QCOMPARE(w->size(), QSize(559, 361));
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));

    // Every control the window is built from must exist under its object name, with the arrays
    // named name_index.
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
    // The level list runs from 10 to the database's maximum, 70 here; each acupoint list runs from
    // 0 to 70.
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

// Command1 to Command4 choose a role. Each role names its sects on Command5 and Command6, and only
// 封系 shows a third, Command7.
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
    // Command7 keeps the text 百花谷 even while hidden.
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

    // 西域密宗 shares 丐帮's starting row, Beggar10.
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

// Choosing a sect fills in its name, its starting attributes and a potential of 0, and enables the
// point frame.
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

// The first sect choice computes every figure at level 10, including the 生命 and 真气 bars that
// opened at 180 and 150.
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

// With 命门 not a number, Text1_0 shows 156 instead of the 157 computed with 命门 0, while the other
// figures and 生命 are computed as usual.
void TestSimulatorWindow::fixedFigureStaysWhereNotComputable()
{
    open();
    typeInto("Combo2_0", "x"); // 命门 is no number: 外功伤害 cannot be computed
    click("Command5");
    QCOMPARE(texts("Text1", 7), (QStringList { "156", "60", "102", "102", "278", "58", "25" }));
    QCOMPARE(child<QLabel>("Label1")->text(), QStringLiteral("生命  490/490"));
}

// At level 20 each attribute is 10 above the sect's level-10 row, e.g. 古墓's {30, 60, 20, 20, 20}
// becomes {40, 70, 30, 30, 30}.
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
    // (20 − 10) × 5 = 50.
    QCOMPARE(text("Text4"), QStringLiteral("50"));
}

// Command8, 9, 10 and 11 are families of five buttons, one per attribute, for +1, +5, −1 and −5.
// Lowering stops at what the sect and level gave.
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
    // −1 on 体质, which has nothing spent, is refused as well.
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

// At level 10 there is no potential, so +1 体质 and +5 耐力 are refused.
void TestSimulatorWindow::noPotentialNoRaise()
{
    open();
    click("Command5");
    click("Command8_0");
    click("Command9_3");
    QCOMPARE(texts("Text2", 5), Beggar10);
    QCOMPARE(text("Text4"), QStringLiteral("0"));
}

// Level 13 gives 15 potential, and three +1 on 敏捷 leave 12. A batch of 10 + 5 = 15 is refused with
// a hint and kept in the fields. 10 + 2 = 12 is taken, empties the fields and leaves 0.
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

// A field that is not a number is dropped without a hint: nothing is spent and the field is
// emptied.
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

// A typed level above the maximum is shown and applied as 70: each attribute +60 and (70 − 10) × 5
// = 300 potential. A level below 10 is taken as typed, giving −25.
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

// Text that is not a number, or an empty field, keeps the last applied level and its spent points.
// Typing 12 applies level 12 and gives the points back: 力量 62 and potential (12 − 10) × 5 = 10.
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

// Typing, Backspace and Delete in a display field leave its text and the derived figures
// unchanged.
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

// With 命门 not a number, 外功伤害 keeps 157 while the other figures follow: 璇玑 2 lifts 命中 from 278 to
// 284.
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

// A typed 99 is capped at 70; 曲池 70 raises 内功防御 from 102 to 207 and leaves 内功伤害 at 102.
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

// 阳谷 10 puts 外功防御 at 80 instead of 60, 承山 10 puts 躲闪 at 80 instead of 58, and 百会 10 adds 10 to 真气:
// 270 becomes 280.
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

// Starts from the main window: a click on tab 4 replaces it with the simulator, and closing the
// simulator brings back a fresh main window on CharacterTab. QuestTab is chosen first so the old
// window sat on another page.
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
    // The QPointer turns null once the main window has been deleted, which QTRY_VERIFY waits for
    // while events run.
    QTRY_VERIFY(!main);
    QVERIFY(!m_controller->mainWindow());

    simulator->close();
    QTRY_VERIFY(!simulator);
    MainWindow *fresh = m_controller->mainWindow();
    QVERIFY(fresh);
    QVERIFY(fresh->isVisible());
    QCOMPARE(fresh->tabStrip()->currentIndex(), int(MainWindow::CharacterTab));
}

// With a database maximum of 5, below the first level 10, opening the simulator page gives one
// hint naming the value and returns to a fresh main window.
void TestSimulatorWindow::maxLevelBelowTen()
{
    HintRecorder hints;
    m_db = std::make_unique<TempDatabase>(QStringLiteral("5"));
    m_db->use();
    m_controller = std::make_unique<WindowController>();
    QVERIFY(m_controller->start());
    QPointer<MainWindow> main = m_controller->mainWindow();
    // Must stay at zero: the controller goes on after the refusal.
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

// The database file points at a path that does not exist: the window reports it once, is not
// loaded, and deletes itself, which the QPointer shows.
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

// ---- the build planner ----

QStringList TestSimulatorWindow::seen() const
{
    QStringList out;
    for (const char *name : {"Text5", "Text4"})
        out << text(QString::fromLatin1(name));
    out << texts("Text1", 7) << texts("Text2", 5);
    out << child<QLabel>("Label1")->text() << child<QLabel>("Label2")->text();
    out << child<QComboBox>("Combo1")->currentText();
    for (int j = 0; j < 7; ++j)
        out << child<QComboBox>(QStringLiteral("Combo2_%1").arg(j))->currentText();
    for (int b = 5; b <= 7; ++b) {
        auto *button = child<QPushButton>(QStringLiteral("Command%1").arg(b));
        // Each sect button adds its text, then '*' when checked or a space, then 'h' when hidden
        // or 'v', so a change of choice or visibility shows in the snapshot.
        out << button->text() + (button->isChecked() ? u'*' : u' ') + (button->isHidden() ? u'h' : u'v');
    }
    out << (child<QGroupBox>("Frame2")->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"));
    return out;
}

void TestSimulatorWindow::randomStep(QRandomGenerator &random)
{
    // Before any sect, only role, sect and acupoint steps are drawn (kinds 0 to 2). With a sect,
    // kinds 5 to 9 all click a point button, half of all draws.
    const bool hasSect = child<QGroupBox>("Frame2")->isEnabled();
    const int kind = hasSect ? random.bounded(10) : random.bounded(3);
    switch (kind) {
    case 0:
        click(QStringLiteral("Command%1").arg(1 + random.bounded(4)));
        break;
    case 1: {
        const int sect = 5 + random.bounded(3);
        // Command7 is hidden for every role but 封系, so drawing it may do nothing.
        if (child<QPushButton>(QStringLiteral("Command%1").arg(sect))->isVisible())
            click(QStringLiteral("Command%1").arg(sect));
        break;
    }
    case 2: {
        const QString combo = QStringLiteral("Combo2_%1").arg(random.bounded(7));
        if (random.bounded(2))
            chooseFromList(combo, QString::number(random.bounded(71)));
        else
            typeInto(combo, QString::number(random.bounded(71)));
        break;
    }
    case 3:
        if (random.bounded(2))
            chooseFromList("Combo1", QString::number(10 + random.bounded(61)));
        else
            typeInto("Combo1", QString::number(10 + random.bounded(61)));
        break;
    case 4: {
        // Amounts include blanks, a negative, a letter and a decimal, so a batch may be taken,
        // partly dropped, or refused with a hint that the callers' HintRecorder catches.
        const QStringList amounts{"", "1", "3", "7", "-4", "x", "2.5", "12"};
        for (int i = 0; i < 5; ++i) {
            auto *field = child<QLineEdit>(QStringLiteral("Text3_%1").arg(i));
            field->clear();
            QTest::keyClicks(field, amounts[random.bounded(int(amounts.size()))]);
        }
        click("Command14");
        break;
    }
    default:
        // Any of the four families 8 to 11 and any of the five attributes; a refused step leaves
        // the build alone.
        click(QStringLiteral("Command%1_%2").arg(8 + random.bounded(4)).arg(random.bounded(5)));
        break;
    }
}

// The chosen sect's button stays checked. Another role's buttons check nothing, and returning to
// 物攻 checks 西域密宗 again.
void TestSimulatorWindow::chosenSectShows()
{
    open();
    QVERIFY(!child<QPushButton>("Command5")->isChecked());
    click("Command5");
    QVERIFY(child<QPushButton>("Command5")->isChecked());
    QVERIFY(!child<QPushButton>("Command6")->isChecked());
    click("Command6");
    QVERIFY(!child<QPushButton>("Command5")->isChecked());
    QVERIFY(child<QPushButton>("Command6")->isChecked());
    // Clicking the chosen sect again keeps it chosen.
    click("Command6");
    QVERIFY(child<QPushButton>("Command6")->isChecked());
    // Another role's buttons name other sects: none of them is chosen.
    click("Command3");
    for (const char *name : {"Command5", "Command6", "Command7"})
        QVERIFY2(!child<QPushButton>(QString::fromLatin1(name))->isChecked(), name);
    click("Command1");
    QVERIFY(child<QPushButton>("Command6")->isChecked());
}

// The window form of TestBuild's case: −99999 in 敏捷 is dropped without a hint, and at level 20
// beside 5 on 力量 only the 5 is spent, 50 − 5 = 45.
void TestSimulatorWindow::batchBelowZero()
{
    HintRecorder hints;
    open();
    click("Command5");
    QTest::keyClicks(child<QLineEdit>("Text3_4"), "-99999");
    click("Command14");
    QVERIFY(hints.messages.isEmpty());
    QCOMPARE(texts("Text2", 5), Beggar10);
    QCOMPARE(text("Text4"), QStringLiteral("0"));
    QCOMPARE(text("Text1_5"), QStringLiteral("58")); // 躲闪
    // Beside an amount that counts it takes nothing and gives nothing.
    chooseFromList("Combo1", "20");
    QTest::keyClicks(child<QLineEdit>("Text3_4"), "-99999");
    QTest::keyClicks(child<QLineEdit>("Text3_2"), "5");
    click("Command14");
    QCOMPARE(texts("Text2", 5), (QStringList{"40", "30", "75", "30", "30"}));
    QCOMPARE(text("Text4"), QStringLiteral("45"));
}

// After each random step, the snapshot and build are stored at the stack's index. A step that
// pushes nothing overwrites the same place, and resize drops places above the index. Ctrl+Z down
// to index 0, then Ctrl+Y back to the top, must reproduce every stored snapshot and build.
void TestSimulatorWindow::undoRedoRandomSteps()
{
    HintRecorder hints; // a batch beyond the potential
    SimulatorWindow *w = open();
    QUndoStack *stack = w->undoStack();
    QVERIFY(stack);
    QRandomGenerator random(200);
    // What the window showed at each place of the undo stack.
    QList<QStringList> shown{seen()};
    // Index 0 holds the opening state, before any step.
    QList<simulator::Build> builds{w->build()};
    for (int step = 0; step < 200; ++step) {
        randomStep(random);
        shown.resize(stack->index() + 1);
        builds.resize(stack->index() + 1);
        shown[stack->index()] = seen();
        builds[stack->index()] = w->build();
    }
    const int top = stack->index();
    // With seed 200, more than 100 of the 200 steps must have pushed, so most of the walk is
    // checked.
    QVERIFY(top > 100);
    for (int at = top; at > 0; --at) {
        QTest::keySequence(w, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(stack->index(), at - 1);
        QCOMPARE(seen(), shown[at - 1]);
        QVERIFY(w->build() == builds[at - 1]);
    }
    for (int at = 1; at <= top; ++at) {
        QTest::keySequence(w, QKeySequence(Qt::CTRL | Qt::Key_Y));
        QCOMPARE(stack->index(), at);
        QCOMPARE(seen(), shown[at]);
        QVERIFY(w->build() == builds[at]);
    }
}

// Typing 25 in the level list is one undo step, giving (25 − 10) × 5 = 75; typing 12 into 命门 is
// one more. Two undos return to the screen right after the sect choice.
void TestSimulatorWindow::typedNumberIsOneStep()
{
    SimulatorWindow *w = open();
    click("Command5");
    const QStringList before = seen();
    typeInto("Combo1", "25");
    QCOMPARE(text("Text4"), QStringLiteral("75"));
    typeInto("Combo2_0", "12");
    QTest::keySequence(w, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(child<QComboBox>("Combo2_0")->currentText(), QStringLiteral("0"));
    QCOMPARE(text("Text4"), QStringLiteral("75"));
    QTest::keySequence(w, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(seen(), before);
}

// After each random step, every enabled point button is hovered and the nine PreviewAfter labels
// are read before the click. The preview must equal the seven derived figures plus the 生命 and 真气
// numbers the click then shows.
void TestSimulatorWindow::previewEqualsClick()
{
    HintRecorder hints; // a batch beyond the potential
    SimulatorWindow *w = open();
    QRandomGenerator random(7);
    click("Command5");
    chooseFromList("Combo1", "30");
    for (int round = 0; round < 40; ++round) {
        randomStep(random);
        for (int family = 8; family <= 11; ++family) {
            for (int i = 0; i < 5; ++i) {
                auto *button = child<QPushButton>(QStringLiteral("Command%1_%2").arg(family).arg(i));
                if (!button->isEnabled())
                    continue;
                QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)));
                QApplication::sendEvent(button, &enter);
                // The preview is a child of the window named BuildPreview and must be visible
                // while the button is hovered.
                auto *preview = w->findChild<QWidget *>(QStringLiteral("BuildPreview"));
                QVERIFY2(preview && preview->isVisible(), qPrintable(button->objectName()));
                QStringList previewed;
                for (int k = 0; k < 9; ++k) {
                    auto *after = testsupport::child<QLabel>(preview, QStringLiteral("PreviewAfter_%1").arg(k));
                    QVERIFY2(after, "PreviewAfter");
                    previewed << after->text();
                }
                QTest::mouseClick(button, Qt::LeftButton);
                QStringList shown = texts("Text1", 7);
                for (const char *bar : {"Label1", "Label2"}) // "生命  490/490"
                    shown << child<QLabel>(QString::fromLatin1(bar))->text().section(u' ', -1).section(u'/', 0, 0);
                QCOMPARE(previewed, shown);
                // Leave ends the hover before the next button is tried.
                QEvent leave(QEvent::Leave);
                QApplication::sendEvent(button, &leave);
            }
        }
    }
}

// A gain is drawn mostly green, a loss mostly red, and an unchanged figure in the tooltip text
// colour.
void TestSimulatorWindow::previewColours()
{
    SimulatorWindow *w = open();
    click("Command5");
    chooseFromList("Combo1", "20");
    const auto hover = [&](const char *name) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(child<QPushButton>(QString::fromLatin1(name)), &enter);
        return w->findChild<QWidget *>(QStringLiteral("BuildPreview"));
    };
    const auto after = [](QWidget *preview, int k) {
        return preview->findChild<QLabel *>(QStringLiteral("PreviewAfter_%1").arg(k));
    };
    // The colour a label's text is drawn in.
    const auto ink = [](const QLabel *label) { return label->palette().color(label->foregroundRole()); };
    // +5 力量 at level 20: 外功伤害 (75 − 15) × 4 ÷ 3 + 97 = 177, up from 170
    QWidget *preview = hover("Command9_2");
    QVERIFY(preview);
    // 力量 70 at level 20: (70 − 15) × 4 ÷ 3 + 97 = 170.33, shown 170.
    QCOMPARE(testsupport::child<QLabel>(preview, QStringLiteral("PreviewBefore_0"))->text(), QStringLiteral("170"));
    QCOMPARE(after(preview, 0)->text(), QStringLiteral("177"));
    const QColor gain = ink(after(preview, 0));
    QVERIFY2(gain.green() > 2 * gain.red() && gain.green() > 2 * gain.blue(), qPrintable(gain.name()));
    // 外功防御 does not follow 力量: no colour of change
    QCOMPARE(after(preview, 1)->text(), QStringLiteral("90"));
    QCOMPARE(ink(after(preview, 1)), preview->palette().color(QPalette::ToolTipText));
    click("Command9_2");
    // −1 力量 then: 外功伤害 (74 − 15) × 4 ÷ 3 + 97 = 175.67, shown 176
    preview = hover("Command10_2");
    QCOMPARE(after(preview, 0)->text(), QStringLiteral("176"));
    const QColor loss = ink(after(preview, 0));
    QVERIFY2(loss.red() > 2 * loss.green() && loss.red() > 2 * loss.blue(), qPrintable(loss.name()));
    // At its floor 体质 cannot go lower: the preview says so and shows no change
    preview = hover("Command11_0");
    QVERIFY(testsupport::child<QLabel>(preview, QStringLiteral("PreviewTitle"))->text().contains(QStringLiteral("不能再减")));
    // The after-figure stays at the current 177, the value left by the +5 click.
    QCOMPARE(after(preview, 0)->text(), QStringLiteral("177"));
}

// The handler is given to closeNextModal before the click, because the click is what opens the
// dialog.
void TestSimulatorWindow::clickWithDialog(const QString &button, std::function<void(QWidget *)> act)
{
    testsupport::closeNextModal(std::move(act));
    click(button);
}

void TestSimulatorWindow::triggerWithDialog(const QString &action, std::function<void(QWidget *)> act)
{
    // Finds the window's QAction by object name; a missing one fails the slot with that name.
    auto *item = testsupport::child<QAction>(m_window, action);
    QVERIFY2(item, qPrintable(action));
    testsupport::closeNextModal(std::move(act));
    item->trigger();
}

// Fills in the 保存方案 dialog and presses its save button.
static void fillSaveDialog(QWidget *dialog, const QString &name, const QString &note)
{
    auto *nameField = testsupport::child<QLineEdit>(dialog, QStringLiteral("BuildName"));
    auto *noteField = testsupport::child<QLineEdit>(dialog, QStringLiteral("BuildNote"));
    auto *buttons = dialog->findChild<QDialogButtonBox *>();
    if (!nameField || !noteField || !buttons)
        return; // the caller finds nothing saved
    nameField->setText(name);
    noteField->setText(note);
    buttons->button(QDialogButtonBox::Save)->click();
}

// Selects the rows named in the list of a 打开方案 or 对比方案 dialog and
// presses its accepting button, or the button named by press.
static void chooseRows(QWidget *dialog, const QStringList &names, const char *press = "AcceptChosen")
{
    auto *list = testsupport::child<QTreeWidget>(dialog, QStringLiteral("SavedBuildList"));
    auto *button = testsupport::child<QPushButton>(dialog, QString::fromLatin1(press));
    if (!list || !button)
        return;
    list->clearSelection();
    // Selects exactly the rows whose first column holds a given name and clears the rest.
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        list->topLevelItem(row)->setSelected(names.contains(list->topLevelItem(row)->text(0)));
    button->click();
}

// Saves a 白驼山庄 plan with a note and keeps it when an overwrite is answered No. It then opens the
// plan over another one, undoes the opening, and deletes the plan with Yes.
void TestSimulatorWindow::saveOpenDelete()
{
    SimulatorWindow *w = open();
    click("Command2");
    click("Command6"); // 白驼山庄
    chooseFromList("Combo1", "30");
    click("Command9_1");
    chooseFromList("Combo2_2", "7");
    const QStringList planned = seen();
    clickWithDialog("SaveBuild", [](QWidget *d) { fillSaveDialog(d, QStringLiteral("法功 30"), QStringLiteral("内力优先")); });

    // Saving the same name again asks first; "No" keeps the dialog open.
    click("Command8_0");
    clickWithDialog("SaveBuild", [this](QWidget *d) {
        testsupport::closeNextModal([](QWidget *box) {
            if (auto *question = qobject_cast<QMessageBox *>(box))
                question->button(QMessageBox::No)->click();
        });
        fillSaveDialog(d, QStringLiteral("法功 30"), QString());
        QVERIFY(d->isVisible());
    });
    auto saved = db::savedBuilds();
    QVERIFY2(saved.ok(), qPrintable(saved.error));
    QCOMPARE(saved.value->size(), 1);
    QCOMPARE(saved.value->first().build.note, QStringLiteral("内力优先"));
    // Still the first save's note and its +5 on 内力.
    QCOMPARE(saved.value->first().build.points, (std::array<int, 5>{0, 5, 0, 0, 0}));

    // Something else on screen, then the saved build again.
    click("Command1");
    click("Command5");
    clickWithDialog("OpenBuild", [](QWidget *d) {
        auto *list = testsupport::child<QTreeWidget>(d, QStringLiteral("SavedBuildList"));
        if (!list || list->topLevelItemCount() != 1)
            return;
        // The list shows the build's main values: 白驼山庄, level 30, 真气
        // with 内力 60 + 20 + 5: (85 − 11) × 6 + 7 + 216
        const QTreeWidgetItem *row = list->topLevelItem(0);
        // Column 1 is the sect, column 2 the level and column 11 真气.
        QCOMPARE(row->text(1), QStringLiteral("白驼山庄"));
        QCOMPARE(row->text(2), QStringLiteral("30"));
        QCOMPARE(row->text(11), QStringLiteral("667"));
        chooseRows(d, {QStringLiteral("法功 30")});
    });
    // Opening restores every field of the planned screen as well as the note.
    QCOMPARE(seen(), planned);
    QCOMPARE(w->build().note, QStringLiteral("内力优先"));
    // Opening is a step like any other.
    testsupport::child<QAction>(w, QStringLiteral("UndoStep"))->trigger();
    QCOMPARE(text("Text5"), QStringLiteral("丐帮"));

    // 删除方案 asks, then the build is gone.
    clickWithDialog("OpenBuild", [](QWidget *d) {
        testsupport::closeNextModal([](QWidget *box) {
            if (auto *question = qobject_cast<QMessageBox *>(box))
                question->button(QMessageBox::Yes)->click();
        });
        chooseRows(d, {QStringLiteral("法功 30")}, "DeleteBuild");
    });
    saved = db::savedBuilds();
    QVERIFY(saved.value->isEmpty());
}

// A save refused because another program holds the database gives one hint saying so and that
// nothing was saved, and it leaves the plan on screen. The same save succeeds once the lock is
// gone.
void TestSimulatorWindow::saveFailureKeepsThePlan()
{
    if (!QFile::exists(QStringLiteral(SQLITE3_EXECUTABLE)))
        QFAIL("needs the sqlite3 shell (Debian package sqlite3)");
    HintRecorder hints;
    open();
    click("Command5");
    chooseFromList("Combo1", "15");
    // This first save happens before the lock, so the final count of 2 includes it.
    clickWithDialog("SaveBuild", [](QWidget *d) { fillSaveDialog(d, QStringLiteral("第一个"), QString()); });
    click("Command9_4");
    const QStringList planned = seen();
    // Another program holds the player's database.
    QProcess shell;
    QVERIFY(testsupport::holdLock(shell, m_db->playerPath(), "BEGIN EXCLUSIVE; SELECT count(*) FROM 人物方案;"));
    clickWithDialog("SaveBuild", [](QWidget *d) { fillSaveDialog(d, QStringLiteral("第二个"), QString()); });
    // Ending the shell releases the lock.
    shell.closeWriteChannel();
    shell.waitForFinished();
    QCOMPARE(hints.messages.size(), 1);
    QVERIFY2(hints.messages.first().contains(QStringLiteral("被其他程序占用")), qPrintable(hints.messages.first()));
    QVERIFY2(hints.messages.first().contains(QStringLiteral("没有保存")), qPrintable(hints.messages.first()));
    QCOMPARE(seen(), planned);
    // Saved once the other program has let go.
    clickWithDialog("SaveBuild", [](QWidget *d) { fillSaveDialog(d, QStringLiteral("第二个"), QString()); });
    QCOMPARE(db::savedBuilds().value->size(), 2);
}

// Compares the current plan with the saved one in a window. Rows whose first cell has a background
// different from a default item's are collected as header, current value and saved value.
void TestSimulatorWindow::compareBuilds()
{
    open();
    click("Command5");
    chooseFromList("Combo1", "20");
    clickWithDialog("SaveBuild", [](QWidget *d) { fillSaveDialog(d, QStringLiteral("丐帮 20"), QString()); });
    click("Command9_2"); // the current build: 力量 +5

    QStringList differing;
    bool closedByEsc = false;
    clickWithDialog("CompareBuilds", [&](QWidget *d) {
        testsupport::closeNextModal([&](QWidget *window) {
            auto *table = testsupport::child<QTableWidget>(window, QStringLiteral("BuildComparison"));
            if (window->objectName() != QLatin1String("CompareBuildsWindow") || !table)
                return;
            const QBrush plain = QTableWidgetItem().background();
            for (int row = 0; row < table->rowCount(); ++row) {
                if (table->item(row, 0)->background() != plain)
                    differing << table->verticalHeaderItem(row)->text() + u' ' + table->item(row, 0)->text() + u'/'
                            + table->item(row, 1)->text();
            }
            QTest::keyClick(window, Qt::Key_Escape);
            // Escape must close the comparison window.
            closedByEsc = !window->isVisible();
        });
        // The current plan is listed as （当前方案） beside the saved builds.
        chooseRows(d, {QStringLiteral("（当前方案）"), QStringLiteral("丐帮 20")});
    });
    // 力量 75 against 70, and what follows it; hand-worked as in raiseAndTakeBack
    QCOMPARE(differing, (QStringList{"力量 75/70", "潜力 45/50", "外功伤害 177/170", "内功伤害 138/134",
                                     "内功防御 138/134", "命中 338/318", "速度 36/35"}));
    QVERIFY(closedByEsc);
}

// Copies a 百花谷 plan's code to the clipboard and puts another plan on screen. It then imports the
// code through the input dialog and expects the old screen and build back.
void TestSimulatorWindow::shareCode()
{
    SimulatorWindow *w = open();
    click("Command3");
    click("Command7"); // 百花谷
    chooseFromList("Combo1", "40");
    // +5 耐力, +1 体质 and 血海 33 make the plan differ from the defaults in several fields.
    click("Command9_3");
    click("Command8_0");
    typeInto("Combo2_5", "33");
    const QStringList planned = seen();
    const simulator::Build build = w->build();

    auto *copy = testsupport::child<QAction>(w, QStringLiteral("CopyShareCode"));
    QVERIFY(copy);
    copy->trigger();
    const QString code = QGuiApplication::clipboard()->text();
    // Codes carry the JY1 prefix and stay under 64 characters, as in TestBuild.
    QVERIFY2(code.startsWith(QLatin1String("JY1")) && code.size() < 64, qPrintable(code));

    click("Command1");
    click("Command5");
    triggerWithDialog("ImportShareCode", [](QWidget *d) {
        auto *input = qobject_cast<QInputDialog *>(d);
        if (!input)
            return;
        // The copied code is offered already.
        QCOMPARE(input->textValue(), QGuiApplication::clipboard()->text());
        input->accept();
    });
    QCOMPARE(seen(), planned);
    QVERIFY(w->build() == build);
}

// Three codes are refused, each with its own hint: a web address, a damaged code, and a valid
// build above this database's maximum level. The screen and the number of undo steps stay as they
// were.
void TestSimulatorWindow::foreignShareCode()
{
    HintRecorder hints;
    SimulatorWindow *w = open();
    click("Command5");
    chooseFromList("Combo1", "25");
    const QStringList planned = seen();
    const int steps = w->undoStack()->count();
    const QStringList codes{QStringLiteral("https://example.com"), QStringLiteral("JY1ARQAAAABAAEBAQEBAQFFaA"),
                            // Level 99 above this database's maximum of 70
                            simulator::shareCode(simulator::withLevel(w->build(), 99))};
    for (const QString &code : codes) {
        triggerWithDialog("ImportShareCode", [code](QWidget *d) {
            if (auto *input = qobject_cast<QInputDialog *>(d)) {
                input->setTextValue(code);
                input->accept();
            }
        });
    }
    QCOMPARE(hints.messages.size(), 3);
    QVERIFY2(hints.messages[0].contains(QStringLiteral("不是本工具箱的分享码")), qPrintable(hints.messages[0]));
    QVERIFY2(hints.messages[1].contains(QStringLiteral("已损坏")), qPrintable(hints.messages[1]));
    QVERIFY2(hints.messages[2].contains(QStringLiteral("高于最高等级 70")), qPrintable(hints.messages[2]));
    QCOMPARE(seen(), planned);
    // A refused import pushes no undo step.
    QCOMPARE(w->undoStack()->count(), steps);
}

QTEST_MAIN(TestSimulatorWindow)
#include "TestSimulatorWindow.moc"
