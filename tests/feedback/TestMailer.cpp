/*
 * Tests the feedback mailer without a real mail provider. compose is checked byte by byte against
 * a fixed date and message id, and settings are written to a temporary toolbox.ini and read back
 * through MailAccount::fromSettings. Sends go to local QTcpServer sockets that accept but never
 * answer, so only a time limit or cancel can end them. mailAddressProblem, isLoopbackHost and
 * takeKeyringAnswer are checked as plain functions over tables of inputs. initTestCase must run
 * first, since it points the settings file into the temporary directory that each settings row
 * rewrites.
 */
#include "TestSupport.h"

#include "base/Settings.h"
#include "feedback/MailRules.h"
#include "feedback/Mailer.h"

#include <QDir>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

#include "Version.h"

class TestMailer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void headers();
    void subjectEncoding_data();
    void subjectEncoding();
    void bodyIsBase64Utf8WithCrLf_data();
    void bodyIsBase64Utf8WithCrLf();
    void accountFromSettings_data();
    void accountFromSettings();
    void sendGivesUpAfterTimeout();
    void timeLimits();
    void connectLimitEndsSilentServer();
    void cancelEndsSend();
    void mailAddressRule_data();
    void mailAddressRule();
    void plainLoginOnlyForThisComputer_data();
    void plainLoginOnlyForThisComputer();
    void keyringPasswordWins_data();
    void keyringPasswordWins();

private:
    // Holds the settings file; each settings row removes and rewrites it there.
    QTemporaryDir m_dir;
};

namespace {

// A message from and to the same test address; the body defaults to one character for tests that
// only look at headers.
feedback::MailMessage message(const QString &subject, const QString &body = QStringLiteral("x"))
{
    return { QStringLiteral("author@mail.test"), QStringLiteral("author@mail.test"), subject, body };
}

// Fixed at 14:03:07 with a UTC offset of 8 * 3600 seconds, so the Date header is known ahead and
// shows the zone as +0800.
const QDateTime when(QDate(2012, 9, 5), QTime(14, 3, 7), Qt::OffsetFromUTC, 8 * 3600);

QByteArray composed(const feedback::MailMessage &m)
{
    // A fixed date and Message-ID make compose give the same bytes each time, so its output can be
    // compared exactly.
    return feedback::Mailer::compose(m, when, QStringLiteral("id-1@mail.test"));
}

// An account for a server that takes the connection and never greets.
feedback::MailAccount silentAccount(const QTcpServer &silent)
{
    feedback::MailAccount account;
    account.server = QStringLiteral("127.0.0.1");
    // listen was called without a port, so this is the one the system picked.
    account.port = silent.serverPort();
    account.user = QStringLiteral("user");
    // Tests check that this password never appears in an error.
    account.password = QStringLiteral("secret");
    account.address = QStringLiteral("author@mail.test");
    return account;
}

QByteArray headerBlock(const QByteArray &mail)
{
    // Keeps everything up to the first blank line plus the CR LF that ends the last header,
    // leaving out the blank line itself.
    return mail.left(mail.indexOf("\r\n\r\n") + 2);
}

QByteArray bodyBlock(const QByteArray &mail)
{
    // Skips the four bytes of the blank line, so the body starts right after it.
    return mail.mid(mail.indexOf("\r\n\r\n") + 4);
}

} // namespace

void TestMailer::initTestCase()
{
    // Every test that reads or writes settings relies on this path inside the temporary directory.
    base::setSettingsFile(m_dir.filePath(QStringLiteral("toolbox.ini")));
}

