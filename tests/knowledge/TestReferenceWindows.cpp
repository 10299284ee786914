/*
 * Tests the four reference windows opened from the main window's skill page. It covers how each
 * opens (modal over the main window, titled, fixed size, no maximize or minimize), how options and
 * labels are laid out, what a click reads and shows, how the scenic list is refreshed, how the
 * forging table is shaded, and what is reported when the database cannot be read. initTestCase
 * points settings at a temporary directory. Before each test, init builds a small database whose
 * rows differ from what the windows show before any read. The helpers options, labels and listed
 * collect widgets and texts by object name.
 */
#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/WindowController.h"
#include "base/Settings.h"
#include "db/Connection.h"
#include "knowledge/ForgingWindow.h"
#include "knowledge/FormationWindow.h"
#include "knowledge/ScenicSpotWindow.h"
#include "knowledge/WushuangWindow.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using testsupport::TempDatabase;
using testsupport::child;

class TestReferenceWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void opensModallyOverMainWindow_data();
    void opensModallyOverMainWindow();

    void wushuangCaptionsInFourColumns();
    void wushuangOpensOnFirstSkillWithoutReading();
    void wushuangClickShowsRow_data();
    void wushuangClickShowsRow();

    void scenicSpotsEveryRowInStoredOrderEachOpening();

    void formationStartsWithNothingChosen();
    void formationClickShowsText_data();
    void formationClickShowsText();

    void forgingTableShadedAndTinted();

    void unreadableDatabaseIsReported();

private:
    // Gathers the buttons named Option1_0 up to Option1_(count − 1), in index order.
    static QList<QRadioButton *> options(const QWidget *window, int count);
    // Returns the texts of Label1, Label2 and Label3: the name, the rage line and the description
    // line.
    static QStringList labels(const QWidget *window);
    // Returns the text of each list item, top to bottom.
    static QStringList listed(const QListWidget *list);

    // Lives as long as the test object. It holds the settings file and serves as the parent of the
    // missing database path in the last test.
    QTemporaryDir m_settingsDir;
    // Replaced in init before each test, so edits one test makes do not reach the next.
    std::unique_ptr<TempDatabase> m_db;
};

void TestReferenceWindows::initTestCase()
{
    // Runs once, before the first test: all settings go to a file inside the temporary directory.
    base::setSettingsFile(m_settingsDir.filePath(QStringLiteral("toolbox.ini")));
}

void TestReferenceWindows::init()
{
    // The windows' options are found by clicking their Chinese captions.
    REQUIRE_CJK_FACE(QString());
    // 回春术 differs from the laid-out labels, so a read at opening would show.
    m_db = std::make_unique<TempDatabase>();
    // 回春术 is stored with rage 99 so that a read is visible against the laid-out 40. 不屈 has an
    // empty description, and 八门金锁阵 has NULL text. The doubled quote in the third scenic row is
    // SQL's escape for one quote, which is listed as 阿里'的. 二龙出水阵 and 珍宝 have no rows at all.
    m_db->exec(QStringLiteral(
        "INSERT INTO 无双技能 VALUES ('回春术', 99, '数据库里的回春术。');"
        "INSERT INTO 无双技能 VALUES ('高级回春术', 70, '恢复己方指定单位上限12%+800的生命。');"
        "INSERT INTO 无双技能 VALUES ('不屈', 30, '');"
        "INSERT INTO 名胜古迹 VALUES ('雁塔晨钟 — 长安城 (135,88)');"
        "INSERT INTO 名胜古迹 VALUES ('白马寺 — 洛阳城 (40,52)');"
        "INSERT INTO 名胜古迹 VALUES ('阿里''的驼铃泉 — 敦煌 (12,7)');"
        "INSERT INTO 阵法简介 VALUES ('一字长蛇阵', '五人一字排开，首尾相应。');"
        "INSERT INTO 阵法简介 VALUES ('十面埋伏阵', '十面设伏，围而歼之。');"
        "INSERT INTO 阵法简介 VALUES ('八门金锁阵', NULL)"));
    m_db->use();
}

