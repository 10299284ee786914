/*
 * Drives the shop window through its fields and buttons. Command1 computes the opening cost into
 * Text2 and Command3 computes the running costs into Text7..Text9; Command2 and Command4 clear the
 * upper and lower frames. init builds and shows a new window before each test function and cleanup
 * destroys it. HintRecorder collects the messages shown, so tests can check both the hint and that
 * rejected input leaves earlier results untouched.
 */
#include "TestSupport.h"

#include "calc/ShopWindow.h"
#include "ui/WordsLabel.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using testsupport::HintRecorder;
using testsupport::child;

class TestShopWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layout();
    void labelsKeepTheirBlankRuns_data();
    void labelsKeepTheirBlankRuns();
    void openingCost();
    void runningCost_data();
    void runningCost();
    void emptySalesLeavesResults();
    void rejectedInputChangesNothing_data();
    void rejectedInputChangesNothing();
    void clears();

private:
    QLineEdit *field(const char *name) const { return child<QLineEdit>(m_window, name); }
    void type(const char *name, const QString &text) { QTest::keyClicks(field(name), text); }
    void click(const char *button) { QTest::mouseClick(child<QPushButton>(m_window, button), Qt::LeftButton); }
    // The three running-cost results in order: full funds (Text7), daily fee (Text8), net profit
    // (Text9).
    QStringList results() const;

    std::unique_ptr<ShopWindow> m_window;
};

// Runs before every test function, so each one starts with default field texts such as the 24 in
// Text5.
void TestShopWindow::init()
{
    m_window = std::make_unique<ShopWindow>();
    // With delete-on-close off, closing the window cannot delete an object that m_window still
    // owns.
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    m_window->show();
}

void TestShopWindow::cleanup()
{
    m_window.reset();
}

QStringList TestShopWindow::results() const
{
    return {field("Text7")->text(), field("Text8")->text(), field("Text9")->text()};
}

void TestShopWindow::layout()
{
    QCOMPARE(m_window->objectName(), QStringLiteral("ShopWindow"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("商会系统"));
    QCOMPARE(m_window->size(), QSize(355, 394));
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(child<QGroupBox>(m_window, "Frame1")->title(), QStringLiteral("开店/店面扩充"));
    QCOMPARE(child<QGroupBox>(m_window, "Frame2")->title(), QStringLiteral("维护费用计算"));
    // The opening hours start filled with 24; tests that never type into Text5 rely on this.
    QCOMPARE(field("Text5")->text(), QStringLiteral("24"));
    QVERIFY(field("Text10")->font().bold());
    // Result fields are read-only, input fields are not.
    for (const char *result : {"Text2", "Text7", "Text8", "Text9"})
        QVERIFY2(field(result)->isReadOnly(), result);
    for (const char *input : {"Text1", "Text3", "Text4", "Text5", "Text6", "Text10"})
        QVERIFY2(!field(input)->isReadOnly(), input);
    const QColor blue(0, 0, 255);
    // These labels are blue; Label7 is checked as a label that is not.
    for (const char *label : {"Label12", "Label2", "Label8", "Label9", "Label10"})
        QCOMPARE(child<QLabel>(m_window, label)->palette().color(QPalette::WindowText), blue);
    QVERIFY(child<QLabel>(m_window, "Label7")->palette().color(QPalette::WindowText) != blue);
}

void TestShopWindow::labelsKeepTheirBlankRuns_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");

    // Builds a run of n spaces; the field must fit inside the run.
    const auto blanks = [](int n) { return QString(n, u' '); };
    QTest::newRow("commerce index") << "Label12" << "Text10" << "本区商业指数：" + blanks(16) + "%";
    QTest::newRow("new counters") << "Label1" << "Text1" << "新开店：" + blanks(19) + "间";
    QTest::newRow("all counters") << "Label4" << "Text3" << "柜台总数：" + blanks(20) + "间";
    QTest::newRow("counters in operation") << "Label5" << "Text4"
                                           << "运营中的柜台数量：" + blanks(20) + "间" + blanks(6) + "(没运营的不算)";
    QTest::newRow("opening hours") << "Label6" << "Text5"
                                   << "经营时间：" + blanks(20) + "间" + blanks(6) + "(一般为24小时)";
}

// The field covers its label's run of blanks: it starts after the first
// word has ended and ends before the next word begins.
void TestShopWindow::labelsKeepTheirBlankRuns()
{
    QFETCH(QString, label);
    QFETCH(QString, field);
    QFETCH(QString, text);

    // words() yields, for each word, its x offset within the label and its text; the first two
    // words are used.
    auto *l = child<WordsLabel>(m_window, label);
    QCOMPARE(l->text(), text);
    const auto words = l->words();
    QVERIFY(words.size() >= 2);
    const QRect f = child<QLineEdit>(m_window, field)->geometry();
    // The right edge of the first word in window coordinates: label x, plus word offset, plus its
    // drawn width.
    const int firstWordEnd = l->x() + words[0].first + l->fontMetrics().horizontalAdvance(words[0].second);
    QVERIFY2(firstWordEnd <= f.left(), qPrintable(QString::number(firstWordEnd)));
    QVERIFY(f.left() + f.width() <= l->x() + words[1].first);
    // The label and the field share a vertical centre, using integer halves of their heights.
    QCOMPARE(l->y() + l->height() / 2, f.y() + f.height() / 2);
}

void TestShopWindow::openingCost()
{
    type("Text10", QStringLiteral("100"));
    type("Text1", QStringLiteral("1"));
    click("Command1");
    QCOMPARE(field("Text2")->text(), QStringLiteral("618000"));
    // A computed opening cost takes the highlight colour.
    QCOMPARE(field("Text2")->palette().color(QPalette::Text), QColor(0, 190, 255));
}