void TestMailer::headers()
{
    const QByteArray expected = "Date: 05 Sep 2012 14:03:07 +0800\r\n"
                                "From: author@mail.test\r\n"
                                "To: author@mail.test\r\n"
                                "Subject: BUG\r\n"
                                "Message-ID: <id-1@mail.test>\r\n"
                                "MIME-Version: 1.0\r\n"
                                "Content-Type: text/plain; charset=UTF-8\r\n"
                                "Content-Transfer-Encoding: base64\r\n"
                                "X-Mailer: jyxz-toolbox "
        + QByteArray(app::VersionText) + "\r\n";
    // The header block ends with X-Mailer and the build's version text; an added header or a
    // changed order breaks this comparison.
    QCOMPARE(headerBlock(composed(message(QStringLiteral("BUG")))), expected);

    // An address from the settings cannot start a header of its own.
    feedback::MailMessage injected = message(QStringLiteral("BUG"));
    injected.to = QStringLiteral("a@mail.test\r\nBcc: b@mail.test");
    // The CR LF inside the address must not reach the output as a line break followed by Bcc.
    QVERIFY(!composed(injected).contains("\r\nBcc:"));
}

void TestMailer::subjectEncoding_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QByteArrayList>("words"); // the Subject header's encoded words, one a line

    // The encoded words are worked out by hand: 验 is E9 AA 8C in UTF-8,
    // "6aqM" in Base64; 🐛 is F0 9F 90 9B, "8J+Qmw==".
    const QByteArray thirteen = QByteArray("6aqM").repeated(13);

    QTest::newRow("ASCII stays plain") << QStringLiteral("BUG") << QByteArrayList { "BUG" };
    // One non-ASCII character is enough to encode the whole subject, ASCII letters included.
    QTest::newRow("Chinese in one word") << QStringLiteral("发现BUG") << QByteArrayList { "=?UTF-8?B?5Y+R546wQlVH?=" };
    QTest::newRow("line break is encoded, not a new header")
        << QStringLiteral("BUG\r\nBcc: x@mail.test") << QByteArrayList { "=?UTF-8?B?QlVHDQpCY2M6IHhAbWFpbC50ZXN0?=" };

    // 39 bytes of UTF-8 a word: 13 Chinese characters.
    QTest::newRow("long subject folds every 13 characters")
        << QString(28, QChar(0x9a8c)) // 验
        << QByteArrayList { "=?UTF-8?B?" + thirteen + "?=", "=?UTF-8?B?" + thirteen + "?=", "=?UTF-8?B?6aqM6aqM?=" };
    // 12 characters fill 36 bytes; the 4-byte emoji would bring the word to 40, past 39, so it
    // starts a word of its own instead of being cut.
    QTest::newRow("a character is never split between words") // 36 + 4 bytes
        << QString(12, QChar(0x9a8c)) + QStringLiteral("\U0001F41B")
        << QByteArrayList { "=?UTF-8?B?" + QByteArray("6aqM").repeated(12) + "?=", "=?UTF-8?B?8J+Qmw==?=" };
}

void TestMailer::subjectEncoding()
{
    QFETCH(QString, subject);
    QFETCH(QByteArrayList, words);

    const QByteArray headers = headerBlock(composed(message(subject)));
    // 9 is the length of "Subject: ", so start is the first byte of the first word.
    const qsizetype start = headers.indexOf("Subject: ") + 9;
    const qsizetype end = headers.indexOf("\r\nMessage-ID:");
    // The expected words are joined by CR LF and a leading space; splitting both sides on LF keeps
    // each line's CR, so a missing CR also fails.
    QCOMPARE(headers.mid(start, end - start).split('\n'), QByteArrayList(words).join("\r\n ").split('\n'));
    for (const QByteArray &line : headers.split('\n'))
        QVERIFY2(line.size() <= 77, line.constData()); // 76 and the CR
}

void TestMailer::bodyIsBase64Utf8WithCrLf_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("sent");

    QTest::newRow("LF becomes CR LF") << QStringLiteral("第一行\n第二行") << QStringLiteral("第一行\r\n第二行");
    QTest::newRow("CR LF stays") << QStringLiteral("第一行\r\n第二行") << QStringLiteral("第一行\r\n第二行");
    // A lone CR also counts as a line end, so every line break goes out as CR LF.
    QTest::newRow("lone CR becomes CR LF") << QStringLiteral("a\rb") << QStringLiteral("a\r\nb");
    // Base64 text never contains a dot, so lines starting with one come back unchanged after
    // decoding.
    QTest::newRow("a line starting with a dot") << QStringLiteral(".\n.") << QStringLiteral(".\r\n.");
    // 200 characters of 3 bytes are 600 bytes, 800 Base64 characters, which must wrap over several
    // lines.
    QTest::newRow("long text") << QString(200, QChar(0x6587)) << QString(200, QChar(0x6587));
}

