// The mail password in a real Secret Service. CTest runs this through
// with_keyring.sh: a private D-Bus session with an unlocked gnome-keyring.
#include "TestSupport.h"

#include "base/Clock.h"
#include "base/Settings.h"
#include "feedback/MailPassword.h"
#include "feedback/SendMessageWindow.h"

#include "SmtpServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <signal.h>

using testsupport::child;

namespace {

const QString User = QStringLiteral("123456789");
const QString Password = QStringLiteral("keyringtestpw");
const QString Address = QStringLiteral("author@mail.test");
// Matches the fixed clock set in init, so every list line the window adds ends with this same
// stamp.
const QString Stamp = QStringLiteral("【2012-09-05   14:03:07】");
const QString Sending = QStringLiteral(">> 正向【青石客】发送信息,请稍等.....") + Stamp;
const QString Sent = QStringLiteral(">> 已向 【青石客】发送一条信息...") + Stamp;

// Result of one run of the set-mail-password command. status stays -1 when the process did not
// start, did not finish in time or crashed.
struct CommandRun
{
    int status = -1;
    QString out;
    QString err;
};

} // namespace

class TestMailKeyring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keyringHoldsPassword();
    void commandStoresPassword_data();
    void commandStoresPassword();
    void commandWithoutKeyring_data();
    void commandWithoutKeyring();
    void windowSendsWithKeyringPassword();
    void silentKeyringCountsAsNone();
    // Last: it locks the keyring for good.
    void lockedKeyringCountsAsNone();

private:
    CommandRun runCommand(const QByteArray &input, const QProcessEnvironment &environment);
    std::unique_ptr<SendMessageWindow> openWindow();
    void sendAndExpect(SendMessageWindow *window, const QString &line);

    QTemporaryDir m_dir;
    QString m_configHome; // the command's XDG_CONFIG_HOME
};

void TestMailKeyring::initTestCase()
{
    for (const char *name : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
        qunsetenv(name);
    m_configHome = m_dir.filePath(QStringLiteral("config"));
    QVERIFY(QDir().mkpath(m_configHome + QStringLiteral("/jyxz-toolbox")));
    // The window and the command read the same file.
    base::setSettingsFile(m_configHome + QStringLiteral("/jyxz-toolbox/toolbox.ini"));
    // A toolbox.ini beside the program binary would take precedence, per the message below, so
    // finding one aborts the whole run.
    const QString portable = QFileInfo(QStringLiteral(TOOLBOX_PROGRAM)).dir().filePath(QStringLiteral("toolbox.ini"));
    QVERIFY2(!QFile::exists(portable), qPrintable(portable + QStringLiteral(" would win over the test's settings")));

    // The keyring must answer and hold no password yet. Later tests only compare against values
    // they stored themselves.
    const feedback::KeyringAnswer answer = feedback::readKeyringPasswordNow();
    QVERIFY2(answer.state == feedback::KeyringAnswer::State::NotStored,
             qPrintable(QStringLiteral("needs an unlocked, empty Secret Service on the session bus; run through CTest, "
                                       "which starts one with tests/feedback/with_keyring.sh (%1)")
                            .arg(answer.reason)));
}

void TestMailKeyring::init()
{
    // A fixed clock at UTC+8 makes the stamp on every list line the same as Stamp.
    base::setClock([] { return QDateTime(QDate(2012, 9, 5), QTime(14, 3, 7), Qt::OffsetFromUTC, 8 * 3600); });
    QFile::remove(base::settingsFile());
}

void TestMailKeyring::cleanup()
{
    // Clears the fixed clock set in init, so it does not leak past this test.
    base::setClock({});
}

// Feeds the input on standard input and closes it, so the command sees end of input after it. It
// waits up to 120 seconds. If the process fails to start or times out, it returns the default run
// (status -1, empty output), which then fails the caller's status check.
CommandRun TestMailKeyring::runCommand(const QByteArray &input, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TOOLBOX_PROGRAM), {QStringLiteral("set-mail-password")});
    CommandRun run;
    if (!process.waitForStarted())
        return run;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The window gets an empty environment and a system-proxy source that always answers false, so