QList<QRadioButton *> TestReferenceWindows::options(const QWidget *window, int count)
{
    QList<QRadioButton *> out;
    for (int i = 0; i < count; ++i) {
        // The option buttons are named Option1_ followed by their index from 0.
        out << child<QRadioButton>(window, QStringLiteral("Option1_%1").arg(i));
    }
    return out;
}

QStringList TestReferenceWindows::labels(const QWidget *window)
{
    QStringList out;
    // These three labels are shared by the layout checks and the click tests of the skill window.
    for (const char *name : {"Label1", "Label2", "Label3"})
        out << child<QLabel>(window, QString::fromLatin1(name))->text();
    return out;
}

QStringList TestReferenceWindows::listed(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

void TestReferenceWindows::opensModallyOverMainWindow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");

    // Client areas in twips ÷ 15.
    QTest::newRow("无双技能") << "Command16" << "WushuangWindow" << "无双技能" << QSize(470, 478);
    QTest::newRow("名胜坐标") << "Command14" << "ScenicSpotWindow" << "名胜坐标" << QSize(249, 414);
    QTest::newRow("阵法介绍") << "Command17" << "FormationWindow" << "阵法介绍" << QSize(295, 280);
    QTest::newRow("装备打造属性") << "Command18" << "ForgingWindow" << "装备打造属性" << QSize(886, 180);
}