void TestMailer::bodyIsBase64Utf8WithCrLf()
{
    QFETCH(QString, body);
    QFETCH(QString, sent);

    const QByteArray encoded = bodyBlock(composed(message(QStringLiteral("BUG"), body)));
    QVERIFY(encoded.endsWith("\r\n"));
    // chopped(2) drops the final CR LF so the split gives no empty last piece; each remaining
    // piece keeps its CR, hence 77.
    for (const QByteArray &line : encoded.chopped(2).split('\n'))
        QVERIFY(line.size() <= 77);
    // Removing the line breaks rejoins the Base64 text; decoding it must give exactly the UTF-8 of
    // the expected body.
    QCOMPARE(QByteArray::fromBase64(QByteArray(encoded).replace("\r\n", "")), sent.toUtf8());
}

void TestMailer::accountFromSettings_data()
{
    QTest::addColumn<QStringList>("settings"); // key=value lines of toolbox.ini
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("allowPlainLogin");
    QTest::addColumn<QString>("problem"); // %1: the settings file

    const QStringList account { "mail/server=smtp.mail.test", "mail/user=123456789", "mail/password=abcdefghijk" };
    // Prefix of the incomplete-settings message; the names of the missing keys follow it.
    const QString missing = QStringLiteral("发信设置不完整：请在 %1 的 [mail] 中填写 ");
    // Appended only when password is among the missing keys, as the address-empty row shows.
    const QString keyringHint = QStringLiteral("（密码也可用 jyxz-toolbox set-mail-password 存入系统密钥环）");

    // Nothing in the source: an empty file leaves the account unusable.
    QTest::newRow("defaults") << QStringList() << "qingshike@example.com" << 25 << false
                              << missing + QStringLiteral("server、user、password") + keyringHint;
    // mid(0, 2) keeps server and user and leaves out password.
    QTest::newRow("password missing") << account.mid(0, 2) << "qingshike@example.com" << 25 << false
                                      << missing + QStringLiteral("password") + keyringHint;
    // An explicit empty mail/address stays empty instead of taking the default, and then counts as
    // missing.
    QTest::newRow("address empty") << account + QStringList { "mail/address=" } << "" << 25 << false
                                   << missing + QStringLiteral("address");

    QTest::newRow("complete, port 25") << account << "qingshike@example.com" << 25 << false << "";
    // With no mail/address, author/mail supplies the address.
    QTest::newRow("author's mail is the address")
        << account + QStringList { "author/mail=me@mail.test" } << "me@mail.test" << 25 << false << "";
    QTest::newRow("own address, port 587, plain login for a relay")
        << account + QStringList { "mail/address=box@mail.test", "mail/port=587", "mail/allowPlainLogin=true" }
        << "box@mail.test" << 587 << true << "";
    // Any value but true leaves plain login off.
    QTest::newRow("plain login is off unless true")
        << account + QStringList { "mail/allowPlainLogin=no thanks" } << "qingshike@example.com" << 25 << false << "";

    const QString badPort = QStringLiteral("发信设置有误：%1 的 [mail] port 应是 1 到 65535 之间的整数");
    // A port that is not a whole number from 1 to 65535 reads as 0 and makes the account unusable.
    QTest::newRow("port not a number") << account + QStringList { "mail/port=smtp" } << "qingshike@example.com" << 0
                                       << false << badPort;
    QTest::newRow("port too large") << account + QStringList { "mail/port=65536" } << "qingshike@example.com" << 0
                                    << false << badPort;
    QTest::newRow("port with a fraction")
        << account + QStringList { "mail/port=25.5" } << "qingshike@example.com" << 0 << false << badPort;

    // Addresses go into the envelope; one that is not a plain mailbox is refused, naming its key.
    QTest::newRow("ESMTP parameters after the address")
        << account + QStringList{"mail/address=author@example.com> SIZE=5 NOTIFY=SUCCESS,FAILURE"}
        << "author@example.com> SIZE=5 NOTIFY=SUCCESS,FAILURE" << 25 << false
        << QStringLiteral("设置 mail/address 不是有效的邮箱地址：author@example.com> SIZE=5 NOTIFY=SUCCESS,FAILURE"
                          "（含有空白或控制字符）");
    // Brackets and a comma could close the envelope's address and open another; the message names
    // the key the value came from.
    QTest::newRow("a second recipient")
        << account + QStringList{"mail/address=a@example.com>,<evil@x.example"} << "a@example.com>,<evil@x.example"
        << 25 << false
        << QStringLiteral("设置 mail/address 不是有效的邮箱地址：a@example.com>,<evil@x.example（含有 <、> 或逗号）");
    // author/mail gets the same check when it is the source of the address.
    QTest::newRow("author/mail is checked when it stands in")
        << account + QStringList{"author/mail=me@mail.test>,<evil@x.example"} << "me@mail.test>,<evil@x.example" << 25
        << false
        << QStringLiteral("设置 author/mail 不是有效的邮箱地址：me@mail.test>,<evil@x.example（含有 <、> 或逗号）");
    // author/mail is not checked once a valid mail/address is set.
    QTest::newRow("a good mail/address covers a bad author/mail")
        << account + QStringList{"author/mail=bad address", "mail/address=box@mail.test"} << "box@mail.test" << 25
        << false << "";
}

