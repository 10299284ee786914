/*
 * Checks the rules behind the question page without any window. webSearchAddress puts the host's
 * scheme, host and port in front of /s?wd= and the encoded text. checkedWebSearchAddress builds
 * the same address for an accepted host, or refuses the host with a message and an empty url.
 * newQuestionProblem gives the message for a missing question or answer. Each test is data driven,
 * one row per case.
 */
#include "knowledge/QuestionRules.h"

#include <QTest>
#include <QUrlQuery>

using namespace knowledge;

class TestQuestionRules : public QObject
{
    Q_OBJECT

private slots:
    void webSearchAddress_data();
    void webSearchAddress();
    void checkedWebSearchAddress_data();
    void checkedWebSearchAddress();
    void newQuestionProblem_data();
    void newQuestionProblem();
};

void TestQuestionRules::webSearchAddress_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("address");

    const QString baidu = QStringLiteral("https://www.baidu.com");
    // the typed text is the query value
    QTest::newRow("Chinese text") << baidu << "科举" << QByteArray("https://www.baidu.com/s?wd=%E7%A7%91%E4%B8%BE");
    // Letters and digits need no encoding and pass into wd unchanged.
    QTest::newRow("latin letters and digits") << baidu << "abc123" << QByteArray("https://www.baidu.com/s?wd=abc123");
    QTest::newRow("blanks are text") << baidu << " " << QByteArray("https://www.baidu.com/s?wd=%20");
    // characters with a meaning in an address stay inside the value
    QTest::newRow("ampersand and equals") << baidu << "a&b=c" << QByteArray("https://www.baidu.com/s?wd=a%26b%3Dc");
    QTest::newRow("hash") << baidu << "第#1题" << QByteArray("https://www.baidu.com/s?wd=%E7%AC%AC%231%E9%A2%98");
    // % becomes %25, + becomes %2B and ? becomes %3F, so the search engine cannot read + as a
    // blank or % as the start of an escape.
    QTest::newRow("plus, percent and question mark")
        << baidu << "6%+300?" << QByteArray("https://www.baidu.com/s?wd=6%25%2B300%3F");
    // ' becomes %27 and / becomes %2F, so the value never reads as part of the path.
    QTest::newRow("quote and slash") << baidu << "Tom's a/b"
                                     << QByteArray("https://www.baidu.com/s?wd=Tom%27s%20a%2Fb");
    // empty box: the fixed query
    QTest::newRow("empty text")
        << baidu << ""
        << QByteArray("https://www.baidu.com/s?wd=%E9%9C%81%E6%9C%88%E5%AF%BB%E8%B8%AA%20%E7%A7%91%E4%B8%BE%20"
                      "%E7%AD%94%E6%A1%88%20%E7%AD%94%E9%A2%98");
    // the host comes from the settings
    QTest::newRow("other host") << "https://search.test"
                                << "x" << QByteArray("https://search.test/s?wd=x");
    QTest::newRow("host with port") << "http://127.0.0.1:8080"
                                    << "x" << QByteArray("http://127.0.0.1:8080/s?wd=x");
    // The host's own path, query and fragment are dropped, leaving only scheme, host and port
    // before /s.
    QTest::newRow("host with a path and query") << "https://search.test/old?q=1#top"
                                                << "x" << QByteArray("https://search.test/s?wd=x");
    // Without a scheme, https is assumed.
    QTest::newRow("host without scheme") << "search.test"
                                         << "x" << QByteArray("https://search.test/s?wd=x");
    QTest::newRow("host with blanks around") << " https://search.test "
                                             << "x" << QByteArray("https://search.test/s?wd=x");
}

void TestQuestionRules::webSearchAddress()
{
    QFETCH(QString, host);
    QFETCH(QString, text);
    QFETCH(QByteArray, address);
    const QUrl url = knowledge::webSearchAddress(host, text);
    QCOMPARE(url.toEncoded(), address);
    // the browser reads back exactly what was typed
    const QString expected = text.isEmpty() ? QString::fromUtf16(EmptySearchQuery) : text;
    // Decoding wd must give back the typed text exactly. For an empty box the value is compared
    // with EmptySearchQuery, the fixed text sent in that case.
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("wd"), QUrl::FullyDecoded), expected);
}

