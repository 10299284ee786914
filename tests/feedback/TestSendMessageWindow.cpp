/*
 * Drives SendMessageWindow through its widgets under a pinned clock, a private settings file and a
 * fake network description, then checks the log lines, the mail a local SMTP test server records,
 * and what stays in the boxes after a failure. initTestCase builds the settings path and the route
 * and interface files once for the whole run. Before each test, init pins the clock and deletes
 * the settings file, and cleanup releases the clock. openWindow gives every test the same
 * ConnectionSources, so the lines logged on opening never differ between tests. Tests that need
 * mail settings write them with testsupport::writeSettings before they open the window.
 */
#include "TestSupport.h"

#include "base/Clock.h"
#include "base/Settings.h"
#include "feedback/SendMessageWindow.h"

#include "SmtpServer.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkInterface>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using testsupport::child;

namespace {

// The credentials the local SMTP server is started with. The mail settings of the successful tests
// point at the same values.
const QString User = QStringLiteral("123456789");
const QString Password = QStringLiteral("localtestpw");
const QString Address = QStringLiteral("author@mail.test");

// The bracketed time that ends every timed line. It matches the clock pinned in init, so if one
// changes the other must change with it.
const QString Stamp = QStringLiteral("【2012-09-05   14:03:07】");
// Sending and Sent are the two lines one successful press adds, in this order. Failed is only the
// prefix of an error line.
const QString Sending = QStringLiteral(">> 正向【青石客】发送信息,请稍等.....") + Stamp;
const QString Sent = QStringLiteral(">> 已向 【青石客】发送一条信息...") + Stamp;
const QString Failed = QStringLiteral(">> 出现错误 : "); // then the reason and the stamp

// Copies the item texts in list order. Tests compare a slice starting at `before`, which leaves
// out the lines logged on opening.
QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

class TestSendMessageWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layout();
    void connectionLinesOnOpening();
    void typeIsChosenNotTyped();
    void emptyInputs_data();
    void emptyInputs();
    void sendsThroughLocalServer_data();
    void sendsThroughLocalServer();
    void failedSendKeepsInputs_data();
    void failedSendKeepsInputs();
    void plainLoginOnlyForThisComputer();
    void silentServerCanBeCancelled();
    void closingWindowEndsSend();
    void plainPasswordWarning_data();
    void plainPasswordWarning();

private:
    std::unique_ptr<SendMessageWindow> openWindow();

    // Holds the settings file and the fake route and net files for the whole test case. It is
    // removed when the test object is destroyed.
    QTemporaryDir m_dir;
    // Stands in for the interface directory and contains one subdirectory per interface.
    QString m_netDir;
};

void TestSendMessageWindow::initTestCase()
{
    // The mail goes straight to 127.0.0.1, whatever proxy this machine uses.
    for (const char *name : { "http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY" })
        qunsetenv(name);
    // Redirects the program's settings into the temporary directory, so a real settings file is
    // never read or written.
    base::setSettingsFile(m_dir.filePath(QStringLiteral("toolbox.ini")));

    // A machine online through eth0.
    m_netDir = m_dir.filePath(QStringLiteral("net"));
    // mkpath creates both "net" and "net/eth0" in one call.
    QVERIFY(QDir().mkpath(m_netDir + QStringLiteral("/eth0")));
    // Paths are relative to m_dir. "route" has the column layout of Linux's /proc/net/route, a
    // header and one row for eth0, and the eth0 files mirror sysfs attribute files.
    const struct {
        const char *file;
        const char *text;
    } files[] = { { "route",
                      "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
                      "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n" },
        { "net/eth0/operstate", "up\n" }, { "net/eth0/type", "1\n" }, { "net/eth0/flags", "0x1003\n" } };
    for (const auto &f : files) {
        QFile file(m_dir.filePath(QString::fromLatin1(f.file)));
        // A failed QVERIFY in initTestCase aborts the whole test case, not just one test.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(f.text);
    }
}

void TestSendMessageWindow::init()
{
    // The offset is 8 × 3600 = 28800 seconds, which is the "+0800" that the mail's Date header
    // must carry in sendsThroughLocalServer.
    base::setClock([] { return QDateTime(QDate(2012, 9, 5), QTime(14, 3, 7), Qt::OffsetFromUTC, 8 * 3600); });
    // Each test starts with no settings at all, so a test sees only the settings it writes itself.
    QFile::remove(base::settingsFile());
}