void TestMailer::accountFromSettings()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, address);
    QFETCH(int, port);
    QFETCH(bool, allowPlainLogin);
    QFETCH(QString, problem);

    // Each row starts from an empty file, so only that row's keys apply.
    QFile::remove(base::settingsFile());
    testsupport::writeSettings(settings);
    const feedback::MailAccount account = feedback::MailAccount::fromSettings();
    QCOMPARE(account.address, address);
    QCOMPARE(account.port, port);
    QCOMPARE(account.allowPlainLogin, allowPlainLogin);
    // %1 becomes the settings path in the platform's separators, as the user sees it.
    const QString expected = problem.isEmpty() ? QString() : problem.arg(QDir::toNativeSeparators(base::settingsFile()));
    // accountProblem gives an empty string for a usable account.
    QCOMPARE(feedback::Mailer(account).accountProblem(), expected);

    // An unusable account is never tried.
    if (!problem.isEmpty()) {
        // send reports exactly the text accountProblem gave.
        const feedback::SendResult result = feedback::Mailer(account).send(message(QStringLiteral("BUG")));
        QVERIFY(!result.sent);
        QCOMPARE(result.error, expected);
    }
}

void TestMailer::sendGivesUpAfterTimeout()
{
    // A server that takes the connection and never greets.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    // The 300 ms limit covers the whole send while the connect limit keeps its default, so the
    // whole-send limit ends this one.
    const feedback::SendResult result
        = feedback::Mailer(silentAccount(silent), std::chrono::milliseconds(300)).send(message(QStringLiteral("BUG")));
    QVERIFY(!result.sent);
    QVERIFY(!result.error.contains(QStringLiteral("secret"))); // checked before the text is shown
    // The limit is shown in seconds: 300 ms as 0.3.
    QVERIFY2(result.error.startsWith(QStringLiteral("发信服务器在 0.3 秒内没有完成发送")), qPrintable(result.error));
}

void TestMailer::timeLimits()
{
    // cancelEndsSend waits 8 seconds so as to finish inside the 10-second connect limit checked
    // here.
    QCOMPARE(feedback::Mailer::DefaultConnectTimeout, std::chrono::seconds(10));
    QCOMPARE(feedback::Mailer::DefaultTimeout, std::chrono::seconds(60));
}

