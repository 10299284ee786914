#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/WindowController.h"
#include "ui/FieldRules.h"
#include "ui/TabControl.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTabBar>
#include <QTest>
#include <QThread>
#include <QTreeView>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <type_traits>

using testsupport::TempDatabase;

// A player's session with the keyboard alone, the keys pressed through a
// real X server as a keyboard presses them: xdotool sends them to the
// toolbox's windows, which run in this process on the xcb platform, so the
// test reads what the windows show. Needs an X server (run under
// xvfb-run, Debian package xvfb) and xdotool (Debian package xdotool).
class TestKeyboardUnderX : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void keyboardOnlySession();
    void middleButtonPaste_data();
    void middleButtonPaste();

private:
    std::unique_ptr<TempDatabase> m_db;
    std::unique_ptr<WindowController> m_controller;
};

namespace {

const char NeedsX[] = "needs an X server: run under xvfb-run (Debian package xvfb) with QT_QPA_PLATFORM=xcb";
const char NeedsXdotool[] = "needs xdotool (Debian package xdotool) to press keys through the X server";

bool runXdotool(const QStringList &arguments, QString *error = nullptr)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    const bool ok
        = xdotool.waitForFinished(20000) && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
    if (!ok && error)
        *error = QStringLiteral("xdotool %1: %2 %3")
                     .arg(arguments.join(u' '), xdotool.errorString(),
                          QString::fromLocal8Bit(xdotool.readAllStandardError()));
    return ok;
}

// The session runs on its own thread, so that the toolbox's windows, their
// modal loops included, keep running on the main thread meanwhile. It
// presses keys with xdotool and reads the windows on the main thread.
class Session
{
public:
    explicit Session(WindowController *controller)
        : m_controller(controller)
    {
    }

    std::atomic<bool> done{false};
    std::atomic<bool> stop{false};
    QStringList steps; // what was done, for a failure report
    QString failure; // the first failed check

    void run()
    {
        play();
        // Whatever a failure left open goes, so the main thread's loop ends.
        if (!failure.isEmpty()) {
            onGui([] {
                for (int i = 0; i < 5; ++i) {
                    if (QWidget *popup = QApplication::activePopupWidget())
                        popup->close();
                    if (QWidget *modal = QApplication::activeModalWidget())
                        modal->close();
                }
                return true;
            });
        }
        done = true;
    }

private:
    template <class F>
    std::invoke_result_t<F> onGui(F f)
    {
        std::invoke_result_t<F> result{};
        QMetaObject::invokeMethod(
            qApp, [&] { result = f(); }, Qt::BlockingQueuedConnection);
        return result;
    }

    bool fail(const QString &what)
    {
        if (failure.isEmpty())
            failure = what;
        return false;
    }