void TestReferenceWindows::opensModallyOverMainWindow()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QSize, client);

    // The controller builds and shows the main window; start() must succeed before anything is
    // clicked.
    WindowController controller;
    QVERIFY(controller.start());
    MainWindow *main = controller.mainWindow();
    // The four buttons sit on the skill page, which is selected before the click.
    main->selectPage(MainWindow::SkillTab);

    // The capture is set up before the click that opens the window, and records the window, its
    // parent and whether that parent was on screen.
    testsupport::ModalCapture shown;
    QTest::mouseClick(child<QPushButton>(main, button), Qt::LeftButton);

    // The window was modal over the main window and is gone after closing.
    QVERIFY2(shown.wait(), "no modal window came");
    // The main window was already showing when the dialog came up.
    QVERIFY(shown.parentShown);
    QCOMPARE(shown.parent, main);
    // The captured window pointer becomes null once the window has closed and been deleted.
    // QTRY_VERIFY waits for that.
    QTRY_VERIFY(!shown.window);
    // Closing the reference window neither replaces nor hides the main window.
    QCOMPARE(controller.mainWindow(), main);
    QVERIFY(main->isVisible());

    // Its laid-out form, opened on its own.
    std::unique_ptr<QDialog> w;
    if (window == QLatin1String("WushuangWindow"))
        w = std::make_unique<WushuangWindow>();
    else if (window == QLatin1String("ScenicSpotWindow"))
        w = std::make_unique<ScenicSpotWindow>();
    else if (window == QLatin1String("FormationWindow"))
        w = std::make_unique<FormationWindow>();
    else
        w = std::make_unique<ForgingWindow>();
    // The unique_ptr owns the window, so deletion on close is turned off. Otherwise a close would
    // delete the window a second time.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(w->objectName(), window);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->size(), client);
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    // Neither the maximize hint nor the minimize hint may be set.
    QVERIFY(!(w->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
}

void TestReferenceWindows::wushuangCaptionsInFourColumns()
{
    WushuangWindow w;
    const QStringList published = QStringLiteral(
        "回春术, 高级回春术, 纳气诀, 高级纳气诀, 妙手回春·群体, 鼓舞·群体, 当头棒喝, 当头棒喝·群体, 神鬼乱舞, "
        "力劈华山, 噬血术, 吸星功, 排山倒海, 七伤拳, 夺魂, 去烦恼指, 裂骨断筋, 铁掌功, 铁掌功·群体, 铁布衫, "
        "铁布衫·群体, 混元功, 混元功·群体, 金钟罩, 金钟罩·群体, 放下屠刀, 放下屠刀·群体, 丢盔弃甲, 丢盔弃甲·群体, "
        "袈裟伏魔功, 袈裟伏魔功·群体, 破衲功, 破衲功·群体, 小挪移, 大挪移, 绊马索, 拒马桩, 水上漂, 金刚不坏体, "
        "金刚不坏体·群体, 怒火燎原, 平心静气, 起死回生, 倒转轮回, 狮子吼, 不动禅, 阎王敌, 五行遁, 不屈, 必中, 狡猾, "
        "愤怒, 简易, 无限, 精致, 永久, 耐用, 武神, 药师, 珍宝")
                                    .split(QStringLiteral(", "));
    // The published list has exactly 60 names, and since there is no button Option1_60, the window
    // has exactly 60 options.
    QCOMPARE(published.size(), 60);
    QVERIFY(!w.findChild<QRadioButton *>(QStringLiteral("Option1_60")));
    const QList<QRadioButton *> all = options(&w, 60);
    for (int i = 0; i < 60; ++i) {
        QCOMPARE(all[i]->text(), published[i]);
        // Only the first option starts checked.
        QCOMPARE(all[i]->isChecked(), i == 0);
        // Column by column, fifteen to a column, inside the window.
        const QRadioButton *top = all[i - i % 15];
        // i − i % 15 is the index of the column's top button. For i = 37 that is 30, the top of
        // the third column.
        QCOMPARE(all[i]->x(), top->x());
        // Buttons are evenly spaced, using the gap between the first two. For i = 37 the button
        // sits 7 gaps below button 30.
        QCOMPARE(all[i]->y(), top->y() + (i % 15) * (all[1]->y() - all[0]->y()));
        // The first button of each later column (15, 30, 45) starts at or right of the far edge of
        // the button 15 places before it, so the columns do not overlap.
        if (i >= 15 && i % 15 == 0)
            QVERIFY(all[i]->x() >= all[i - 15]->x() + all[i - 15]->width());
        QVERIFY(w.rect().contains(all[i]->geometry()));
        // A button at least as wide as its size hint shows its whole caption.
        QVERIFY2(all[i]->sizeHint().width() <= all[i]->width(), qPrintable(all[i]->text()));
    }
}

void TestReferenceWindows::wushuangOpensOnFirstSkillWithoutReading()
{
    WushuangWindow w;
    // Frame1 lies directly inside Picture1.
    QCOMPARE(child<QWidget>(&w, QStringLiteral("Frame1"))->parentWidget()->objectName(),
             QStringLiteral("Picture1"));
    // At opening the labels show rage 40, not the database's 99, so the first skill's text is laid
    // out and no row has been read.
    QCOMPARE(labels(&w), (QStringList{"回春术", "所需怒气：40", "技能描述：恢复己方指定单位上限6%+300的生命。"}));
    const struct
    {
        const char *name;
        QColor colour;
        bool bold;
    } looks[] = {{"Label1", QColor(255, 0, 0), true},
                 {"Label2", QColor(0, 0, 255), false},
                 {"Label3", QColor(255, 0, 255), false}};
    // Each label's text colour comes from the WindowText role of its palette, and only Label1 is
    // bold.
    for (const auto &look : looks) {
        const QLabel *label = child<QLabel>(&w, QString::fromLatin1(look.name));
        QCOMPARE(label->palette().color(QPalette::WindowText), look.colour);
        QCOMPARE(label->font().bold(), look.bold);
    }
}

void TestReferenceWindows::wushuangClickShowsRow_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("another skill")
        << QList<int>{1} << QStringList{"高级回春术", "所需怒气：70", "技能描述：恢复己方指定单位上限12%+800的生命。"};
    // Going back to option 0 reads its row, so the database's 99 now replaces the laid-out 40.
    QTest::newRow("back to the first skill reads its row")
        << QList<int>{1, 0} << QStringList{"回春术", "所需怒气：99", "技能描述：数据库里的回春术。"};
    // Index 59 is 珍宝, which has no row: its name with 暂无资料 for both fields.
    QTest::newRow("skill without a row")
        << QList<int>{1, 59} << QStringList{"珍宝", "所需怒气：暂无资料", "技能描述：暂无资料"};
    // Index 48 is 不屈, whose row has rage 30 and an empty description.
    QTest::newRow("row with an empty description")
        << QList<int>{48} << QStringList{"不屈", "所需怒气：30", "技能描述：暂无资料"};
}

