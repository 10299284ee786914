/*
 * Table-driven checks of base::checkSettingAddress, base::isDnsHostName and
 * base::isOpenableAddress. Each web row gives a toolbox.ini value with either the encoded address
 * expected to open or the refusal message, and each mail row gives only whether the value passes.
 * The check returns both a problem text and a URL, and the tests hold them together: ok() must
 * agree with an empty problem, and a refused value leaves an empty URL. The length rows probe the
 * DNS limits of 63 characters a label and 253 a host.
 */
#include "base/SettingAddress.h"

#include <QTest>

// The gate every address from toolbox.ini passes before the system's open
// action: only https/http (mailto for the author's mailbox) with a host name,
// no user name, nothing starting with "-". A refused value is named with its
// key.
class TestSettingAddress : public QObject
{
    Q_OBJECT

private slots:
    void webPageSetting_data();
    void webPageSetting();
    void dnsHostName_data();
    void dnsHostName();
    void mailAddress_data();
    void mailAddress();
};

namespace {
// Prefix of every refusal for the key web/official; the value as written is appended, so an empty
// value yields the prefix alone.
const QString Refused = QStringLiteral("设置 web/official 不是有效的网址：");

// A run of length letters a, for building labels and hosts right at or just past a length limit.
QString label(int length)
{
    return QString(length, u'a');
}
} // namespace

