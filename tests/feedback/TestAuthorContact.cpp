/*
 * Checks that AuthorContact builds the chat and mail links from its settings fields, and that it
 * refuses values that are not a plain host or mailbox. Each test starts from placeholder() and
 * changes only the fields under test. It then compares both the encoded URL and the problem text
 * of the returned base::SettingAddress. A refused setting gives an empty URL and a problem made of
 * a fixed prefix followed by the value as given.
 */
#include "feedback/AuthorContact.h"

#include <QTest>

// The chat and mail links of 关于, made from the settings and checked before
// they are opened.
class TestAuthorContact : public QObject
{
    Q_OBJECT

private slots:
    void chatAddress_data();
    void chatAddress();
    void mailAddress_data();
    void mailAddress();

private:
    // Every field is valid here, so a failing row points at the one field that row changed.
    static feedback::AuthorContact placeholder();
};

feedback::AuthorContact TestAuthorContact::placeholder()
{
    feedback::AuthorContact author;
    author.name = QStringLiteral("青石客");
    author.mail = QStringLiteral("qingshike@example.com");
    author.chatHost = QStringLiteral("chat.example.com");
    author.chatUin = QStringLiteral("100000001");
    author.chatSite = QStringLiteral("jyxz-toolbox");
    return author;
}

void TestAuthorContact::chatAddress_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("uin");
    QTest::addColumn<QByteArray>("opened");
    QTest::addColumn<QString>("problem");

    // Each refused row appends the host as given; the empty host leaves the prefix alone.
    const QString refused = QStringLiteral("设置 chat/host 不是有效的网址：");
    QTest::newRow("placeholder account")
        << "chat.example.com"
        << "100000001" << QByteArray("https://chat.example.com/msgrd?V=1&Uin=100000001&Site=jyxz-toolbox&Menu=yes")
        << "";
    // A dotted IPv4 host is accepted, while the IPv6 row below is refused.
    QTest::newRow("IPv4 host") << "192.0.2.7"
                               << "1" << QByteArray("https://192.0.2.7/msgrd?V=1&Uin=1&Site=jyxz-toolbox&Menu=yes")
                               << "";
    // the number is a query value: its & and = cannot add keys
    QTest::newRow("number with & and =")
        << "chat.example.com"
        << "1&Menu=no" << QByteArray("https://chat.example.com/msgrd?V=1&Uin=1%26Menu%3Dno&Site=jyxz-toolbox&Menu=yes")
        << "";
    // a host setting that is no host name
    QTest::newRow("empty") << ""
                           << "1" << QByteArray() << refused;
    // A host starting with '-' is refused.
    QTest::newRow("option") << "-chat.test"
                            << "1" << QByteArray() << refused + "-chat.test";
    QTest::newRow("a whole address") << "https://chat.test"
                                     << "1" << QByteArray() << refused + "https://chat.test";
    QTest::newRow("host and path") << "evil.test/x"
                                   << "1" << QByteArray() << refused + "evil.test/x";
    QTest::newRow("user name") << "user@chat.test"
                               << "1" << QByteArray() << refused + "user@chat.test";
    QTest::newRow("underscore") << "chat_host.test"
                                << "1" << QByteArray() << refused + "chat_host.test";
    QTest::newRow("IPv6") << "::1"
                          << "1" << QByteArray() << refused + "::1";
}

void TestAuthorContact::chatAddress()
{
    QFETCH(QString, host);
    QFETCH(QString, uin);
    QFETCH(QByteArray, opened);
    QFETCH(QString, problem);

    feedback::AuthorContact author = placeholder();
    author.chatHost = host;
    author.chatUin = uin;
    const base::SettingAddress address = author.chatAddress();
    QCOMPARE(address.problem, problem);
    // toEncoded compares bytes, so the number's & and = must appear as %26 and %3D exactly.
    QCOMPARE(address.url.toEncoded(), opened);
}

void TestAuthorContact::mailAddress_data()
{
    QTest::addColumn<QString>("mail");
    QTest::addColumn<QByteArray>("opened");

    QTest::newRow("placeholder") << "qingshike@example.com" << QByteArray("mailto:qingshike@example.com");
    QTest::newRow("plus and dots") << "qing.shike+jyxz@mail.example.com"
                                   << QByteArray("mailto:qing.shike+jyxz@mail.example.com");
    // Text after the mailbox could add header fields to the mail, so the whole value is refused.
    QTest::newRow("header field") << "me@example.com?cc=x@evil.test" << QByteArray();
    QTest::newRow("option") << "-x@example.com" << QByteArray();
    QTest::newRow("script") << "javascript:alert(1)" << QByteArray();
    QTest::newRow("no mailbox") << "example.com" << QByteArray();
    QTest::newRow("empty") << "" << QByteArray();
}

void TestAuthorContact::mailAddress()
{
    QFETCH(QString, mail);
    QFETCH(QByteArray, opened);

    feedback::AuthorContact author = placeholder();
    author.mail = mail;
    const base::SettingAddress address = author.mailAddress();
    QCOMPARE(address.url.toEncoded(), opened);
    // The expected problem depends on the URL: the prefix plus the mail when no URL is built, and
    // an empty problem otherwise.
    QCOMPARE(address.problem,
             opened.isEmpty() ? QStringLiteral("设置 author/mail 不是有效的邮箱地址：") + mail : QString());
}

QTEST_GUILESS_MAIN(TestAuthorContact)
#include "TestAuthorContact.moc"