void TestReferenceWindows::wushuangClickShowsRow()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QStringList, shown);

    WushuangWindow w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    // The window is shown so that the mouse clicks reach its buttons.
    w.show();
    const QList<QRadioButton *> all = options(&w, 60);
    for (int index : clicks)
        QTest::mouseClick(all[index], Qt::LeftButton);
    // The last button clicked is the one left checked.
    QVERIFY(all[clicks.last()]->isChecked());
    QCOMPARE(labels(&w), shown);
}

void TestReferenceWindows::scenicSpotsEveryRowInStoredOrderEachOpening()
{
    const QStringList stored = {QStringLiteral("雁塔晨钟 — 长安城 (135,88)"), QStringLiteral("白马寺 — 洛阳城 (40,52)"),
                                QStringLiteral("阿里'的驼铃泉 — 敦煌 (12,7)")};
    {
        ScenicSpotWindow w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        auto *list = child<QListWidget>(&w, QStringLiteral("List1"));
        // The list covers the whole client area of the window.
        QCOMPARE(list->geometry(), w.rect());
        QCOMPARE(listed(list), stored);
    }
    // This row is added after the first window has closed. The second window lists it at the end,
    // so each opening reads the table again, in stored order.
    m_db->exec(QStringLiteral("INSERT INTO 名胜古迹 VALUES ('西湖断桥 — 杭州城 (88,140)')"));
    ScenicSpotWindow again;
    again.setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(listed(child<QListWidget>(&again, QStringLiteral("List1"))),
             stored + QStringList{QStringLiteral("西湖断桥 — 杭州城 (88,140)")});
}

void TestReferenceWindows::formationStartsWithNothingChosen()
{
    FormationWindow w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    // These are the ten published names, in button order.
    const QStringList published = {"一字长蛇阵", "二龙出水阵", "天地三才阵", "四门兜底阵", "五虎群羊阵",
                                   "六丁六甲阵", "北斗七星阵", "八门金锁阵", "九字连环阵", "十面埋伏阵"};
    const QList<QRadioButton *> all = options(&w, 10);
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(all[i]->text(), published[i]);
        QVERIFY(!all[i]->isChecked());
        QCOMPARE(all[i]->parentWidget()->objectName(), QStringLiteral("Frame1"));
        // Left column 0-4, right column 5-9, top to bottom.
        QCOMPARE(all[i]->x(), all[i / 5 * 5]->x());
        // i % 5 is the row within the column. For i = 7 that is 2, so button 7 lines up with
        // button 2, and by i / 5 * 5 = 5 it shares button 5's x.
        QCOMPARE(all[i]->y(), all[i % 5]->y());
    }
    // The right column (5–9) sits to the right of the left column (0–4).
    QVERIFY(all[5]->x() > all[0]->x());
    // The text box is empty until a formation is chosen.
    QCOMPARE(child<QPlainTextEdit>(&w, QStringLiteral("Text1"))->toPlainText(), QString());
}

void TestReferenceWindows::formationClickShowsText_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");

    QTest::newRow("first formation") << 0 << "五人一字排开，首尾相应。";
    QTest::newRow("last formation") << 9 << "十面设伏，围而歼之。";
    // Index 7, 八门金锁阵, has a row with NULL text; index 1, 二龙出水阵, has no row. Both show the name
    // followed by ：暂无资料.
    QTest::newRow("row with an absent text") << 7 << "八门金锁阵：暂无资料";
    QTest::newRow("formation without a row") << 1 << "二龙出水阵：暂无资料";
}

void TestReferenceWindows::formationClickShowsText()
{
    QFETCH(int, index);
    QFETCH(QString, text);

    FormationWindow w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    // One click on the chosen option fills Text1.
    QTest::mouseClick(options(&w, 10)[index], Qt::LeftButton);
    QCOMPARE(child<QPlainTextEdit>(&w, QStringLiteral("Text1"))->toPlainText(), text);
}