void TestQuestionRules::checkedWebSearchAddress_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QByteArray>("opened");
    QTest::addColumn<QString>("problem");

    const QString refused = QStringLiteral("设置 web/search 不是有效的网址：");
    // hosts that built file:///s?wd=…, smb://…/s?wd=… or https:///s?wd=…
    QTest::newRow("local file") << "file:///etc" << QByteArray() << refused + "file:///etc";
    QTest::newRow("share") << "smb://share.test" << QByteArray() << refused + "smb://share.test";
    QTest::newRow("script") << "javascript:alert(1)" << QByteArray() << refused + "javascript:alert(1)";
    QTest::newRow("bare path") << "/etc/passwd" << QByteArray() << refused + "/etc/passwd";
    QTest::newRow("option") << "--manual" << QByteArray() << refused + "--manual";
    QTest::newRow("no host") << "https://" << QByteArray() << refused + "https://";
    // The host is appended to the refusal text as given, so an empty host leaves the bare text.
    QTest::newRow("empty") << "" << QByteArray() << refused;
    QTest::newRow("user name") << "https://user@search.test" << QByteArray() << refused + "https://user@search.test";
    // An IPv6 literal is refused even with a valid port, while the IPv4 row below opens.
    QTest::newRow("IPv6 literal") << "http://[::1]:8080" << QByteArray() << refused + "http://[::1]:8080";
    // 70000 is above 65535, the largest port number.
    QTest::newRow("port out of range") << "search.test:70000" << QByteArray() << refused + "search.test:70000";
    // hosts that open
    QTest::newRow("default") << "https://www.baidu.com" << QByteArray("https://www.baidu.com/s?wd=x") << "";
    QTest::newRow("without scheme") << "search.test" << QByteArray("https://search.test/s?wd=x") << "";
    QTest::newRow("http with port") << "http://search.test:8080" << QByteArray("http://search.test:8080/s?wd=x") << "";
    QTest::newRow("IPv4") << "http://127.0.0.1:8080" << QByteArray("http://127.0.0.1:8080/s?wd=x") << "";
}

void TestQuestionRules::checkedWebSearchAddress()
{
    QFETCH(QString, host);
    QFETCH(QByteArray, opened);
    QFETCH(QString, problem);
    // The text is fixed to "x" so only the host varies. A refused host leaves the url empty, whose
    // encoded form matches the empty QByteArray in those rows, and an accepted host leaves problem
    // empty.
    const base::SettingAddress address = knowledge::checkedWebSearchAddress(host, QStringLiteral("x"));
    QCOMPARE(address.problem, problem);
    QCOMPARE(address.url.toEncoded(), opened);
}

void TestQuestionRules::newQuestionProblem_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("problem");

    // both filled: stored
    QTest::newRow("question and answer") << "科举制度创立于哪个朝代？"
                                         << "隋朝"
                                         << "";
    QTest::newRow("one character each") << "问"
                                        << "答"
                                        << "";
    // Blanks around filled text do not make it count as empty.
    QTest::newRow("blanks around text") << " 问 "
                                        << " 答 "
                                        << "";
    // either one missing: refused
    QTest::newRow("empty question") << ""
                                    << "隋朝"
                                    << "请填写题目，题目不能为空。";
    QTest::newRow("empty answer") << "科举制度创立于哪个朝代？"
                                  << ""
                                  << "请填写答案，答案不能为空。";
    // With both empty, only the question's message comes back, so the question is checked first.
    QTest::newRow("both empty: the question is named first") << ""
                                                             << ""
                                                             << "请填写题目，题目不能为空。";
    // Blanks alone count as empty, and so does U+3000, the full-width blank, in the answer row
    // below.
    QTest::newRow("blanks only question") << "   "
                                          << "隋朝"
                                          << "请填写题目，题目不能为空。";
    QTest::newRow("full-width blank answer") << "问"
                                             << "\u3000"
                                             << "请填写答案，答案不能为空。";
}

void TestQuestionRules::newQuestionProblem()
{
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QFETCH(QString, problem);
    // value_or turns the empty optional returned for an accepted pair into an empty string, so one
    // problem column covers both outcomes.
    QCOMPARE(knowledge::newQuestionProblem(question, answer).value_or(QString()), problem);
}

QTEST_GUILESS_MAIN(TestQuestionRules)
#include "TestQuestionRules.moc"
