#include "feedback/Mailer.h"

#include "base/Clock.h"
#include "base/Settings.h"
#include "calc/NumberText.h"
#include "feedback/AuthorContact.h"

#include <QDir>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <curl/curl.h>

#include <cstring>
#include <mutex>

#include "Version.h"

namespace feedback {
namespace {

// 39 bytes of UTF-8 make an encoded word of 64 characters, so that even the
// first line, "Subject: " and a word, stays within RFC 2047's 76.
constexpr int EncodedWordBytes = 39;

bool isPlainHeaderText(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return text.size() <= 900; // well inside the 998-character line limit
}

QByteArray encodedWord(const QByteArray &utf8)
{
    return "=?UTF-8?B?" + utf8.toBase64() + "?=";
}

// The subject as one plain line or as encoded words on folded lines,
// never splitting a character between two words.
QByteArray subjectHeader(const QString &subject)
{
    if (isPlainHeaderText(subject))
        return subject.toLatin1();
    QByteArrayList words;
    QByteArray chunk;
    for (int i = 0; i < subject.size();) {
        const int length = subject.at(i).isHighSurrogate() && i + 1 < subject.size() ? 2 : 1;
        const QByteArray bytes = subject.mid(i, length).toUtf8();
        if (chunk.size() + bytes.size() > EncodedWordBytes) {
            words << encodedWord(chunk);
            chunk.clear();
        }
        chunk += bytes;
        i += length;
    }
    if (!chunk.isEmpty() || words.isEmpty())
        words << encodedWord(chunk);
    return words.join("\r\n ");
}

QByteArray crlfText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text.toUtf8();
}

QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + "\r\n";
    return out;
}

// A header value taken from settings must not start a new header line.
QByteArray headerAddress(const QString &address)
{
    QString clean = address;
    clean.remove(u'\r');
    clean.remove(u'\n');
    return clean.toUtf8();
}

struct Upload {
    QByteArray data;
    qsizetype offset = 0;
};

size_t readUpload(char *buffer, size_t size, size_t count, void *userData)
{
    auto *upload = static_cast<Upload *>(userData);
    const qsizetype n = qMin<qsizetype>(qsizetype(size * count), upload->data.size() - upload->offset);
    memcpy(buffer, upload->data.constData() + upload->offset, size_t(n));
    upload->offset += n;
    return size_t(n);
}

QString reason(CURLcode code, const QString &server, int port, std::chrono::milliseconds timeout)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("找不到发信服务器 %1").arg(server);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("无法连接发信服务器 %1 的端口 %2").arg(server, calc::numberText(port));
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("发信服务器在 %1 秒内没有完成发送")
            .arg(calc::numberText(std::chrono::duration<double>(timeout).count()));
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("发信服务器拒绝了登录（账号或密码不对）");
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("发信服务器不支持加密连接（STARTTLS），为保护密码没有登录");
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("与发信服务器的加密连接失败");
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return QStringLiteral("与发信服务器的连接中断或信件被拒收");
    default:
        return QStringLiteral("发送失败");
    }
}

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

MailAccount MailAccount::fromSettings()
{
    MailAccount a;
    a.server = base::setting(QStringLiteral("mail/server")).trimmed();
    const auto port = calc::wholeNumber(base::setting(QStringLiteral("mail/port"), QStringLiteral("25")));
    a.port = port && *port >= 1 && *port <= 65535 && *port == int(*port) ? int(*port) : 0;
    a.user = base::setting(QStringLiteral("mail/user"));
    a.password = base::setting(QStringLiteral("mail/password"));
    a.address = base::setting(QStringLiteral("mail/address"), AuthorContact::fromSettings().mail).trimmed();
    const QString plain = base::setting(QStringLiteral("mail/allowPlainLogin")).trimmed().toLower();
    a.allowPlainLogin = plain == QLatin1String("true") || plain == QLatin1String("1") || plain == QLatin1String("yes");
    return a;
}

Mailer::Mailer(MailAccount account, std::chrono::milliseconds timeout)
    : m_account(std::move(account))
    , m_timeout(timeout)
{
}

QString Mailer::accountProblem() const
{
    QStringList missing;
    if (m_account.server.isEmpty())
        missing << QStringLiteral("server");
    if (m_account.user.isEmpty())
        missing << QStringLiteral("user");
    if (m_account.password.isEmpty())
        missing << QStringLiteral("password");
    if (m_account.address.isEmpty())
        missing << QStringLiteral("address");
    const QString file = QDir::toNativeSeparators(base::settingsFile());
    if (!missing.isEmpty())
        return QStringLiteral("发信设置不完整：请在 %1 的 [mail] 中填写 %2").arg(file, missing.join(u'、'));
    if (m_account.port == 0)
        return QStringLiteral("发信设置有误：%1 的 [mail] port 应是 1 到 65535 之间的整数").arg(file);
    return {};
}

QByteArray Mailer::compose(const MailMessage &message, const QDateTime &date, const QString &messageId)
{
    QByteArray out;
    out += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    out += "From: " + headerAddress(message.from) + "\r\n";
    out += "To: " + headerAddress(message.to) + "\r\n";
    out += "Subject: " + subjectHeader(message.subject) + "\r\n";
    out += "Message-ID: <" + headerAddress(messageId) + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += QByteArray("X-Mailer: jyxz-toolbox ") + app::VersionText + "\r\n";
    out += "\r\n";
    out += base64Lines(crlfText(message.body));
    return out;
}

SendResult Mailer::send(const MailMessage &message) const
{
    if (const QString problem = accountProblem(); !problem.isEmpty())
        return { false, problem, problem };

    initCurlOnce();
    CURL *curl = curl_easy_init();
    if (!curl)
        return { false, QStringLiteral("发送失败（无法启动邮件组件）"), QStringLiteral("发送失败（无法启动邮件组件）") };

    const QString domain = message.from.section(u'@', 1).trimmed();
    const QString messageId = QUuid::createUuid().toString(QUuid::WithoutBraces) + u'@'
        + (domain.isEmpty() ? QStringLiteral("jyxz-toolbox.invalid") : domain);
    Upload upload { compose(message, base::now(), messageId) };

    // Port 465 speaks TLS from the first byte; any other port upgrades with STARTTLS.
    QUrl url;
    url.setScheme(m_account.port == 465 ? QStringLiteral("smtps") : QStringLiteral("smtp"));
    url.setHost(m_account.server);
    url.setPort(m_account.port);
    const QByteArray urlText = url.toEncoded();
    const QByteArray user = m_account.user.toUtf8();
    const QByteArray password = m_account.password.toUtf8();
    const QByteArray from = "<" + headerAddress(message.from) + ">";
    curl_slist *recipients = curl_slist_append(nullptr, QByteArray("<" + headerAddress(message.to) + ">").constData());
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, urlText.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(m_account.allowPlainLogin ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.data.size()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(m_timeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(m_timeout.count()));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);

    if (code == CURLE_OK)
        return { true, {}, {} };
    QString detail = QString::fromUtf8(errorText).trimmed();
    if (detail.isEmpty())
        detail = QString::fromUtf8(curl_easy_strerror(code));
    const QString why = reason(code, m_account.server, m_account.port, m_timeout);
    return { false, why + QStringLiteral("（") + detail + QStringLiteral("）"), why };
}

} // namespace feedback