void TestSettingAddress::webPageSetting_data()
{
    // A whole address (web/official, web/portal): what is opened, or the message.
    QTest::addColumn<QString>("value");
    // Refused rows expect empty bytes here, since a refused value leaves an empty URL whose
    // encoded form is empty.
    QTest::addColumn<QByteArray>("opened");
    QTest::addColumn<QString>("problem");

    // values that reached the open action before
    QTest::newRow("file scheme") << "file:///etc/passwd" << QByteArray() << Refused + "file:///etc/passwd";
    QTest::newRow("javascript") << "javascript:alert(1)" << QByteArray() << Refused + "javascript:alert(1)";
    QTest::newRow("ssh") << "ssh://host.test/x" << QByteArray() << Refused + "ssh://host.test/x";
    QTest::newRow("smb") << "smb://host.test/share" << QByteArray() << Refused + "smb://host.test/share";
    QTest::newRow("ftp") << "ftp://host.test/" << QByteArray() << Refused + "ftp://host.test/";
    QTest::newRow("a path, no scheme") << "/etc/passwd" << QByteArray() << Refused + "/etc/passwd";
    QTest::newRow("an option") << "--manual" << QByteArray() << Refused + "--manual";
    // The message keeps the leading blanks, because the raw value, not the trimmed one, goes into
    // it.
    QTest::newRow("an option after blanks") << "  --manual" << QByteArray() << Refused + "  --manual";
    QTest::newRow("empty host") << "https:///x" << QByteArray() << Refused + "https:///x";
    QTest::newRow("empty value") << "" << QByteArray() << Refused;
    // A bare name has no scheme and so is refused, though it names a host.
    QTest::newRow("name without scheme") << "www.jyxz-game.test" << QByteArray() << Refused + "www.jyxz-game.test";

    // a user name makes an address read as another host
    QTest::newRow("user name") << "https://user@host.test/" << QByteArray() << Refused + "https://user@host.test/";
    QTest::newRow("user and password") << "https://user:pw@host.test/" << QByteArray()
                                       << Refused + "https://user:pw@host.test/";
    QTest::newRow("empty user name") << "https://@host.test/" << QByteArray() << Refused + "https://@host.test/";
    // The %2F stays in the user name, so the host is evil.test although the address starts with
    // good.test.
    QTest::newRow("host-looking user name")
        << "https://good.test%2F@evil.test/" << QByteArray() << Refused + "https://good.test%2F@evil.test/";

    // hosts that are no DNS names
    QTest::newRow("IPv6 literal") << "https://[::1]/" << QByteArray() << Refused + "https://[::1]/";
    QTest::newRow("underscore") << "https://a_b.test/" << QByteArray() << Refused + "https://a_b.test/";
    QTest::newRow("trailing dot") << "https://a.test./" << QByteArray() << Refused + "https://a.test./";
    QTest::newRow("hyphen first") << "https://-a.test/" << QByteArray() << Refused + "https://-a.test/";
    QTest::newRow("blank in host") << "https://ex ample.test/" << QByteArray() << Refused + "https://ex ample.test/";
    QTest::newRow("backslashes") << "https:\\\\evil.test" << QByteArray() << Refused + "https:\\\\evil.test";
    // 99999 is above the largest port, 65535.
    QTest::newRow("port out of range") << "https://a.test:99999/" << QByteArray() << Refused + "https://a.test:99999/";
    const QString label64 = "https://" + label(64) + ".test/";
    QTest::newRow("label of 64") << label64 << QByteArray() << Refused + label64;
    // Three labels of 63, one of 62 and three dots make 254 characters, one past the limit.
    const QString host254 = "https://" + label(63) + "." + label(63) + "." + label(63) + "." + label(62) + "/";
    QTest::newRow("host of 254") << host254 << QByteArray() << Refused + host254;
    QTest::newRow("markup") << "<a href=x>官网</a>" << QByteArray() << Refused + "<a href=x>官网</a>";

    // addresses that open
    QTest::newRow("default") << "https://www.jyxz-game.example/" << QByteArray("https://www.jyxz-game.example/") << "";
    QTest::newRow("http, port, path, query, fragment")
        << "http://www.jyxz-game.test:8080/news?id=1#top" << QByteArray("http://www.jyxz-game.test:8080/news?id=1#top")
        << "";
    // QUrl lowercases scheme and host, so the opened form differs from the value.
    QTest::newRow("capitals") << "HTTPS://WWW.GAME.TEST/" << QByteArray("https://www.game.test/") << "";
    QTest::newRow("blanks around") << " https://game.test/ " << QByteArray("https://game.test/") << "";
    QTest::newRow("one label") << "http://localhost/" << QByteArray("http://localhost/") << "";
    QTest::newRow("hyphen inside a label") << "https://a-b.test/" << QByteArray("https://a-b.test/") << "";
    // toEncoded writes the host in ACE form, which is what the open action receives.
    QTest::newRow("Chinese host, opened in ACE form")
        << "https://例子.测试/" << QByteArray("https://xn--fsqu00a.xn--0zwm56d/") << "";
    QTest::newRow("label of 63") << "https://" + label(63) + ".test/"
                                 << QByteArray("https://" + label(63).toLatin1() + ".test/") << "";
    // Three labels of 63, one of 61 and three dots make exactly 253 characters, the longest host
    // accepted.
    const QString host253 = "https://" + label(63) + "." + label(63) + "." + label(63) + "." + label(61) + "/";
    QTest::newRow("host of 253") << host253 << host253.toLatin1() << "";
    // IPv4: QUrl writes every spelling dotted, and the dotted form is what opens
    QTest::newRow("IPv4") << "http://192.0.2.7/" << QByteArray("http://192.0.2.7/") << "";
    QTest::newRow("IPv4 in hex, opened dotted") << "http://0x7f.1/" << QByteArray("http://127.0.0.1/") << "";
    QTest::newRow("IPv4 as one number, opened dotted") << "http://2130706433/" << QByteArray("http://127.0.0.1/") << "";
    // The blank is percent-encoded in the encoded form.
    QTest::newRow("blank in path") << "https://game.test/a b" << QByteArray("https://game.test/a%20b") << "";
}

void TestSettingAddress::webPageSetting()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, opened);
    QFETCH(QString, problem);

    // As the 网站 menu makes it: the value is the whole address.
    const base::SettingAddress address = base::checkSettingAddress(QStringLiteral("web/official"), value,
                                                                   QUrl(value.trimmed()), base::AddressKind::Web);
    QCOMPARE(address.problem, problem);
    QCOMPARE(address.ok(), problem.isEmpty());
    QCOMPARE(address.url.toEncoded(), opened);
}