void TestShopWindow::runningCost_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("sales");
    QTest::addColumn<QStringList>("shown"); // Text7, Text8, Text9

    QTest::newRow("index 100") << "100" << "1000000" << QStringList{"3000000", "884000", "116000"};
    QTest::newRow("index 0") << "0" << "1000000" << QStringList{"0", "0", "1000000"};
    QTest::newRow("loss") << "100" << "500000" << QStringList{"3000000", "884000", "-384000"};
}

void TestShopWindow::runningCost()
{
    QFETCH(QString, index);
    QFETCH(QString, sales);
    QFETCH(QStringList, shown);

    // No hint is expected for valid input.
    HintRecorder hints;
    type("Text10", index);
    // Text5 is not typed, so the default 24 hours takes part in the fee.
    type("Text3", QStringLiteral("10"));
    type("Text4", QStringLiteral("8"));
    type("Text6", sales);
    click("Command3");
    QVERIFY(hints.messages.isEmpty());
    QCOMPARE(results(), shown);
    // A loss keeps the standard colour.
    if (shown[2].startsWith(u'-'))
        QCOMPARE(field("Text9")->palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
}

void TestShopWindow::emptySalesLeavesResults()
{
    HintRecorder hints;
    type("Text10", QStringLiteral("100"));
    type("Text3", QStringLiteral("10"));
    type("Text4", QStringLiteral("8"));
    type("Text6", QStringLiteral("1000000"));
    click("Command3");
    const QStringList before = results();
    QCOMPARE(before, (QStringList{"3000000", "884000", "116000"}));

    field("Text6")->clear();
    // Changing the counters would change every result, so identical results show that nothing was
    // recomputed.
    field("Text3")->setText(QStringLiteral("20")); // would change every result
    click("Command3");
    QCOMPARE(hints.messages, QStringList{QStringLiteral("销售额不能为空!")});
    QCOMPARE(results(), before);
}

void TestShopWindow::rejectedInputChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");

    // Each row empties or spoils one field, then presses the button that reads it; only that one
    // message may appear.
    QTest::newRow("index empty, opening") << "Text10" << "" << "Command1" << "商业指数不能为空!";
    QTest::newRow("counters empty, opening") << "Text1" << "" << "Command1" << "新开店间数不能为空!";
    QTest::newRow("index letters, opening") << "Text10" << "abc" << "Command1" << "商业指数必须是数字!";
    QTest::newRow("counters letters, opening") << "Text1" << "一" << "Command1" << "新开店间数必须是数字!";
    QTest::newRow("index letters, running") << "Text10" << "百" << "Command3" << "商业指数必须是数字!";
    QTest::newRow("all counters letters") << "Text3" << "x" << "Command3" << "柜台数必须是数字!";
    QTest::newRow("running counters letters") << "Text4" << "x" << "Command3" << "运营中的柜台数必须是数字!";
    QTest::newRow("hours empty") << "Text5" << "" << "Command3" << "经营时间不能为空!";
    QTest::newRow("hours letters") << "Text5" << "24h" << "Command3" << "经营时间必须是数字!";
    QTest::newRow("sales letters") << "Text6" << "1万" << "Command3" << "销售额必须是数字!";
}

// Both computations on valid inputs first, then one input spoilt.
void TestShopWindow::rejectedInputChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, button);
    QFETCH(QString, message);

    HintRecorder hints;
    type("Text10", QStringLiteral("100"));
    type("Text1", QStringLiteral("1"));
    type("Text3", QStringLiteral("10"));
    type("Text4", QStringLiteral("8"));
    type("Text6", QStringLiteral("1000000"));
    click("Command1");
    click("Command3");
    QVERIFY(hints.messages.isEmpty());
    const QStringList before{field("Text2")->text(), field("Text7")->text(), field("Text8")->text(),
                             field("Text9")->text()};

    // Both computations already hold valid results; one field is overwritten before its button is
    // pressed.
    field(qPrintable(name))->setText(text);
    click(qPrintable(button));
    QCOMPARE(hints.messages, QStringList{message});
    QCOMPARE((QStringList{field("Text2")->text(), field("Text7")->text(), field("Text8")->text(),
                          field("Text9")->text()}),
             before);
}

void TestShopWindow::clears()
{
    HintRecorder hints;
    const char *inputs[] = {"Text10", "Text1", "Text3", "Text4", "Text6"};
    for (const char *name : inputs)
        type(name, QStringLiteral("5"));
    click("Command1");
    click("Command3");

    // Command2 empties only the upper frame (Text1 and Text2).
    click("Command2");
    QCOMPARE(field("Text1")->text(), QString());
    QCOMPARE(field("Text2")->text(), QString());
    QCOMPARE(field("Text3")->text(), QStringLiteral("5")); // the lower frame stays

    // Command4 empties the whole lower frame, including the default 24 in Text5.
    click("Command4");
    for (const char *name : {"Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9"})
        QVERIFY2(field(name)->text().isEmpty(), name);
    QCOMPARE(field("Text10")->text(), QStringLiteral("5")); // never cleared

    // The opening hours went too.
    type("Text3", QStringLiteral("10"));
    type("Text4", QStringLiteral("8"));
    type("Text6", QStringLiteral("1"));
    click("Command3");
    QCOMPARE(hints.messages, QStringList{QStringLiteral("经营时间不能为空!")});
}

QTEST_MAIN(TestShopWindow)
#include "TestShopWindow.moc"