void TestSendMessageWindow::cleanup()
{
    // Pairs with init: an empty function replaces the pinned clock after every test.
    base::setClock({});
}

std::unique_ptr<SendMessageWindow> TestSendMessageWindow::openWindow()
{
    feedback::ConnectionSources sources;
    // Only the IPv4 route file exists; the IPv6 path is never created.
    sources.ipv4Routes = m_dir.filePath(QStringLiteral("route"));
    sources.ipv6Routes = m_dir.filePath(QStringLiteral("no_ipv6_route"));
    sources.interfaces = m_netDir;
    // Starts from an empty environment rather than the process's own, so the only proxy variable
    // seen is the one inserted next.
    sources.environment = QProcessEnvironment();
    sources.environment.insert(QStringLiteral("https_proxy"), QStringLiteral("http://10.0.0.1:3128"));
    // With systemProxy reporting none, the proxy line logged on opening can only come from the
    // https_proxy entry.
    sources.systemProxy = [] { return false; };
    auto window = std::make_unique<SendMessageWindow>(nullptr, sources);
    // Turned off so closing the window does not delete it while the unique_ptr still owns it.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    return window;
}

void TestSendMessageWindow::layout()
{
    auto w = openWindow();
    QCOMPARE(w->objectName(), QStringLiteral("SendMessageWindow"));
    QCOMPARE(w->windowTitle(), QStringLiteral("发送消息"));
    QCOMPARE(w->size(), QSize(376, 303));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!(w->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));

    const struct {
        const char *name;
        QRect geometry;
    } controls[]
        = { { "Label1", { 8, 13, 81, 25 } }, { "Combo1", { 80, 8, 209, 22 } }, { "Command1", { 304, 8, 65, 25 } },
              { "Label2", { 8, 40, 121, 25 } }, { "Text2", { 8, 64, 361, 145 } }, { "List1", { 8, 208, 361, 64 } } };
    for (const auto &c : controls)
        QCOMPARE(child<QWidget>(w, QString::fromLatin1(c.name))->geometry(), c.geometry);
    QCOMPARE(child<QLabel>(w, "Label1")->text(), QStringLiteral("信息类型："));
    QCOMPARE(child<QLabel>(w, "Label2")->text(), QStringLiteral("信息内容描述："));
    QCOMPARE(child<QPushButton>(w, "Command1")->text(), QStringLiteral("发送"));

    auto *combo = child<QComboBox>(w, "Combo1");
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    QCOMPARE(items, (QStringList { "发现BUG", "提供建议", "新增题目", "其它" }));
    // The starting text "BUG" is not one of the four items: the combo is editable and begins with
    // its own edit text.
    QCOMPARE(combo->currentText(), QStringLiteral("BUG"));
    QCOMPARE(child<QPlainTextEdit>(w, "Text2")->toPlainText(), QString());
    // Text2 starts empty and keeps its vertical scroll bar even when empty.
    QCOMPARE(child<QPlainTextEdit>(w, "Text2")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

void TestSendMessageWindow::connectionLinesOnOpening()
{
    // Every test gets these three lines from the shared ConnectionSources, which is why other
    // tests skip them by slicing from `before`.
    auto w = openWindow();
    // No time stamps on these lines.
    QCOMPARE(texts(child<QListWidget>(w, "List1")),
        (QStringList { ">>已经连接Internet", ">>您是通过局域网连接上网的", ">>您是通过代理服务器上网的" }));
}

void TestSendMessageWindow::typeIsChosenNotTyped()
{
    auto w = openWindow();
    auto *combo = child<QComboBox>(w, "Combo1");
    combo->lineEdit()->setFocus();
    // Typing and a backspace must leave the text as it was, so the type can only come from the
    // items.
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("abc"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(combo->currentText(), QStringLiteral("BUG"));

    // Index 2 is the third item, so choosing it replaces "BUG" with that item's text.
    combo->setCurrentIndex(2);
    QCOMPARE(combo->currentText(), QStringLiteral("新增题目"));
}

void TestSendMessageWindow::emptyInputs_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("line");

    // The type is checked before the body, so with both empty only one hint line appears.
    QTest::newRow("both empty: only the title is asked for") << ""
                                                             << ""
                                                             << ">> 请输入标题..." + Stamp;
    QTest::newRow("empty type") << ""
                                << "内容"
                                << ">> 请输入标题..." + Stamp;
    QTest::newRow("empty body") << "BUG"
                                << ""
                                << ">> 请输入内容描述..." + Stamp;
}

void TestSendMessageWindow::emptyInputs()
{
    QFETCH(QString, type);
    QFETCH(QString, body);
    QFETCH(QString, line);

    auto w = openWindow();
    auto *list = child<QListWidget>(w, "List1");
    const int before = list->count();
    // setEditText sets the combo's text directly. Typing, as typeIsChosenNotTyped shows, would not
    // change it.
    child<QComboBox>(w, "Combo1")->setEditText(type);
    child<QPlainTextEdit>(w, "Text2")->setPlainText(body);
    QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
    // Exactly one new line is expected, with no Sending line: an empty input stops the send before
    // it starts.
    QCOMPARE(texts(list).mid(before), QStringList { line });
}

void TestSendMessageWindow::sendsThroughLocalServer_data()
{
    // The subject is the combo's current text, so with index -1 it is "BUG" and not the first
    // item's text.
    QTest::addColumn<int>("typeIndex"); // -1: the initial text left unchanged
    QTest::addColumn<QString>("subject");

    QTest::newRow("initial type BUG") << -1 << "BUG";
    QTest::newRow("chosen type in Chinese") << 1 << "提供建议";
}

void TestSendMessageWindow::sendsThroughLocalServer()
{
    QFETCH(int, typeIndex);
    QFETCH(QString, subject);

    SmtpServer server;
    // start fails when the Python aiosmtpd package cannot be run.
    QVERIFY2(server.start(User, Password), "the local SMTP server (python3-aiosmtpd) did not start");
    // The server is on loopback, where allowPlainLogin takes effect (see
    // plainLoginOnlyForThisComputer).
    testsupport::writeSettings({ "mail/server=127.0.0.1", "mail/port=" + QString::number(server.port()), "mail/user=" + User,
        "mail/password=" + Password, "mail/address=" + Address, "mail/allowPlainLogin=true" });

    auto w = openWindow();
    auto *list = child<QListWidget>(w, "List1");
    const int before = list->count();
    if (typeIndex >= 0)
        child<QComboBox>(w, "Combo1")->setCurrentIndex(typeIndex);
    auto *text2 = child<QPlainTextEdit>(w, "Text2");
    text2->setFocus();
    // commitText enters the Chinese text and keyClicks the ASCII digits. Return between them makes
    // a line break, which arrives in the body as "\r\n".
    testsupport::commitText(text2, QStringLiteral("物品价格算错了"));
    QTest::keyClick(text2, Qt::Key_Return);
    testsupport::commitText(text2, QStringLiteral("第二行："));
    QTest::keyClicks(text2, QStringLiteral("70"));

    // Each press sends a new mail and logs a new pair of lines.
    for (int press = 1; press <= 2; ++press) {
        QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
        QStringList expected;
        for (int i = 0; i < press; ++i)
            expected << Sending << Sent;
        // Polls for up to 10000 ms, because the send runs while the event loop keeps turning.
        QTRY_COMPARE_WITH_TIMEOUT(texts(list).mid(before), expected, 10000);

        // One record per press, taken in arrival order.
        const QJsonObject mail = server.nextRecord();
        QCOMPARE(mail.value("mail_from").toString(), Address);
        QCOMPARE(mail.value("rcpt_tos").toArray(), QJsonArray { Address });
        QCOMPARE(mail.value("login").toString(), User);
        QCOMPARE(mail.value("from").toString(), Address);
        QCOMPARE(mail.value("to").toString(), Address);
        QCOMPARE(mail.value("subject").toString(), subject);
        QCOMPARE(mail.value("content_type").toString(), QStringLiteral("text/plain"));
        QCOMPARE(mail.value("charset").toString(), QStringLiteral("utf-8"));
        QCOMPARE(mail.value("date").toString(), QStringLiteral("Wed, 05 Sep 2012 14:03:07 +0800"));
        // Only the end of the Message-ID is fixed: it carries the sender address's domain.
        QVERIFY(mail.value("message_id").toString().endsWith(QStringLiteral("@mail.test>")));
        QCOMPARE(mail.value("body").toString(), QStringLiteral("物品价格算错了\r\n第二行：70"));
    }
}

void TestSendMessageWindow::failedSendKeepsInputs_data()
{
    QTest::addColumn<QStringList>("settings"); // {port} stands for the local server's port
    QTest::addColumn<QString>("reason"); // how the reason in the error line starts

    // local has no password and no allowPlainLogin; localLogin has no mail/address. Each row adds
    // what it needs.
    const QStringList local { "mail/server=127.0.0.1", "mail/port={port}", "mail/user=" + User,
        "mail/address=" + Address };
    const QStringList localLogin = QStringList{"mail/server=127.0.0.1", "mail/port={port}", "mail/user=" + User,
                                               "mail/password=" + Password, "mail/allowPlainLogin=true"};
    // Plain login is allowed but the password is wrong, so the server refuses the login.
    QTest::newRow("login refused") << local
            + QStringList { "mail/password=wrong-password", "mail/allowPlainLogin=true" }
                                   << QStringLiteral("发信服务器拒绝了登录（账号或密码不对）");
    // Without allowPlainLogin, and with no STARTTLS offered by the test server, the window does
    // not log in at all.
    QTest::newRow("login in clear not allowed")
        << local + QStringList { "mail/password=" + Password }
        << QStringLiteral("发信服务器不支持加密连接（STARTTLS），为保护密码没有登录");
    // {closed} becomes a port that nothing listens on.
    QTest::newRow("nothing listens on the port") << QStringList { "mail/server=127.0.0.1", "mail/port={closed}",
        "mail/user=" + User, "mail/password=" + Password, "mail/allowPlainLogin=true" }
                                                 << QStringLiteral("无法连接发信服务器 127.0.0.1 的端口 ");
    // No settings at all: the reason names what is incomplete.
    QTest::newRow("mail settings missing") << QStringList() << QStringLiteral("发信设置不完整：");

    // An address that closes the envelope's <...> early would add ESMTP
    // parameters or recipients; the server logs in fine, so nothing but the
    // address check stops the mail.
    QTest::newRow("ESMTP parameters in mail/address")
        << localLogin + QStringList{"mail/address=author@mail.test> SIZE=5 NOTIFY=SUCCESS,FAILURE"}
        << QStringLiteral("设置 mail/address 不是有效的邮箱地址：author@mail.test> SIZE=5 NOTIFY=SUCCESS,FAILURE（");
    QTest::newRow("second recipient in mail/address")
        << localLogin + QStringList{"mail/address=a@mail.test>,<evil@x.example"}
        << QStringLiteral("设置 mail/address 不是有效的邮箱地址：a@mail.test>,<evil@x.example（含有 <、> 或逗号）");
    // With no mail/address, author/mail is used, and the error names that key instead.
    QTest::newRow("author/mail stands in for mail/address")
        << localLogin + QStringList{"author/mail=a@mail.test>,<evil@x.example"}
        << QStringLiteral("设置 author/mail 不是有效的邮箱地址：a@mail.test>,<evil@x.example（含有 <、> 或逗号）");
}

void TestSendMessageWindow::failedSendKeepsInputs()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, reason);

    SmtpServer server;
    QVERIFY2(server.start(User, Password), "the local SMTP server (python3-aiosmtpd) did not start");
    int closedPort = 0;
    {
        // The probe gets a free port from the system and releases it when it goes out of scope,
        // leaving a port with no listener.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    // Puts the real port numbers into the row's settings before they are written.
    settings.replaceInStrings(QStringLiteral("{port}"), QString::number(server.port()));
    settings.replaceInStrings(QStringLiteral("{closed}"), QString::number(closedPort));
    testsupport::writeSettings(settings);

    // The password this row logs in with, and the server's own.
    QStringList passwords{Password};
    // The wrong-password row adds its own password, so neither that password nor the server's may
    // appear anywhere.
    for (const QString &entry : settings) {
        if (entry.startsWith(QLatin1String("mail/password=")))
            passwords << entry.section(u'=', 1);
    }

    auto w = openWindow();
    FIND_CHILD(list, QListWidget, w.get(), "List1");
    const int before = list->count();
    QByteArray output;
    {
        // The recorder captures program output only while it is alive, so it ends before any check
        // prints anything.
        testsupport::OutputRecorder recorder;
        child<QComboBox>(w.get(), "Combo1")->setCurrentIndex(3);
        child<QPlainTextEdit>(w.get(), "Text2")->setPlainText(QStringLiteral("新题：谁是霁月城主？"));
        QTest::mouseClick(child<QPushButton>(w.get(), "Command1"), Qt::LeftButton);
        // The wait's result is not checked here; the line count is compared below.
        QTest::qWaitFor([&] { return list->count() >= before + 2; }, 10000);
        output = recorder.text();
    }
    // Checked before any line is shown below, and without printing them.
    for (const QString &password : passwords) {
        for (int i = 0; i < list->count(); ++i)
            QVERIFY2(!list->item(i)->text().contains(password) && !list->item(i)->toolTip().contains(password),
                     "a line of the window shows the password");
        // The password is checked as UTF-8 bytes, because the recorded output is raw bytes.
        QVERIFY2(!output.contains(password.toUtf8()), "the program's output shows the password");
    }
    QCOMPARE(list->count(), before + 2);
    const QStringList lines = texts(list).mid(before);
    QCOMPARE(lines[0], Sending);
    // The error line's tooltip holds the full reason.
    const QString tip = list->item(before + 1)->toolTip();
    QVERIFY2(tip.startsWith(reason), qPrintable(tip));
    // An empty server log means no mail got through.
    QCOMPARE(server.pendingOutput(), QByteArray()); // no mail arrived
    // The error line says why in the line itself: ">> 出现错误 : " + the reason + the stamp.
    const QString line = lines[1];
    QVERIFY2(line.startsWith(Failed + reason) && line.endsWith(Stamp), qPrintable(line));
    // Cuts off the Failed prefix and the Stamp. Failed is 10 characters and Stamp 23, so a
    // 60-character line yields the 27 characters starting at index 10.
    const QString shown = line.mid(Failed.size(), line.size() - Failed.size() - Stamp.size());
    // The tooltip holds the same reason, with the mail library's own words after it.
    QVERIFY2(tip.startsWith(shown), qPrintable(tip));
    // The inputs stay for another try.
    QCOMPARE(child<QComboBox>(w, "Combo1")->currentText(), QStringLiteral("其它"));
    QCOMPARE(child<QPlainTextEdit>(w, "Text2")->toPlainText(), QStringLiteral("新题：谁是霁月城主？"));
    // The button is enabled again once the failed send has ended.
    QVERIFY(child<QPushButton>(w, "Command1")->isEnabled());
}