void TestMailer::connectLimitEndsSilentServer()
{
    // The connect limit, not the whole send's, ends a server that never greets.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    // Whole send 60 s, connect 300 ms: the error must name 0.3 seconds and the missing answer, not
    // the whole-send limit.
    const feedback::SendResult result
        = feedback::Mailer(silentAccount(silent), std::chrono::seconds(60), std::chrono::milliseconds(300))
              .send(message(QStringLiteral("BUG")));
    // A time limit is not reported as a cancel.
    QVERIFY(!result.sent && !result.cancelled);
    QVERIFY(!result.error.contains(QStringLiteral("secret"))); // checked before the text is shown
    QVERIFY2(result.error.startsWith(QStringLiteral("发信服务器在 0.3 秒内没有应答（")), qPrintable(result.error));
}

void TestMailer::cancelEndsSend()
{
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    // Default limits, so within the test's waits only cancel can end this send.
    feedback::Mailer mailer(silentAccount(silent));
    // Atomic because the sender thread sets it while this thread polls it; result is written
    // before done, so it is complete once done reads true.
    std::atomic_bool done = false;
    feedback::SendResult result;
    // jthread joins when it leaves scope, so the lambda's references to result and done stay valid
    // until then.
    std::jthread sender([&] {
        result = mailer.send(message(QStringLiteral("BUG")));
        done = true;
    });
    // Cancel once the send is waiting for the greeting.
    QTRY_VERIFY_WITH_TIMEOUT(silent.hasPendingConnections(), 10000);
    // Called from the test thread while send blocks in the sender thread.
    mailer.cancel();
    // Well before the 10-second connect limit would end it.
    QTRY_VERIFY_WITH_TIMEOUT(done, 8000);
    QVERIFY(!result.sent);
    QVERIFY(result.cancelled);
    QCOMPARE(result.error, QStringLiteral("发送已取消"));

    // A Mailer cancelled before it starts sends nothing.
    feedback::Mailer early(silentAccount(silent));
    // cancel before send already makes the result cancelled, though the silent server still
    // listens.
    early.cancel();
    QVERIFY(early.send(message(QStringLiteral("BUG"))).cancelled);
}