// only the test's settings shape the connection. WA_DeleteOnClose is turned off because the
// returned unique_ptr owns and deletes the window.
std::unique_ptr<SendMessageWindow> TestMailKeyring::openWindow()
{
    feedback::ConnectionSources sources;
    sources.environment = QProcessEnvironment();
    sources.systemProxy = [] { return false; };
    auto window = std::make_unique<SendMessageWindow>(nullptr, sources);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    return window;
}

// Each send adds two lines to List1: the Sending line, then the outcome. The wait allows up to 10
// seconds for both, then the outcome is compared with line.
void TestMailKeyring::sendAndExpect(SendMessageWindow *window, const QString &line)
{
    auto *list = child<QListWidget>(window, "List1");
    const int before = list->count();
    child<QPlainTextEdit>(window, "Text2")->setPlainText(QStringLiteral("内容"));
    QTest::mouseClick(child<QPushButton>(window, "Command1"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), before + 2, 10000);
    QCOMPARE(list->item(before)->text(), Sending);
    QCOMPARE(list->item(before + 1)->text(), line);
}

void TestMailKeyring::keyringHoldsPassword()
{
    // An empty string means the store worked. The password is checked with QVERIFY, not QCOMPARE,
    // so a mismatch never prints it.
    QCOMPARE(feedback::storeKeyringPassword(QStringLiteral("kr-secret-1")), QString());
    const feedback::KeyringAnswer answer = feedback::readKeyringPasswordNow();
    QCOMPARE(int(answer.state), int(feedback::KeyringAnswer::State::Found));
    QVERIFY(answer.password == QStringLiteral("kr-secret-1"));
}

void TestMailKeyring::commandStoresPassword_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("out"); // %1: the settings file

    QTest::newRow("one line") << QStringList() << QByteArray("kr-secret-2\n") << "kr-secret-2"
                              << "邮箱密码已存入系统密钥环\n";
    QTest::newRow("CR LF line end, blanks kept") << QStringList() << QByteArray(" kr secret 3\r\n") << " kr secret 3"
                                                 << "邮箱密码已存入系统密钥环\n";
    QTest::newRow("only the first line") << QStringList() << QByteArray("kr-secret-4\nmore\n") << "kr-secret-4"
                                         << "邮箱密码已存入系统密钥环\n";
    // Input without any line end still counts as one line. A leftover plain password in the
    // settings adds a second output line that names the file.
    QTest::newRow("toolbox.ini still holds one")
        << QStringList{"mail/password=old-plain-pw"} << QByteArray("kr-secret-5") << "kr-secret-5"
        << "邮箱密码已存入系统密钥环\n%1 的 [mail] 中仍有明文的 password，请删去这一行\n";
}

void TestMailKeyring::commandStoresPassword()
{
    QFETCH(QStringList, settings);
    QFETCH(QByteArray, input);
    QFETCH(QString, stored);
    QFETCH(QString, out);

    testsupport::writeSettings(settings);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_configHome);
    // XDG_CONFIG_HOME points the command at the test's settings file. The %1 in the expected
    // output is replaced by that path with native separators.
    const CommandRun run = runCommand(input, environment);
    // Checked before the output is shown below.
    for (const QString &secret : {stored, QStringLiteral("old-plain-pw")})
        QVERIFY(!run.out.contains(secret) && !run.err.contains(secret));
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QString(out).replace(QStringLiteral("%1"), QDir::toNativeSeparators(base::settingsFile())));

    const feedback::KeyringAnswer answer = feedback::readKeyringPasswordNow();
    QCOMPARE(int(answer.state), int(feedback::KeyringAnswer::State::Found));
    QVERIFY(answer.password == stored); // passwords are compared, never shown
}

