/*
 * Checks how the question list shares its width between the 题目 (column 1) and 答案 (column 2)
 * columns. shareWidth is tested as plain arithmetic on the available width and the widest question
 * and answer. The other tests go through listWith: it writes a database from a table of rows,
 * starts the window on the question page, and types ？ into Text11. It then waits for the search,
 * which runs off the window's thread, to fill ListView1 before the columns are measured.
 */
#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/WindowController.h"
#include "base/Settings.h"
#include "knowledge/QuestionColumns.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QTreeView>

using knowledge::ColumnWidths;
using testsupport::TempDatabase;
using testsupport::child;

// Registered so a QTest data column can hold ColumnWidths.
Q_DECLARE_METATYPE(ColumnWidths)

namespace {

// Short questions with long answers (the players' report: 答案 cut short
// while 题目 had room to spare), and the other way round.
const char *const ShortQuestions[][2] = {
    {"一加一？", "二，不过在科举里要写成汉字“贰”才算对"},
    {"李白字？", "太白，号青莲居士，又号谪仙人"},
};
// Questions far wider than their answers, the opposite case to ShortQuestions.
const char *const LongQuestions[][2] = {
    {"科举制度中殿试由谁主持，考中者按名次分为几甲，第一甲第一名称作什么？", "皇帝"},
    {"回春术恢复上限百分之六加三百点的生命，是否对全队有效果？", "对"},
};

} // namespace

class TestQuestionColumns : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void shareWidth_data();
    void shareWidth();
    void columnsFollowTheRows_data();
    void columnsFollowTheRows();
    void emptyListKeepsLaidOutWidths();
    void rowTooltipHoldsQuestionAndAnswer();

private:
    // Builds into m_db and m_controller, which cleanup resets. Returns null if the controller does
    // not start, the list is not found, the window is never exposed or the search does not finish,
    // and callers QVERIFY the result.
    QTreeView *listWith(const char *const (*rows)[2], int count);

    QTemporaryDir m_settingsDir;
    std::unique_ptr<TempDatabase> m_db;
    std::unique_ptr<WindowController> m_controller;
};

void TestQuestionColumns::initTestCase()
{
    // Keeps whatever the window saves, such as column widths, in the temporary directory.
    base::setSettingsFile(m_settingsDir.filePath(QStringLiteral("toolbox.ini")));
}

void TestQuestionColumns::cleanup()
{
    // The window goes before the database it was started on.
    m_controller.reset();
    m_db.reset();
}

QTreeView *TestQuestionColumns::listWith(const char *const (*rows)[2], int count)
{
    m_db = std::make_unique<TempDatabase>();
    for (int i = 0; i < count; ++i)
        m_db->exec(QStringLiteral("INSERT INTO 答题库 (题目, 答案) VALUES ('%1', '%2')")
                       .arg(QString::fromUtf8(rows[i][0]), QString::fromUtf8(rows[i][1])));
    m_db->use();
    m_controller = std::make_unique<WindowController>();
    if (!m_controller->start())
        return nullptr;
    MainWindow *main = m_controller->mainWindow();
    main->selectPage(MainWindow::QuestionTab);
    auto *list = child<QTreeView>(main, QStringLiteral("ListView1"));
    // The column widths depend on the viewport's real width, so the window must be exposed before
    // the search fills the list and the widths are read.
    if (!list || !QTest::qWaitForWindowExposed(main))
        return nullptr;
    // Every question of these banks holds a ？.
    child<QLineEdit>(main, QStringLiteral("Text11"))->setText(QStringLiteral("？"));
    // The search runs off the window's thread.
    return testsupport::waitForSearch(main) ? list : nullptr;
}

void TestQuestionColumns::shareWidth_data()
{
    // Worked from the rows below, with 517 available. When both needs fit, the answer gets its
    // need and the question the rest: 517−150 = 367. When they don't, a column needing at most
    // half keeps its need and the other takes the rest: 517−60 = 457, or 517−150 = 367. When both
    // exceed half they share in proportion, and the answer takes 517−310 = 207, so the two still
    // add up to 517.
    QTest::addColumn<int>("available");
    QTest::addColumn<int>("questionNeed");
    QTest::addColumn<int>("answerNeed");
    QTest::addColumn<ColumnWidths>("widths");

    QTest::newRow("both fit: the answer its need, the question the rest")
        << 517 << 300 << 150 << ColumnWidths{367, 150};
    QTest::newRow("short questions, long answers: the answers shown whole")
        << 517 << 200 << 250 << ColumnWidths{267, 250};
    QTest::newRow("fit exactly") << 500 << 250 << 250 << ColumnWidths{250, 250};
    QTest::newRow("long questions, short answers") << 517 << 800 << 60 << ColumnWidths{457, 60};
    QTest::newRow("long answers, short questions") << 517 << 150 << 700 << ColumnWidths{150, 367};
    // 517 × 600 / 1000 = 310.2.
    QTest::newRow("both longer than half: in proportion") << 517 << 600 << 400 << ColumnWidths{310, 207};
}