void TestSendMessageWindow::plainLoginOnlyForThisComputer()
{
    // The server must be reached by an address that is not loopback.
    QString address;
    // Keeps the last IPv4 address that is neither loopback nor link-local.
    for (const QHostAddress &a : QNetworkInterface::allAddresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback() && !a.isLinkLocal())
            address = a.toString();
    }
    if (address.isEmpty())
        QSKIP("needs an IPv4 address other than loopback on this machine");

    SmtpServer server;
    // The server is bound to that address, so the window reaches it as a remote server.
    QVERIFY2(server.start(User, Password, address), "the SMTP server (python3-aiosmtpd) did not start");
    testsupport::writeSettings({"mail/server=" + address, "mail/port=" + QString::number(server.port()), "mail/user=" + User,
                   "mail/password=" + Password, "mail/address=" + Address, "mail/allowPlainLogin=true"});

    auto w = openWindow();
    auto *list = child<QListWidget>(w, "List1");
    const int before = list->count();
    child<QPlainTextEdit>(w, "Text2")->setPlainText(QStringLiteral("内容"));
    QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);

    QTRY_COMPARE_WITH_TIMEOUT(list->count(), before + 2, 10000);
    const QString line = list->item(before + 1)->text();
    QVERIFY(!line.contains(Password));
    // allowPlainLogin is set but does not count, because the server is not on this computer.
    QVERIFY2(line.startsWith(QStringLiteral(">> 出现错误 : 发信服务器不支持加密连接（STARTTLS），为保护密码没有登录；"
                                            "mail/allowPlainLogin 只对本机的服务器有效")),
             qPrintable(line));
    // Neither login nor mail reached the server.
    QCOMPARE(server.pendingOutput(), QByteArray()); // no login, no mail
}