void TestMailer::mailAddressRule_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("problem"); // empty: the address may go into the envelope

    // plain mailboxes
    QTest::newRow("plain") << "author@mail.test"
                           << "";
    QTest::newRow("digits and a subdomain") << "123456789@smtp.mail-test.example"
                                            << "";
    // Every atext symbol is allowed in the local part, and so are single dots between characters.
    QTest::newRow("dots and atext in the name") << "first.last+tag!#$%&'*/=?^_`{|}~-@example.com"
                                                << "";
    QTest::newRow("single-label domain") << "root@localhost"
                                         << "";
    // 64 is the longest local part and 63 the longest domain label; the 65-character and
    // 64-character rows below are one past each.
    QTest::newRow("64-character name") << QString(64, u'a') + "@example.com"
                                       << "";
    QTest::newRow("63-character label") << "a@" + QString(63, u'b') + ".com"
                                        << "";

    // what closes the envelope's <...> or starts a parameter
    QTest::newRow("ESMTP parameters") << "author@example.com> SIZE=5 NOTIFY=SUCCESS,FAILURE"
                                      << "含有空白或控制字符";
    QTest::newRow("second recipient") << "a@example.com>,<evil@x.example"
                                      << "含有 <、> 或逗号";
    QTest::newRow("angle brackets") << "<a@example.com>"
                                    << "含有 <、> 或逗号";
    QTest::newRow("comma") << "a@example.com,b@example.com"
                           << "含有 <、> 或逗号";
    QTest::newRow("blank") << "a b@example.com"
                           << "含有空白或控制字符";
    QTest::newRow("tab") << "a@example.com\tx"
                         << "含有空白或控制字符";
    QTest::newRow("CR LF") << "a@example.com\r\nRCPT TO:<b@x.example>"
                           << "含有空白或控制字符";
    // NUL, the ideographic space and the zero-width space count as whitespace or control
    // characters, not as non-ASCII.
    QTest::newRow("NUL") << QStringLiteral("a@example.com") + QChar(0) << "含有空白或控制字符";
    QTest::newRow("ideographic space") << QStringLiteral("a@example.com\u3000") << "含有空白或控制字符";
    QTest::newRow("zero-width space") << QStringLiteral("a\u200b@example.com") << "含有空白或控制字符";
    // Non-ASCII letters get a message of their own.
    QTest::newRow("non-ASCII name") << QStringLiteral("作者@example.com") << "只能用英文字母、数字和符号";

    // the shape local-part@domain
    QTest::newRow("empty") << ""
                           << "地址是空的";
    QTest::newRow("no @") << "author.example.com"
                          << "应是“名字@域名”，恰好一个 @";
    QTest::newRow("two @") << "a@b@example.com"
                           << "应是“名字@域名”，恰好一个 @";
    QTest::newRow("nothing before @") << "@example.com"
                                      << "@ 前的名字应有 1 到 64 个字符";
    QTest::newRow("65-character name") << QString(65, u'a') + "@example.com"
                                       << "@ 前的名字应有 1 到 64 个字符";
    // The message ends by naming the character that is not allowed.
    QTest::newRow("quote in the name") << "\"a\"@example.com"
                                       << "@ 前的名字含有不允许的字符 \"";
    QTest::newRow("colon in the name") << "a:b@example.com"
                                       << "@ 前的名字含有不允许的字符 :";
    QTest::newRow("leading dot") << ".a@example.com"
                                 << "@ 前的名字不能以点开头或结尾，也不能有连续的点";
    QTest::newRow("two dots") << "a..b@example.com"
                              << "@ 前的名字不能以点开头或结尾，也不能有连续的点";
    QTest::newRow("nothing after @") << "a@"
                                     << "@ 后缺少域名";
    // The message quotes the domain as given, final dot included.
    QTest::newRow("domain with a final dot") << "a@example.com."
                                             << "@ 后的域名 example.com. 无效";
    QTest::newRow("empty label") << "a@example..com"
                                 << "@ 后的域名 example..com 无效";
    QTest::newRow("label starting with a hyphen") << "a@-example.com"
                                                  << "@ 后的域名 -example.com 无效";
    QTest::newRow("label ending with a hyphen") << "a@example-.com"
                                                << "@ 后的域名 example-.com 无效";
    QTest::newRow("underscore in the domain") << "a@mail_server.com"
                                              << "@ 后的域名 mail_server.com 无效";
    QTest::newRow("64-character label") << "a@" + QString(64, u'b') + ".com"
                                        << "@ 后的域名 " + QString(64, u'b') + ".com 无效";
    // The domain must be a name: a dotted IP and a bracketed literal are both refused.
    QTest::newRow("IP address") << "a@127.0.0.1"
                                << "@ 后的域名 127.0.0.1 无效";
    QTest::newRow("address literal") << "a@[127.0.0.1]"
                                     << "@ 后的域名 [127.0.0.1] 无效";
    // 64 + "@" + 63 + "." + 63 + "." + 57 + ".com" = 254 characters, the most there may be.
    const auto longAddress = [](int thirdLabel) {
        return QString(64, u'a') + "@" + QString(63, u'b') + "." + QString(63, u'c') + "." + QString(thirdLabel, u'd')
            + ".com";
    };
    // Only the third label grows, so each part stays within its own limit and the total length
    // alone decides.
    QTest::newRow("254 characters") << longAddress(57) << "";
    QTest::newRow("255 characters") << longAddress(58) << "超过 254 个字符";
}

void TestMailer::mailAddressRule()
{
    QFETCH(QString, address);
    QFETCH(QString, problem);
    // An empty problem means the address passed every check.
    QCOMPARE(feedback::mailAddressProblem(address), problem);
}