void TestMailKeyring::commandWithoutKeyring_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("keyring");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err"); // how standard error starts

    // Exit status 1 means the keyring could not be reached; 2 means no password was read. Standard
    // output stays empty in both cases.
    QTest::newRow("no session bus") << QByteArray("kr-secret-6\n") << false << 1 << "没有存入：系统密钥环不可用（";
    QTest::newRow("empty input") << QByteArray("") << true << 2 << "没有读到密码";
    QTest::newRow("empty line") << QByteArray("\n") << true << 2 << "没有读到密码";
}

void TestMailKeyring::commandWithoutKeyring()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, keyring);
    QFETCH(int, status);
    QFETCH(QString, err);

    // Storing a known password first lets the last check prove that a failed run leaves the
    // keyring untouched.
    QCOMPARE(feedback::storeKeyringPassword(QStringLiteral("kr-before")), QString());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_configHome);
    // A bus address naming a socket that does not exist cuts only the command off from the
    // keyring. The test itself keeps using the real one.
    if (!keyring)
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + m_dir.filePath(QStringLiteral("no-bus")));
    const CommandRun run = runCommand(input, environment);
    QVERIFY(!run.out.contains(QStringLiteral("kr-secret-6")) && !run.err.contains(QStringLiteral("kr-secret-6")));
    QCOMPARE(run.status, status);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith(err), qPrintable(run.err));
    // Nothing changed in the keyring.
    QVERIFY(feedback::readKeyringPasswordNow().password == QStringLiteral("kr-before"));
}

void TestMailKeyring::windowSendsWithKeyringPassword()
{
    // The server accepts only User with Password. The plain setting is either missing or wrong, so
    // a successful login proves that the keyring password was used.
    SmtpServer server;
    QVERIFY2(server.start(User, Password), "the local SMTP server (python3-aiosmtpd) did not start");
    QCOMPARE(feedback::storeKeyringPassword(Password), QString());
    // toolbox.ini without the password, or with a stale one: the keyring's wins.
    for (const QString &settingsPassword : {QString(), QStringLiteral("stale-plain-pw")}) {
        // Removed on each pass so the stale password written in one pass cannot carry into the
        // next.
        QFile::remove(base::settingsFile());
        testsupport::writeSettings({"mail/server=127.0.0.1", "mail/port=" + QString::number(server.port()), "mail/user=" + User,
                       "mail/address=" + Address, "mail/allowPlainLogin=true"});
        if (!settingsPassword.isEmpty())
            testsupport::writeSettings({"mail/password=" + settingsPassword});

        auto w = openWindow();
        // The plain-password note is shown exactly when toolbox.ini holds a password, even though
        // the keyring's password is the one used.
        QCOMPARE(child<QLabel>(w, "PlainPasswordNote")->isVisible(), !settingsPassword.isEmpty());
        sendAndExpect(w.get(), Sent);
        const QJsonObject mail = server.nextRecord();
        QCOMPARE(mail.value("login").toString(), User);
        QCOMPARE(mail.value("rcpt_tos").toArray(), QJsonArray{Address});
    }
}