void TestSendMessageWindow::silentServerCanBeCancelled()
{
    // A server that takes the connection and never greets.
    QTcpServer silent;
    // QTcpServer takes the connection but never reads or writes, so no SMTP greeting is ever sent.
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    testsupport::writeSettings({"mail/server=127.0.0.1", "mail/port=" + QString::number(silent.serverPort()), "mail/user=" + User,
                   "mail/password=" + Password, "mail/address=" + Address});

    auto w = openWindow();
    auto *list = child<QListWidget>(w, "List1");
    auto *send = child<QPushButton>(w, "Command1");
    auto *cancel = child<QPushButton>(w, "CancelSend");
    auto *status = child<QLabel>(w, "SendStatus");
    QVERIFY(cancel && status);
    // The cancel button and the status label appear only while a send is running.
    QVERIFY(!cancel->isVisible() && !status->isVisible());
    const int before = list->count();
    child<QPlainTextEdit>(w, "Text2")->setPlainText(QStringLiteral("内容"));

    // The window's own event loop keeps turning while the mail is on its way.
    int ticksWhileSending = 0;
    QTimer ticker;
    // Counts only the ticks while cancel is visible, that is, while the send is running.
    connect(&ticker, &QTimer::timeout, [&] { ticksWhileSending += cancel->isVisible() ? 1 : 0; });
    // At 20 ms per tick, five ticks need about 100 ms of the event loop running during the send.
    ticker.start(20);
    QTest::mouseClick(send, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ticksWhileSending >= 5, 10000);
    QVERIFY(status->isVisible());
    QCOMPARE(status->text(), QStringLiteral("正在发送…"));
    QCOMPARE(cancel->text(), QStringLiteral("取消"));
    QVERIFY(!send->isEnabled()); // one mail at a time
    // While waiting, only the Sending line has been logged.
    QCOMPARE(texts(list).mid(before), QStringList{Sending});

    QTest::mouseClick(cancel, Qt::LeftButton);
    // Sooner than the 10-second connect limit would end it with an error line.
    QTRY_COMPARE_WITH_TIMEOUT(texts(list).mid(before), (QStringList{Sending, QStringLiteral(">> 发送已取消") + Stamp}),
                              10000);
    // After cancelling, the controls return to their idle state and the body is kept.
    QVERIFY(!cancel->isVisible() && !status->isVisible());
    QVERIFY(send->isEnabled());
    QCOMPARE(child<QPlainTextEdit>(w, "Text2")->toPlainText(), QStringLiteral("内容"));
}

