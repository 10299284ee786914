/*
 * Checks that the mail settings pick the TLS mode and the authority file, and that a send to a
 * local SMTP server over STARTTLS or TLS from the start gets through only when mail/caFile names
 * that server's own certificate. initTestCase runs first and makes two self-signed certificates
 * with openssl in a temporary directory. sendsOverTls then starts the server with one of them and
 * points the account at that certificate, at the other one, or at none. Each tlsSettings and
 * sendsOverTls row takes its columns from the matching _data table. A failed send must leave the
 * server without mail and keep the password out of the error text.
 */
#include "TestSupport.h"

#include "base/Settings.h"
#include "feedback/Mailer.h"

#include "SmtpServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Mail over TLS to a local server with a certificate of its own, made for the
// test run: a server this computer's keyring of authorities does not know is
// refused, and trusted once mail/caFile names its certificate.
class TestMailTls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tlsSettings_data();
    void tlsSettings();
    void sendsOverTls_data();
    void sendsOverTls();

private:
    // Holds both certificates, their keys and the settings file; the directory and its files go
    // away with the test object.
    QTemporaryDir m_dir;
    QString m_certificate;
    QString m_key;
    // A second self-signed certificate for the same name; trusting it instead of the server's own
    // must still fail the handshake.
    QString m_otherCertificate;
};

namespace {

const QString User = QStringLiteral("123456789");
const QString Password = QStringLiteral("tls-test-pw");

// A self-signed certificate for 127.0.0.1, made with the openssl program.
bool makeCertificate(const QString &certificate, const QString &key)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), key,
                   QStringLiteral("-out"), certificate});
    // False if openssl cannot start, runs past 60 seconds, crashes or exits non-zero.
    return openssl.waitForFinished(60000) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
}

} // namespace

void TestMailTls::initTestCase()
{
    m_certificate = m_dir.filePath(QStringLiteral("server.pem"));
    m_key = m_dir.filePath(QStringLiteral("server.key"));
    m_otherCertificate = m_dir.filePath(QStringLiteral("other.pem"));
    // Both must succeed; the second key is written only because openssl makes a key with each
    // certificate.
    QVERIFY2(makeCertificate(m_certificate, m_key) && makeCertificate(m_otherCertificate, m_dir.filePath("other.key")),
             "cannot make a test certificate: the openssl program (Debian package openssl, scripts/deps.sh) is needed");
}

void TestMailTls::tlsSettings_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<bool>("implicitTls");
    QTest::addColumn<QString>("caFile");

    QTest::newRow("port 25: STARTTLS") << QStringList{"mail/port=25"} << false << "";
    QTest::newRow("port 465: TLS from the start") << QStringList{"mail/port=465"} << true << "";
    // implicitTls=true turns TLS from the start on for a port other than 465.
    QTest::newRow("mail/implicitTls on another port")
        << QStringList{"mail/port=2465", "mail/implicitTls=true"} << true << "";
    // Port 465 keeps implicit TLS even when the setting says false.
    QTest::newRow("mail/implicitTls false on port 465")
        << QStringList{"mail/port=465", "mail/implicitTls=false"} << true << "";
    // The spaces around the path are trimmed from caFile.
    QTest::newRow("mail/caFile") << QStringList{"mail/caFile= /etc/ssl/own.pem "} << false << "/etc/ssl/own.pem";
}

void TestMailTls::tlsSettings()
{
    QFETCH(QStringList, settings);
    QFETCH(bool, implicitTls);
    QFETCH(QString, caFile);

    // Every row points the settings at one file in the temporary directory and deletes it first,
    // so no key from an earlier row carries over.
    base::setSettingsFile(m_dir.filePath(QStringLiteral("toolbox.ini")));
    QFile::remove(base::settingsFile());
    testsupport::writeSettings(settings);
    const feedback::MailAccount account = feedback::MailAccount::fromSettings();
    QCOMPARE(account.implicitTls, implicitTls);
    QCOMPARE(account.caFile, caFile);
}

void TestMailTls::sendsOverTls_data()
{
    QTest::addColumn<QString>("mode"); // how the server speaks TLS
    QTest::addColumn<QString>("trust"); // mail/caFile: "server", "other" or none
    QTest::addColumn<QString>("reason"); // empty when the mail arrives

    QTest::newRow("STARTTLS, the server's certificate trusted") << "--starttls" << "server" << "";
    QTest::newRow("implicit TLS, the server's certificate trusted") << "--tls" << "server" << "";
    // Without mail/caFile the computer's own authorities are used, and none of them signed the
    // test certificate.
    QTest::newRow("STARTTLS, no authority for the server")
        << "--starttls" << "" << QStringLiteral("与发信服务器的加密连接失败");
    QTest::newRow("implicit TLS, no authority for the server")
        << "--tls" << "" << QStringLiteral("与发信服务器的加密连接失败");
    QTest::newRow("STARTTLS, another certificate trusted")
        << "--starttls" << "other" << QStringLiteral("与发信服务器的加密连接失败");
    QTest::newRow("implicit TLS, another certificate trusted")
        << "--tls" << "other" << QStringLiteral("与发信服务器的加密连接失败");
}

void TestMailTls::sendsOverTls()
{
    QFETCH(QString, mode);
    QFETCH(QString, trust);
    QFETCH(QString, reason);

    SmtpServer server;
    // The mode, certificate and key go to the server so it speaks TLS with that certificate; its
    // port is read back below.
    QVERIFY2(server.start(User, Password, QStringLiteral("127.0.0.1"), {mode, m_certificate, m_key}),
             "the local SMTP server (python3-aiosmtpd) did not start");

    feedback::MailAccount account;
    account.server = QStringLiteral("127.0.0.1");
    account.port = server.port();
    account.user = User;
    account.password = Password;
    account.address = QStringLiteral("author@mail.test");
    // Never in clear: a failed TLS must not fall back to plain SMTP.
    account.allowPlainLogin = false;
    account.implicitTls = mode == QLatin1String("--tls");
    // Only the server's own certificate lets the handshake pass; trust picks which file, if any,
    // is named.
    account.caFile = trust == QLatin1String("server") ? m_certificate
                     : trust == QLatin1String("other") ? m_otherCertificate
                                                        : QString();
    const feedback::SendResult result = feedback::Mailer(account, std::chrono::seconds(20))
                                            .send({account.address, account.address, QStringLiteral("TLS"),
                                                   QStringLiteral("加密连接")});
    // Checked on every row, whether the send worked or failed.
    QVERIFY2(!result.error.contains(Password), "the error text shows the password");

    if (reason.isEmpty()) {
        QVERIFY2(result.sent, qPrintable(result.error));
        // The server records each accepted mail as a JSON object holding the login it saw, the
        // subject and the body.
        const QJsonObject mail = server.nextRecord();
        QCOMPARE(mail.value(QStringLiteral("login")).toString(), User);
        QCOMPARE(mail.value(QStringLiteral("subject")).toString(), QStringLiteral("TLS"));
        QCOMPARE(mail.value(QStringLiteral("body")).toString(), QStringLiteral("加密连接"));
    } else {
        QVERIFY(!result.sent);
        // startsWith, because the error may go on with details after the common prefix.
        QVERIFY2(result.error.startsWith(reason), qPrintable(result.error));
        QCOMPARE(server.pendingOutput(), QByteArray()); // no mail arrived
    }
}

QTEST_GUILESS_MAIN(TestMailTls)
#include "TestMailTls.moc"