void TestQuestionColumns::shareWidth()
{
    QFETCH(int, available);
    QFETCH(int, questionNeed);
    QFETCH(int, answerNeed);
    QFETCH(ColumnWidths, widths);
    // Pure arithmetic, with no window involved.
    const ColumnWidths got = knowledge::shareWidth(available, questionNeed, answerNeed);
    QCOMPARE(got.question, widths.question);
    QCOMPARE(got.answer, widths.answer);
}

void TestQuestionColumns::columnsFollowTheRows_data()
{
    QTest::addColumn<bool>("shortQuestions");
    QTest::newRow("short questions, long answers") << true;
    QTest::newRow("long questions, short answers") << false;
}

void TestQuestionColumns::columnsFollowTheRows()
{
    QFETCH(bool, shortQuestions);
    const auto rows = shortQuestions ? ShortQuestions : LongQuestions;
    QTreeView *list = listWith(rows, 2);
    QVERIFY(list);
    QCOMPARE(list->model()->rowCount(), 2);
    // Column 0 stays hidden in every layout.
    QVERIFY(list->isColumnHidden(0));

    // Together the two columns fill the list: nothing left empty, nothing to scroll sideways.
    QCOMPARE(list->columnWidth(1) + list->columnWidth(2) + list->columnWidth(3), list->viewport()->width());
    QVERIFY(!list->horizontalScrollBar()->isVisible());

    // Needs are measured with the list's own font as the widest question and the widest answer
    // among the two rows.
    const QFontMetrics metrics(list->font());
    int question = 0, answer = 0;
    for (int i = 0; i < 2; ++i) {
        question = std::max(question, metrics.horizontalAdvance(QString::fromUtf8(rows[i][0])));
        answer = std::max(answer, metrics.horizontalAdvance(QString::fromUtf8(rows[i][1])));
    }
    if (shortQuestions) {
        // Every answer shown whole, and every question too (they are short).
        QVERIFY2(list->columnWidth(2) > answer,
                 qPrintable(QStringLiteral("答案 %1 px for answers of %2 px").arg(list->columnWidth(2)).arg(answer)));
        // With short questions, both needs fit, so the question column is also wider than its
        // widest text.
        QVERIFY(list->columnWidth(1) > question);
    } else {
        // The short answers whole; the questions take all the rest.
        QVERIFY(list->columnWidth(2) > answer);
        // The long questions cannot fit, so the answer column, holding its whole answers, is the
        // narrower one.
        QVERIFY(list->columnWidth(2) < list->columnWidth(1));
    }
}

void TestQuestionColumns::emptyListKeepsLaidOutWidths()
{
    QTreeView *list = listWith(ShortQuestions, 2);
    QVERIFY(list);
    // Checks first that the filled list moved away from 106, so the final compare shows the width
    // coming back rather than never changing.
    QVERIFY(list->columnWidth(2) != 106);
    // A search that finds nothing: the laid-out 6000 and 1600 twips.
    child<QLineEdit>(m_controller->mainWindow(), QStringLiteral("Text11"))->setText(QStringLiteral("无此题"));
    QVERIFY(testsupport::waitForSearch(m_controller->mainWindow()));
    QCOMPARE(list->model()->rowCount(), 0);
    // 题目 gives up the narrow 分类 column's width.
    QCOMPARE(list->columnWidth(1) + list->columnWidth(3), 400);
    // At 15 twips per pixel, 6000 twips is 400 px and 1600 twips is 106.67, kept as 106.
    QCOMPARE(list->columnWidth(2), 106);
    QVERIFY(list->isColumnHidden(0));
}

void TestQuestionColumns::rowTooltipHoldsQuestionAndAnswer()
{
    QTreeView *list = listWith(LongQuestions, 2);
    QVERIFY(list);
    for (int row = 0; row < 2; ++row) {
        for (int column : {1, 2}) {
            const QRect cell = list->visualRect(list->model()->index(row, column));
            QVERIFY(cell.isValid());
            // A ToolTip help event sent to the viewport at the cell's centre, with its global
            // position mapped, is what Qt delivers when the mouse rests there. Both the question
            // cell and the answer cell must give the same text.
            QHelpEvent help(QEvent::ToolTip, cell.center(), list->viewport()->mapToGlobal(cell.center()));
            QApplication::sendEvent(list->viewport(), &help);
            // Rows inserted by listWith give no category, and the tooltip shows them as 玩家添加.
            const QString expected = QStringLiteral("题目：") + QString::fromUtf8(LongQuestions[row][0])
                + QStringLiteral("\n答案：") + QString::fromUtf8(LongQuestions[row][1])
                + QStringLiteral("\n分类：玩家添加");
            // QTRY_COMPARE keeps processing events and retrying for a while, so a tooltip shown
            // after sendEvent returns still counts.
            QTRY_COMPARE(QToolTip::text(), expected);
            // The two cells of a row expect the same text, so hiding the tooltip stops the next
            // compare from passing on the text left by the previous cell.
            QToolTip::hideText();
        }
    }
}

QTEST_MAIN(TestQuestionColumns)
#include "TestQuestionColumns.moc"