void TestMailer::plainLoginOnlyForThisComputer_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("allowed"); // with mail/allowPlainLogin=true

    QTest::newRow("localhost") << "localhost" << true;
    QTest::newRow("LOCALHOST") << "LOCALHOST" << true;
    QTest::newRow("127.0.0.1") << "127.0.0.1" << true;
    QTest::newRow("127.1.2.3 (all of 127/8)") << "127.1.2.3" << true;
    QTest::newRow("::1") << "::1" << true;
    // The bracketed IPv6 form is accepted as well.
    QTest::newRow("[::1]") << "[::1]" << true;

    QTest::newRow("a mail provider") << "smtp.example.com" << false;
    QTest::newRow("a relay on the local network") << "192.168.1.10" << false;
    // The name must be localhost itself, in any case, not a longer name containing it.
    QTest::newRow("a name that only starts like localhost") << "localhost.example.com" << false;
    QTest::newRow("a name ending in localhost") << "mylocalhost" << false;
    QTest::newRow("128.0.0.1") << "128.0.0.1" << false;
    QTest::newRow("IPv6 elsewhere") << "2001:db8::1" << false;
    QTest::newRow("any address") << "0.0.0.0" << false;
    QTest::newRow("empty") << "" << false;
}

void TestMailer::plainLoginOnlyForThisComputer()
{
    QFETCH(QString, server);
    QFETCH(bool, allowed);

    // isLoopbackHost decides the host; plainLoginAllowed also needs allowPlainLogin set.
    QCOMPARE(feedback::isLoopbackHost(server), allowed);
    feedback::MailAccount account;
    account.server = server;
    account.allowPlainLogin = true;
    QCOMPARE(feedback::Mailer(account).plainLoginAllowed(), allowed);
    // Never without the setting.
    account.allowPlainLogin = false;
    QVERIFY(!feedback::Mailer(account).plainLoginAllowed());
}

void TestMailer::keyringPasswordWins_data()
{
    QTest::addColumn<int>("state"); // feedback::KeyringAnswer::State
    QTest::addColumn<QString>("settingsPassword"); // mail/password in toolbox.ini
    QTest::addColumn<QString>("used");
    QTest::addColumn<QString>("note"); // the keyring's note for the message

    using State = feedback::KeyringAnswer::State;
    // A password found in the keyring replaces the one from toolbox.ini.
    QTest::newRow("keyring over toolbox.ini") << int(State::Found) << "ini-pw"
                                              << "keyring-pw"
                                              << "";
    QTest::newRow("keyring alone") << int(State::Found) << ""
                                   << "keyring-pw"
                                   << "";
    // NotStored keeps the settings password and adds no note.
    QTest::newRow("keyring without a password: toolbox.ini") << int(State::NotStored) << "ini-pw"
                                                             << "ini-pw"
                                                             << "";
    // Unavailable keeps the settings password and passes the keyring's reason on as the note.
    QTest::newRow("no keyring: toolbox.ini") << int(State::Unavailable) << "ini-pw"
                                             << "ini-pw"
                                             << "系统密钥环不可用（x）";
    QTest::newRow("neither") << int(State::Unavailable) << ""
                             << ""
                             << "系统密钥环不可用（x）";
}

void TestMailer::keyringPasswordWins()
{
    // The state travels through the table as an int and is cast back to the enum.
    QFETCH(int, state);
    QFETCH(QString, settingsPassword);
    QFETCH(QString, used);
    QFETCH(QString, note);

    feedback::MailAccount account;
    account.password = settingsPassword;
    feedback::KeyringAnswer answer;
    answer.state = feedback::KeyringAnswer::State(state);
    // Only Found rows carry a password and only Unavailable rows a reason.
    answer.password = answer.state == feedback::KeyringAnswer::State::Found ? QStringLiteral("keyring-pw") : QString();
    answer.reason = answer.state == feedback::KeyringAnswer::State::Unavailable
        ? QStringLiteral("系统密钥环不可用（x）")
        : QString();
    account.takeKeyringAnswer(answer);
    QVERIFY(account.password == used); // passwords are compared, never shown
    QCOMPARE(account.keyringNote, note);
}

QTEST_GUILESS_MAIN(TestMailer)
#include "TestMailer.moc"