void TestSendMessageWindow::closingWindowEndsSend()
{
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    testsupport::writeSettings({"mail/server=127.0.0.1", "mail/port=" + QString::number(silent.serverPort()), "mail/user=" + User,
                   "mail/password=" + Password, "mail/address=" + Address});

    auto w = openWindow();
    child<QPlainTextEdit>(w, "Text2")->setPlainText(QStringLiteral("内容"));
    QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
    // Waits until the window's connection has reached the silent server, so there is a socket to
    // watch.
    QTRY_VERIFY_WITH_TIMEOUT(silent.hasPendingConnections(), 10000);
    // This is the server's side of the connection. It is a child of `silent` and lives after the
    // window is gone.
    QTcpSocket *connection = silent.nextPendingConnection();
    auto *status = child<QLabel>(w, "SendStatus");
    QVERIFY(status && status->isVisible()); // still sending

    // Destroys the window in the middle of the send.
    w.reset();
    // The send's connection is gone with the window, not left hanging.
    QTRY_COMPARE_WITH_TIMEOUT(connection->state(), QAbstractSocket::UnconnectedState, 10000);
}

void TestSendMessageWindow::plainPasswordWarning_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<bool>("warned");

    // Only a non-empty mail/password counts. An empty value, or a missing key, gives no warning.
    QTest::newRow("password in toolbox.ini") << QStringList{"mail/password=" + Password} << true;
    QTest::newRow("no password in toolbox.ini") << QStringList{"mail/user=" + User} << false;
    QTest::newRow("empty password in toolbox.ini") << QStringList{"mail/password="} << false;
}

void TestSendMessageWindow::plainPasswordWarning()
{
    QFETCH(QStringList, settings);
    QFETCH(bool, warned);

    testsupport::writeSettings(settings);
    auto w = openWindow();
    FIND_CHILD(note, QLabel, w, "PlainPasswordNote");
    QCOMPARE(note->isVisible(), warned);
    // The note's text is set even when the note is hidden.
    QCOMPARE(note->text(), QStringLiteral("注意：邮箱密码以明文保存在 toolbox.ini 中"));
    QVERIFY(!note->toolTip().contains(Password));
}

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(TestSendMessageWindow)
#include "TestSendMessageWindow.moc"