    // xdotool key: names as xdotool knows them ("ctrl+a", "Tab", "Return").
    bool keys(const QString &names)
    {
        steps << QStringLiteral("key ") + names;
        QString error;
        return runXdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")}
                              + names.split(u' '),
                          &error)
            || fail(error);
    }

    bool type(const QString &text)
    {
        steps << QStringLiteral("type ") + text;
        QString error;
        return runXdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text}, &error)
            || fail(error);
    }

    // Waits until what the windows show equals expected; reads on the main thread.
    bool expect(const QString &what, const std::function<QString()> &shown, const QString &expected)
    {
        QString last;
        for (int i = 0; i < 200 && !stop; ++i) {
            last = onGui(shown);
            if (last == expected)
                return true;
            QThread::msleep(50);
        }
        return fail(QStringLiteral("%1: shows \"%2\", expected \"%3\"").arg(what, last, expected));
    }

    MainWindow *main() const { return m_controller->mainWindow(); }

    QString focused() const { return testsupport::focusName(QApplication::focusWidget()); }
    QString activeWindow() const { return testsupport::focusName(QApplication::activeWindow()); }

    // What a field of the active window shows.
    static QString text(const QString &name)
    {
        QWidget *window = QApplication::activeWindow();
        if (!window)
            return QStringLiteral("(no active window)");
        if (auto *combo = window->findChild<QComboBox *>(name))
            return combo->currentText();
        if (auto *edit = window->findChild<QLineEdit *>(name))
            return edit->text();
        if (auto *label = window->findChild<QLabel *>(name))
            return label->text();
        return QStringLiteral("(no field %1)").arg(name);
    }

    bool expectFocus(const QString &window, const QString &field)
    {
        return expect(
            QStringLiteral("the focus"), [this] { return activeWindow() + u'/' + focused(); }, window + u'/' + field);
    }

    bool expectText(const QString &field, const QString &expected)
    {
        return expect(
            field, [field] { return text(field); }, expected);
    }

    bool expectPage(int page)
    {
        return expect(
            QStringLiteral("the page"),
            [this] { return main() ? QString::number(main()->tabStrip()->currentIndex()) : QString(); },
            QString::number(page));
    }

    // Presses Tab until the focus is on field, at most limit times.
    bool tabTo(const QString &field, int limit = 20)
    {
        for (int i = 0; i < limit; ++i) {
            if (onGui([this] { return focused(); }) == field)
                return true;
            if (!keys(QStringLiteral("Tab")))
                return false;
            QThread::msleep(100);
        }
        return expect(
            QStringLiteral("Tab to ") + field, [this] { return focused(); }, field);
    }

    // A modal window over the main window opens by Space on its button and
    // closes by Esc, giving the focus back to the button.
    bool openAndEscape(const QString &button, const QString &window, const QString &focusIn)
    {
        return tabTo(button) && keys(QStringLiteral("space")) && expectFocus(window, focusIn)
            && keys(QStringLiteral("Escape")) && expectFocus(QStringLiteral("MainWindow"), button);
    }

    void play()
    {
        const QString mainWindow = QStringLiteral("MainWindow");
        const bool ok =
            // 人物: levels 1 to 10 picked with the keys; Enter calculates.
            // 89 + 195 + 373 + 650 + 1049 + 1597 + 2318 + 3238 + 4384 = 13893.
            expectFocus(mainWindow, QStringLiteral("Combo1")) && keys(QStringLiteral("ctrl+a"))
            && type(QStringLiteral("1")) && keys(QStringLiteral("Tab"))
            && expectFocus(mainWindow, QStringLiteral("Combo2")) && keys(QStringLiteral("ctrl+a"))
            && type(QStringLiteral("10")) && keys(QStringLiteral("Return"))
            && expectText(QStringLiteral("Text1"), QStringLiteral("13893"))
            && expectText(QStringLiteral("Combo1"), QStringLiteral("1"))
            // Ctrl+F: the question search, from any page.
            && keys(QStringLiteral("ctrl+f")) && expectPage(MainWindow::QuestionTab)
            && expectFocus(mainWindow, QStringLiteral("Text11")) && type(QStringLiteral("kbd42"))
            && expect(
                QStringLiteral("rows found"), [this] { return rowCount(); }, QStringLiteral("2"))
            // Tab into the list; the arrows move through it and the answer follows.
            && tabTo(QStringLiteral("ListView1")) && keys(QStringLiteral("Down"))
            && expectText(QStringLiteral("Label9"), QStringLiteral("题目：kbd42 second question"))
            && expectText(QStringLiteral("Label10"), QStringLiteral("答案：b2"))
            // 添加题目 replaces the main window; it opens in its first box.
            && keys(QStringLiteral("shift+Tab")) && expectFocus(mainWindow, QStringLiteral("Command10"))
            && keys(QStringLiteral("space"))
            && expectFocus(QStringLiteral("AddQuestionWindow"), QStringLiteral("Text1"))
            && type(QStringLiteral("kbd42 third question")) && keys(QStringLiteral("Tab")) && type(QStringLiteral("c3"))
            && keys(QStringLiteral("Tab"))
            && expectFocus(QStringLiteral("AddQuestionWindow"), QStringLiteral("Command1"))
            && keys(QStringLiteral("space"))
            && expect(
                QStringLiteral("the message"), [] { return messageText(); }, QStringLiteral("添加新题目成功!"))
            && keys(QStringLiteral("Return"))
            && expect(
                QStringLiteral("the message"), [] { return messageText(); }, QString())
            // Esc closes it; the main window comes back in its search box.
            && keys(QStringLiteral("Escape")) && expectPage(MainWindow::QuestionTab)
            && expectFocus(mainWindow, QStringLiteral("Text11")) && type(QStringLiteral("kbd42"))
            && expect(
                QStringLiteral("rows found"), [this] { return rowCount(); }, QStringLiteral("3"))
            && tabTo(QStringLiteral("ListView1")) && keys(QStringLiteral("End"))
            && expectText(QStringLiteral("Label10"), QStringLiteral("答案：c3"))
            // The help menu by its access key; each window closes with Esc.
            && keys(QStringLiteral("alt+h")) && keys(QStringLiteral("Return"))
            && expectFocus(QStringLiteral("AboutWindow"), QStringLiteral("(nothing)")) && keys(QStringLiteral("Escape"))
            && expectFocus(mainWindow, QStringLiteral("ListView1")) && keys(QStringLiteral("alt+h Down Return"))
            && expectFocus(QStringLiteral("SendMessageWindow"), QStringLiteral("Combo1"))
            && keys(QStringLiteral("Escape")) && expectFocus(mainWindow, QStringLiteral("ListView1"))
            && keys(QStringLiteral("alt+h Down Down Return"))
            && expectFocus(QStringLiteral("ChangeLogWindow"), QStringLiteral("Text1")) && keys(QStringLiteral("Escape"))
            && expectFocus(mainWindow, QStringLiteral("ListView1"))
            // 技能, two pages back: the meridian window takes "5 Tab 9 Tab 7".
            // Acupoint 1 from 5 to 9, both included: 154 + 198 + 253 + 319 + 418
            // experience and 50 + 70 + 90 + 110 + 140 money.
            && keys(QStringLiteral("ctrl+Prior")) && expectPage(MainWindow::SkillTab)
            && expectFocus(mainWindow, QStringLiteral("Combo6")) && tabTo(QStringLiteral("Command5"))
            && keys(QStringLiteral("space")) && expectFocus(QStringLiteral("MeridianWindow"), QStringLiteral("Text1_0"))
            && type(QStringLiteral("5")) && keys(QStringLiteral("Tab")) && type(QStringLiteral("9"))
            && keys(QStringLiteral("Tab")) && type(QStringLiteral("7")) && keys(QStringLiteral("Return"))
            && expectText(QStringLiteral("Text1_0"), QStringLiteral("5"))
            && expectText(QStringLiteral("Text2_0"), QStringLiteral("9"))
            && expectText(QStringLiteral("Text1_1"), QStringLiteral("7"))
            && expectText(QStringLiteral("Text3_0"), QStringLiteral("1342"))
            && expectText(QStringLiteral("Text4_0"), QStringLiteral("460")) && keys(QStringLiteral("Escape"))
            && expectPage(MainWindow::SkillTab)
            && expectFocus(mainWindow, QStringLiteral("Combo6"))
            // The reference and gem windows, each opened with Space and closed with Esc.
            && openAndEscape(QStringLiteral("Command18"), QStringLiteral("ForgingWindow"), QStringLiteral("(nothing)"))
            && openAndEscape(QStringLiteral("Command17"), QStringLiteral("FormationWindow"),
                             QStringLiteral("Option1_0"))
            && openAndEscape(QStringLiteral("Command16"), QStringLiteral("WushuangWindow"), QStringLiteral("Option1_0"))
            // 宝石合成: level 15 at 0.33万 needs 2^14 level-1 gems.
            && tabTo(QStringLiteral("Command15")) && keys(QStringLiteral("space"))
            && expectFocus(QStringLiteral("GemWindow"), QStringLiteral("Text1")) && type(QStringLiteral("15"))
            && keys(QStringLiteral("Tab")) && type(QStringLiteral("0.33")) && keys(QStringLiteral("Return"))
            && expectText(QStringLiteral("Text3"), QStringLiteral("16384 颗"))
            && expectText(QStringLiteral("Text6"), QStringLiteral("5406.72万")) && keys(QStringLiteral("Escape"))
            && expectFocus(mainWindow, QStringLiteral("Command15"))
            && openAndEscape(QStringLiteral("Command14"), QStringLiteral("ScenicSpotWindow"), QStringLiteral("List1"))
            // 商会系统 opens in its top field; a commerce index of 0 costs nothing.
            && tabTo(QStringLiteral("Command11")) && keys(QStringLiteral("space"))
            && expectFocus(QStringLiteral("ShopWindow"), QStringLiteral("Text10")) && type(QStringLiteral("0"))
            && keys(QStringLiteral("Tab")) && type(QStringLiteral("2")) && keys(QStringLiteral("Return"))
            && expectText(QStringLiteral("Text2"), QStringLiteral("0")) && keys(QStringLiteral("Escape"))
            && expectPage(MainWindow::SkillTab)
            && expectFocus(mainWindow, QStringLiteral("Combo6"))
            // 人物模拟, the tab before 人物: the simulator opens on its first role.
            && keys(QStringLiteral("ctrl+Prior")) && expectPage(MainWindow::CharacterTab)
            && keys(QStringLiteral("ctrl+Prior"))
            && expectFocus(QStringLiteral("SimulatorWindow"), QStringLiteral("Command1"))
            && keys(QStringLiteral("Escape")) && expectPage(MainWindow::CharacterTab)
            && expectFocus(mainWindow, QStringLiteral("Combo1"));
        Q_UNUSED(ok);
    }

    QString rowCount() const
    {
        auto *list = main() ? main()->findChild<QTreeView *>(QStringLiteral("ListView1")) : nullptr;
        return list ? QString::number(list->model()->rowCount()) : QString();
    }

    static QString messageText()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        return box ? box->text() : QString();
    }

    WindowController *m_controller;
};