// isDnsHostName takes a bare host: ASCII letters, digits and hyphens in nonempty labels, no hyphen
// at a label's ends, no trailing dot. Dotted IPv4 passes since its labels are digits, while a
// Chinese host must be in ACE form first.
void TestSettingAddress::dnsHostName_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("valid");

    QTest::newRow("two labels") << "game.test" << true;
    QTest::newRow("one label") << "localhost" << true;
    QTest::newRow("digits and hyphens") << "a1-b2.c3" << true;
    QTest::newRow("ACE label") << "xn--fsqu00a.xn--0zwm56d" << true;
    QTest::newRow("dotted IPv4") << "192.0.2.7" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("a dot") << "." << false;
    QTest::newRow("empty label") << "a..test" << false;
    QTest::newRow("trailing dot") << "game.test." << false;
    QTest::newRow("leading hyphen") << "-game.test" << false;
    QTest::newRow("trailing hyphen") << "game-.test" << false;
    QTest::newRow("underscore") << "a_b.test" << false;
    QTest::newRow("not in ACE form") << "例子.测试" << false;
    QTest::newRow("IPv6") << "::1" << false;
    QTest::newRow("blank") << "a b.test" << false;
    QTest::newRow("at sign") << "u@game.test" << false;
}

void TestSettingAddress::dnsHostName()
{
    QFETCH(QString, host);
    QFETCH(bool, valid);
    QCOMPARE(base::isDnsHostName(host), valid);
}

void TestSettingAddress::mailAddress_data()
{
    // mailto: addresses as the 关于 window makes them (scheme mailto, the value as path).
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("valid");

    QTest::newRow("plain") << "qingshike@example.com" << true;
    QTest::newRow("dots, plus, underscore, hyphen") << "qing.shi_ke+jyxz-1@mail.example.com" << true;
    // Passes although isDnsHostName refuses this domain as written, so the mail check accepts a
    // domain outside ACE form.
    QTest::newRow("Chinese domain") << "me@例子.测试" << true;
    QTest::newRow("one-label domain") << "me@localhost" << true;
    QTest::newRow("no at sign") << "qingshike.example.com" << false;
    QTest::newRow("two at signs") << "a@b@example.com" << false;
    QTest::newRow("empty mailbox") << "@example.com" << false;
    QTest::newRow("empty domain") << "me@" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("an option") << "--help@example.com" << false;
    QTest::newRow("leading dot") << ".me@example.com" << false;
    QTest::newRow("trailing dot") << "me.@example.com" << false;
    QTest::newRow("two dots") << "m..e@example.com" << false;
    // A ? would start header fields in a mailto address, so it is refused in the mailbox as well
    // as after the domain.
    QTest::newRow("header fields in the mailbox") << "me?cc=x@example.com" << false;
    QTest::newRow("header fields after the domain") << "me@example.com?cc=x@evil.test" << false;
    QTest::newRow("blank") << "me @example.com" << false;
    QTest::newRow("markup") << "<a>me@example.com</a>" << false;
    QTest::newRow("domain with underscore") << "me@mail_host.test" << false;
    QTest::newRow("IPv6 domain") << "me@[::1]" << false;
    // A mailbox of 65 characters is refused and one of 64 passes, putting the limit at 64.
    QTest::newRow("mailbox of 65") << label(65) + "@example.com" << false;
    QTest::newRow("mailbox of 64") << label(64) + "@example.com" << true;
}

void TestSettingAddress::mailAddress()
{
    QFETCH(QString, value);
    QFETCH(bool, valid);

    // The value becomes the path of a mailto URL, the form the check receives for author/mail.
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(value);
    const base::SettingAddress address
        = base::checkSettingAddress(QStringLiteral("author/mail"), value, url, base::AddressKind::Mail);
    QCOMPARE(address.ok(), valid);
    QCOMPARE(address.problem, valid ? QString() : QStringLiteral("设置 author/mail 不是有效的邮箱地址：") + value);
    // A valid address comes back as the same URL, a refused one as an empty URL.
    QCOMPARE(address.url, valid ? url : QUrl());

    // A mailto: address never passes as a web page, nor a web page as a mailbox.
    QVERIFY(!base::isOpenableAddress(url, base::AddressKind::Web));
    QVERIFY(!base::isOpenableAddress(QUrl(QStringLiteral("https://example.com/")), base::AddressKind::Mail));
}

QTEST_GUILESS_MAIN(TestSettingAddress)
#include "TestSettingAddress.moc"