void TestReferenceWindows::forgingTableShadedAndTinted()
{
    ForgingWindow w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    QWidget *picture = child<QWidget>(&w, QStringLiteral("Picture1"));
    // The picture is one pixel narrower and shorter than the 886×180 client area, and lies within
    // it.
    QCOMPARE(picture->size(), QSize(885, 179));
    QVERIFY(w.rect().contains(picture->geometry()));

    // Sample the paper just under the top rule of the first attribute cell
    // of each row, clear of the text.
    const QImage image = picture->grab().toImage();
    // All samples are taken at x = 40, inside the first attribute cell.
    auto at = [&](int y) { return image.pixelColor(40, y); };
    const QColor white(255, 255, 255);
    // Both header rows are shaded, not white.
    QVERIFY(at(2) != white);  // kinds
    QVERIFY(at(22) != white); // attributes
    // Row r is sampled at y = 41 + 20r: row 2 at 81, row 4 at 121 and row 6 at 161.
    const int firstRowTop = 41;
    const int rowHeight = 20;
    // Rows 2, 4 and 6 are tinted, and the other four rows stay white.
    const char *tints[] = {"", "", "green", "", "blue", "", "pink"}; // levels 1 … 60
    for (int row = 0; row < 7; ++row) {
        const QColor c = at(firstRowTop + row * rowHeight);
        const QByteArray tint = tints[row];
        // For pink, red and blue both exceed green.
        if (tint.isEmpty())
            QCOMPARE(c, white);
        else if (tint == "green")
            QVERIFY(c.green() > c.red() && c.green() > c.blue());
        else if (tint == "blue")
            QVERIFY(c.blue() > c.red() && c.blue() > c.green());
        else
            QVERIFY(c.red() > c.green() && c.blue() > c.green());
    }
}

void TestReferenceWindows::unreadableDatabaseIsReported()
{
    // This path lies in a subdirectory that was never created, so no database file can be found.
    // It replaces the one init set up.
    db::setDatabaseFile(m_settingsDir.filePath(QStringLiteral("missing/SJK.db")));
    // Records each hint message shown from here on, in order.
    testsupport::HintRecorder hints;

    ScenicSpotWindow scenic;
    scenic.setAttribute(Qt::WA_DeleteOnClose, false);
    // The scenic list reads as the window is built, and it stays empty when the read fails.
    QCOMPARE(child<QListWidget>(&scenic, QStringLiteral("List1"))->count(), 0);

    WushuangWindow wushuang;
    wushuang.setAttribute(Qt::WA_DeleteOnClose, false);
    wushuang.show();
    // Option 2 is 纳气诀; the click tries to read its row.
    QTest::mouseClick(options(&wushuang, 60)[2], Qt::LeftButton);
    // A failed read looks like a missing row: the name, with 暂无资料 for both fields.
    QCOMPARE(labels(&wushuang), (QStringList{"纳气诀", "所需怒气：暂无资料", "技能描述：暂无资料"}));

    FormationWindow formation;
    formation.setAttribute(Qt::WA_DeleteOnClose, false);
    formation.show();
    QTest::mouseClick(options(&formation, 10)[0], Qt::LeftButton);
    QCOMPARE(child<QPlainTextEdit>(&formation, QStringLiteral("Text1"))->toPlainText(),
             QStringLiteral("一字长蛇阵：暂无资料"));

    // One "提示" each, naming what could not be read and why.
    QCOMPARE(hints.messages.size(), 3);
    // The expected prefixes follow the order of the reads: scenic as its window is built, then the
    // skill click, then the formation click.
    const char *what[] = {"无法读取名胜坐标：", "无法读取无双技能资料：", "无法读取阵法介绍："};
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(hints.messages[i].startsWith(QString::fromUtf8(what[i])), qPrintable(hints.messages[i]));
        // The message is longer than its prefix, so a reason follows it.
        QVERIFY(hints.messages[i].size() > QString::fromUtf8(what[i]).size());
    }
}

QTEST_MAIN(TestReferenceWindows)
#include "TestReferenceWindows.moc"
