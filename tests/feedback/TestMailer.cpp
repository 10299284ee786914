#include "base/Settings.h"
#include "feedback/Mailer.h"

#include <QDir>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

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

private:
    QTemporaryDir m_dir;
};

namespace {

feedback::MailMessage message(const QString &subject, const QString &body = QStringLiteral("x"))
{
    return { QStringLiteral("author@mail.test"), QStringLiteral("author@mail.test"), subject, body };
}

const QDateTime when(QDate(2012, 9, 5), QTime(14, 3, 7), Qt::OffsetFromUTC, 8 * 3600);

QByteArray composed(const feedback::MailMessage &m)
{
    return feedback::Mailer::compose(m, when, QStringLiteral("id-1@mail.test"));
}

QByteArray headerBlock(const QByteArray &mail)
{
    return mail.left(mail.indexOf("\r\n\r\n") + 2);
}

QByteArray bodyBlock(const QByteArray &mail)
{
    return mail.mid(mail.indexOf("\r\n\r\n") + 4);
}

} // namespace

void TestMailer::initTestCase()
{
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
    QCOMPARE(headerBlock(composed(message(QStringLiteral("BUG")))), expected);

    // An address from the settings cannot start a header of its own.
    feedback::MailMessage injected = message(QStringLiteral("BUG"));
    injected.to = QStringLiteral("a@mail.test\r\nBcc: b@mail.test");
    QVERIFY(!composed(injected).contains("\r\nBcc:"));
}

void TestMailer::subjectEncoding_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QByteArrayList>("words"); // the Subject header's encoded words, one a line

    auto word = [](const QString &text) { return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?="; };

    QTest::newRow("ASCII stays plain") << QStringLiteral("BUG") << QByteArrayList { "BUG" };
    QTest::newRow("Chinese in one word") << QStringLiteral("发现BUG")
                                         << QByteArrayList { word(QStringLiteral("发现BUG")) };
    QTest::newRow("line break is encoded, not a new header") << QStringLiteral(
        "BUG\r\nBcc: x@mail.test") << QByteArrayList { word(QStringLiteral("BUG\r\nBcc: x@mail.test")) };

    // 39 bytes of UTF-8 a word: 13 Chinese characters.
    const QString twentyEight = QString(28, QChar(0x9a8c)); // 验
    QTest::newRow("long subject folds every 13 characters")
        << twentyEight
        << QByteArrayList { word(twentyEight.left(13)), word(twentyEight.mid(13, 13)), word(twentyEight.mid(26)) };
    const QString emoji = QString(12, QChar(0x9a8c)) + QStringLiteral("\U0001F41B"); // 36 + 4 bytes
    QTest::newRow("a character is never split between words")
        << emoji << QByteArrayList { word(emoji.left(12)), word(emoji.mid(12)) };
}

void TestMailer::subjectEncoding()
{
    QFETCH(QString, subject);
    QFETCH(QByteArrayList, words);

    const QByteArray headers = headerBlock(composed(message(subject)));
    const qsizetype start = headers.indexOf("Subject: ") + 9;
    const qsizetype end = headers.indexOf("\r\nMessage-ID:");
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
    QTest::newRow("lone CR becomes CR LF") << QStringLiteral("a\rb") << QStringLiteral("a\r\nb");
    QTest::newRow("a line starting with a dot") << QStringLiteral(".\n.") << QStringLiteral(".\r\n.");
    QTest::newRow("long text") << QString(200, QChar(0x6587)) << QString(200, QChar(0x6587));
}

void TestMailer::bodyIsBase64Utf8WithCrLf()
{
    QFETCH(QString, body);
    QFETCH(QString, sent);

    const QByteArray encoded = bodyBlock(composed(message(QStringLiteral("BUG"), body)));
    QVERIFY(encoded.endsWith("\r\n"));
    for (const QByteArray &line : encoded.chopped(2).split('\n'))
        QVERIFY(line.size() <= 77);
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
    const QString missing = QStringLiteral("发信设置不完整：请在 %1 的 [mail] 中填写 ");

    // Nothing in the source: an empty file leaves the account unusable.
    QTest::newRow("defaults") << QStringList() << "qingshike@example.com" << 25 << false
                              << missing + QStringLiteral("server、user、password");
    QTest::newRow("password missing") << account.mid(0, 2) << "qingshike@example.com" << 25 << false
                                      << missing + QStringLiteral("password");
    QTest::newRow("address empty") << account + QStringList { "mail/address=" } << "" << 25 << false
                                   << missing + QStringLiteral("address");

    QTest::newRow("complete, port 25") << account << "qingshike@example.com" << 25 << false << "";
    QTest::newRow("author's mail is the address")
        << account + QStringList { "author/mail=me@mail.test" } << "me@mail.test" << 25 << false << "";
    QTest::newRow("own address, port 587, plain login for a relay")
        << account + QStringList { "mail/address=box@mail.test", "mail/port=587", "mail/allowPlainLogin=true" }
        << "box@mail.test" << 587 << true << "";
    QTest::newRow("plain login is off unless true")
        << account + QStringList { "mail/allowPlainLogin=no thanks" } << "qingshike@example.com" << 25 << false << "";

    const QString badPort = QStringLiteral("发信设置有误：%1 的 [mail] port 应是 1 到 65535 之间的整数");
    QTest::newRow("port not a number") << account + QStringList { "mail/port=smtp" } << "qingshike@example.com" << 0
                                       << false << badPort;
    QTest::newRow("port too large") << account + QStringList { "mail/port=65536" } << "qingshike@example.com" << 0
                                    << false << badPort;
    QTest::newRow("port with a fraction")
        << account + QStringList { "mail/port=25.5" } << "qingshike@example.com" << 0 << false << badPort;
}

void TestMailer::accountFromSettings()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, address);
    QFETCH(int, port);
    QFETCH(bool, allowPlainLogin);
    QFETCH(QString, problem);

    QFile::remove(base::settingsFile());
    {
        QSettings file(base::settingsFile(), QSettings::IniFormat);
        for (const QString &entry : settings)
            file.setValue(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    }
    const feedback::MailAccount account = feedback::MailAccount::fromSettings();
    QCOMPARE(account.address, address);
    QCOMPARE(account.port, port);
    QCOMPARE(account.allowPlainLogin, allowPlainLogin);
    const QString expected = problem.isEmpty() ? QString() : problem.arg(QDir::toNativeSeparators(base::settingsFile()));
    QCOMPARE(feedback::Mailer(account).accountProblem(), expected);

    // An unusable account is never tried.
    if (!problem.isEmpty()) {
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
    feedback::MailAccount account;
    account.server = QStringLiteral("127.0.0.1");
    account.port = silent.serverPort();
    account.user = QStringLiteral("user");
    account.password = QStringLiteral("secret");
    account.address = QStringLiteral("author@mail.test");

    const feedback::SendResult result
        = feedback::Mailer(account, std::chrono::milliseconds(300)).send(message(QStringLiteral("BUG")));
    QVERIFY(!result.sent);
    QVERIFY2(result.error.startsWith(QStringLiteral("发信服务器在 0.3 秒内没有完成发送")), qPrintable(result.error));
}

QTEST_GUILESS_MAIN(TestMailer)
#include "TestMailer.moc"