void TestMailKeyring::silentKeyringCountsAsNone()
{
    QCOMPARE(feedback::storeKeyringPassword(QStringLiteral("kr-unreachable")), QString());
    // A keyring that takes calls and never answers: the Secret Service stopped.
    QProcess ask;
    // Asks the bus daemon for the process id of the Secret Service owner, so that process can be
    // stopped. Calls to it are then queued but never answered.
    ask.start(QStringLiteral("dbus-send"),
              {QStringLiteral("--session"), QStringLiteral("--print-reply"),
               QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
               QStringLiteral("org.freedesktop.DBus.GetConnectionUnixProcessID"),
               QStringLiteral("string:org.freedesktop.secrets")});
    QVERIFY2(ask.waitForFinished(10000) && ask.exitCode() == 0, ask.readAllStandardError().constData());
    const qint64 daemon
        = QString::fromLatin1(ask.readAllStandardOutput()).section(QStringLiteral("uint32"), 1).trimmed().toLongLong();
    // Requiring more than 1 keeps a failed parse, which gives 0, from sending a signal.
    QVERIFY2(daemon > 1, "no process id for org.freedesktop.secrets");
    QCOMPARE(::kill(pid_t(daemon), SIGSTOP), 0);
    // The guard sends SIGCONT on every way out of this test, so the later tests find the daemon
    // running again.
    const auto resume = qScopeGuard([daemon] { ::kill(pid_t(daemon), SIGCONT); });

    const feedback::KeyringAnswer answer = feedback::readKeyringPasswordNow();
    // The read gives up at its deadline, 3 seconds per the reason text, and reports Unavailable
    // instead of hanging.
    QCOMPARE(int(answer.state), int(feedback::KeyringAnswer::State::Unavailable));
    QCOMPARE(answer.reason, QStringLiteral("系统密钥环在 3 秒内没有应答（可能已锁定）"));

    SmtpServer server;
    QVERIFY2(server.start(User, Password), "the local SMTP server (python3-aiosmtpd) did not start");
    testsupport::writeSettings({"mail/server=127.0.0.1", "mail/port=" + QString::number(server.port()), "mail/user=" + User,
                   "mail/password=" + Password, "mail/address=" + Address, "mail/allowPlainLogin=true"});
    auto w = openWindow();
    auto *list = child<QListWidget>(w, "List1");
    auto *cancel = child<QPushButton>(w, "CancelSend");

    // While the window waits for the keyring it can be cancelled ...
    const int before = list->count();
    child<QPlainTextEdit>(w, "Text2")->setPlainText(QStringLiteral("内容"));
    QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
    // The first click starts the keyring read. While the window waits, CancelSend is visible.
    // Cancelling adds the sending line and the cancelled line at once, with no waiting.
    QVERIFY(cancel->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(list->count(), before + 2);
    QCOMPARE(list->item(before + 1)->text(), QStringLiteral(">> 发送已取消") + Stamp);

    // ... and after the deadline it sends with the password of toolbox.ini.
    sendAndExpect(w.get(), Sent);
    QCOMPARE(server.nextRecord().value("login").toString(), User);
}

void TestMailKeyring::lockedKeyringCountsAsNone()
{
    // Locks the login collection through the Secret Service Lock call. Nothing here unlocks it, so
    // this test must run last.
    QCOMPARE(feedback::storeKeyringPassword(QStringLiteral("kr-locked-away")), QString());
    // Locking needs no prompt; reading afterwards asks for an unlock nobody answers.
    QProcess lock;
    lock.start(QStringLiteral("dbus-send"),
               {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                QStringLiteral("--dest=org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
                QStringLiteral("org.freedesktop.Secret.Service.Lock"),
                QStringLiteral("array:objpath:/org/freedesktop/secrets/collection/login")});
    QVERIFY2(lock.waitForFinished(10000) && lock.exitCode() == 0, lock.readAllStandardError().constData());

    const feedback::KeyringAnswer answer = feedback::readKeyringPasswordNow();
    // Only Found and an empty password are checked: a locked keyring may be reported in more than
    // one way.
    QVERIFY(answer.state != feedback::KeyringAnswer::State::Found);
    QVERIFY(answer.password.isEmpty());

    // The window falls back to toolbox.ini and says it is plain text.
    SmtpServer server;
    QVERIFY2(server.start(User, Password), "the local SMTP server (python3-aiosmtpd) did not start");
    testsupport::writeSettings({"mail/server=127.0.0.1", "mail/port=" + QString::number(server.port()), "mail/user=" + User,
                   "mail/password=" + Password, "mail/address=" + Address, "mail/allowPlainLogin=true"});
    auto w = openWindow();
    // The note is visible because the password now comes from toolbox.ini.
    QVERIFY(child<QLabel>(w, "PlainPasswordNote")->isVisible());
    sendAndExpect(w.get(), Sent);
    QCOMPARE(server.nextRecord().value("login").toString(), User);
}

QTEST_MAIN(TestMailKeyring)
#include "TestMailKeyring.moc"