// Sees the middle button's release on its way to a field, before the field
// or its filters do.
class MiddleReleaseWatch : public QObject
{
public:
    explicit MiddleReleaseWatch(QWidget *field)
        : m_field(field)
    {
        qApp->installEventFilter(this);
    }
    bool released = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_field && event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton)
            released = true;
        return false;
    }

private:
    QWidget *m_field;
};

} // namespace

void TestKeyboardUnderX::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), NeedsX);
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(), NeedsXdotool);
    QVERIFY2(runXdotool({QStringLiteral("getmouselocation")}), NeedsXdotool);

    m_db = TempDatabase::copyOfGameDatabase();
    // Questions only these rows hold, found by typing a plain word.
    m_db->exec(QStringLiteral("INSERT INTO 答题库 (题目, 答案) VALUES ('kbd42 first question', 'a1');"
                              "INSERT INTO 答题库 (题目, 答案) VALUES ('kbd42 second question', 'b2')"));
    m_db->use();
}

void TestKeyboardUnderX::cleanup()
{
    m_controller.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestKeyboardUnderX::keyboardOnlySession()
{
    m_controller = std::make_unique<WindowController>();
    QVERIFY(m_controller->start());

    Session session(m_controller.get());
    std::thread player([&session] { session.run(); });
    // The windows run here until the session ends; a session that hangs is
    // told to stop, and the loop runs on until it has.
    if (!QTest::qWaitFor([&session] { return session.done.load(); }, 300000)) {
        session.stop = true;
        (void)QTest::qWaitFor([&session] { return session.done.load(); }, 60000);
    }
    player.join();
    QVERIFY2(session.failure.isEmpty(),
             qPrintable(session.failure + QStringLiteral("\nafter: ") + session.steps.join(QStringLiteral(" | "))));
}

void TestKeyboardUnderX::middleButtonPaste_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("expected");

    // The field starts empty; the middle button pastes the X selection.
    QTest::newRow("digits-only takes digits") << "digits-only"
                                              << "45"
                                              << "45";
    QTest::newRow("digits-only refuses letters") << "digits-only"
                                                 << "4a"
                                                 << "";
    QTest::newRow("no-typing refuses digits") << "no-typing"
                                              << "45"
                                              << "";
}

void TestKeyboardUnderX::middleButtonPaste()
{
    QFETCH(QString, rule);
    QFETCH(QString, selection);
    QFETCH(QString, expected);

    QVERIFY2(QGuiApplication::clipboard()->supportsSelection(), NeedsX);
    QLineEdit field;
    ui::applyEntryRule(&field,
                       rule == QLatin1String("no-typing") ? calc::EntryRule::NoTyping : calc::EntryRule::DigitsOnly);
    field.resize(200, 30);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    QGuiApplication::clipboard()->setText(selection, QClipboard::Selection);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection), selection);

    MiddleReleaseWatch watch(&field);
    const QPoint centre = field.mapToGlobal(field.rect().center());
    QVERIFY(runXdotool({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y())}));
    QVERIFY(runXdotool({QStringLiteral("click"), QStringLiteral("2")}));
    QTRY_VERIFY2(watch.released, "the middle button's release never reached the field");
    QCOMPARE(field.text(), expected);
}

QTEST_MAIN(TestKeyboardUnderX)
#include "TestKeyboardUnderX.moc"
