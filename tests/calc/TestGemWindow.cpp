/*
 * Drives a real GemWindow through simulated typing and clicks. init builds and shows a fresh
 * window before every test and cleanup destroys it, so no state passes between tests. Fields and
 * buttons are found by object name: Text1 and Text2 take level and price, Command1 computes into
 * Text3 to Text6, and Command2 clears. HintRecorder collects the hint messages raised while it
 * lives, so the tests can check that exactly the expected hint, or none, appeared.
 */
#include "TestSupport.h"

#include "calc/GemWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using testsupport::HintRecorder;
using testsupport::child;

class TestGemWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layout();
    void compute_data();
    void compute();
    void computingTwiceKeepsOneSuffix();
    void failedCheckKeepsEarlierResults_data();
    void failedCheckKeepsEarlierResults();
    void clearEmptiesAllSix();

private:
    // Looks up a line edit by object name; the names are the contract the window must keep.
    QLineEdit *field(const char *name) const { return child<QLineEdit>(m_window, name); }
    void click(const char *button) { QTest::mouseClick(child<QPushButton>(m_window, button), Qt::LeftButton); }
    // Reads the four result fields in the order the expected lists use: level-1 gems, level-2
    // gems, level-3 gems, then the total.
    QStringList shown() const;

    // Owns the window under test; init replaces it and cleanup releases it.
    std::unique_ptr<GemWindow> m_window;
};

void TestGemWindow::init()
{
    m_window = std::make_unique<GemWindow>();
    // With delete-on-close off, closing the window cannot free it while the unique_ptr still owns
    // it.
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    m_window->show();
}

void TestGemWindow::cleanup()
{
    m_window.reset();
}

QStringList TestGemWindow::shown() const
{
    QStringList out;
    for (const char *name : {"Text3", "Text4", "Text5", "Text6"})
        out << field(name)->text();
    return out;
}

void TestGemWindow::layout()
{
    QCOMPARE(m_window->objectName(), QStringLiteral("GemWindow"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("宝石合成"));
    QCOMPARE(m_window->size(), QSize(281, 169));
    // Equal minimum and maximum sizes pin the window to one fixed size.
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMinimizeButtonHint));
    QCOMPARE(field("Text1")->geometry(), QRect(88, 16, 33, 23));
    QCOMPARE(field("Text6")->geometry(), QRect(152, 88, 89, 23));
}

void TestGemWindow::compute_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("level 1") << "1" << "1" << QStringList{"1 颗", "0 颗", "0 颗", "1万"};
    QTest::newRow("level 2") << "2" << "1" << QStringList{"2 颗", "1 颗", "0 颗", "2万"};
    QTest::newRow("level 3") << "3" << "1" << QStringList{"4 颗", "2 颗", "1 颗", "4万"};
    QTest::newRow("level 15") << "15" << "1" << QStringList{"16384 颗", "8192 颗", "4096 颗", "16384万"};
    QTest::newRow("level 15 at 0.33") << "15" << "0.33" << QStringList{"16384 颗", "8192 颗", "4096 颗", "5406.72万"};
}

void TestGemWindow::compute()
{
    QFETCH(QString, level);
    QFETCH(QString, price);
    QFETCH(QStringList, expected);

    HintRecorder hints;
    QTest::keyClicks(field("Text1"), level);
    QTest::keyClicks(field("Text2"), price);
    click("Command1");
    // A successful computation must raise no hint at all.
    QVERIFY(hints.messages.isEmpty());
    QCOMPARE(shown(), expected);
}

void TestGemWindow::computingTwiceKeepsOneSuffix()
{
    QTest::keyClicks(field("Text1"), QStringLiteral("3"));
    QTest::keyClicks(field("Text2"), QStringLiteral("1"));
    click("Command1");
    // The second click must give the same texts as the first, so recomputing may not stack a
    // second unit onto text that already has one.
    click("Command1");
    QCOMPARE(shown(), (QStringList{"4 颗", "2 颗", "1 颗", "4万"}));
}

void TestGemWindow::failedCheckKeepsEarlierResults_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("message");

    QTest::newRow("both empty") << "" << "" << "请输入宝石合成目标等级!";
    QTest::newRow("level 16") << "16" << "1" << "请输入宝石合成等级在1-15级!";
    QTest::newRow("level 0") << "0" << "1" << "请输入宝石合成等级在1-15级!";
    QTest::newRow("level 2.5") << "2.5" << "1" << "请输入宝石合成等级在1-15级!";
    QTest::newRow("price empty") << "3" << "" << "请输入宝石价格!";
    QTest::newRow("level letters") << "abc" << "1" << "宝石合成目标等级必须是数字!";
    QTest::newRow("price letters") << "3" << "abc" << "宝石价格必须是数字!";
}

void TestGemWindow::failedCheckKeepsEarlierResults()
{
    QFETCH(QString, level);
    QFETCH(QString, price);
    QFETCH(QString, message);

    HintRecorder hints;
    // A valid run with level 2 first fills the results with "2 颗", "1 颗", "0 颗" and "2万", to see
    // that they survive the failed run.
    QTest::keyClicks(field("Text1"), QStringLiteral("2"));
    QTest::keyClicks(field("Text2"), QStringLiteral("1"));
    click("Command1");
    const QStringList before = shown();

    // setText replaces the earlier "2" and "1"; keyClicks would append to them.
    field("Text1")->setText(level);
    field("Text2")->setText(price);
    click("Command1");
    // Exactly one hint, the first failing check, per click.
    QCOMPARE(hints.messages, QStringList{message});
    QCOMPARE(shown(), before);
}

void TestGemWindow::clearEmptiesAllSix()
{
    QTest::keyClicks(field("Text1"), QStringLiteral("4"));
    QTest::keyClicks(field("Text2"), QStringLiteral("2"));
    click("Command1");
    // Clearing must empty the two inputs as well as the four results.
    click("Command2");
    for (const char *name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"})
        QVERIFY2(field(name)->text().isEmpty(), name);
}

QTEST_MAIN(TestGemWindow)
#include "TestGemWindow.moc"
