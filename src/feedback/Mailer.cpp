/*
 * Sends one plain-text mail over SMTP through libcurl. MailAccount::fromSettings reads the
 * account, and accountProblem and mailAddressProblem reject bad input before any connection is
 * made. compose builds the message, and send drives a curl multi transfer in a poll loop. A
 * SendControl shared by send and cancel holds the transfer and its open sockets under a mutex, so
 * that cancel, running while send blocks, can end the transfer at once. Failures become a
 * SendResult with a Chinese reason and curl's own detail.
 */
#include "feedback/Mailer.h"

#include "base/Clock.h"
#include "base/Settings.h"
#include "calc/NumberText.h"
#include "feedback/AuthorContact.h"
#include "feedback/MailRules.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

#include "Version.h"

namespace feedback {
namespace {

// 39 bytes of UTF-8 make an encoded word of 64 characters, so that even the
// first line, "Subject: " and a word, stays within RFC 2047's 76.
constexpr int EncodedWordBytes = 39;

// Plain only when every character is printable ASCII (0x20 to 0x7e) and there are at most 900;
// otherwise the subject goes out as encoded words.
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
    // 39 bytes give 52 base64 characters; with the 10-character prefix and the 2-character suffix
    // that makes 64.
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
        // A surrogate pair is taken as one unit so that its four UTF-8 bytes stay in one word; a
        // high surrogate at the very end is taken alone.
        const int length = subject.at(i).isHighSurrogate() && i + 1 < subject.size() ? 2 : 1;
        const QByteArray bytes = subject.mid(i, length).toUtf8();
        // A word is closed before a character would pass 39 bytes: Chinese characters take 3 bytes
        // each, so 13 fill a word and the 14th starts the next.
        if (chunk.size() + bytes.size() > EncodedWordBytes) {
            words << encodedWord(chunk);
            chunk.clear();
        }
        chunk += bytes;
        i += length;
    }
    if (!chunk.isEmpty() || words.isEmpty())
        words << encodedWord(chunk);
    // CRLF and a space fold the header onto continuation lines; the whitespace between adjacent
    // encoded words is not shown by readers (RFC 2047).
    return words.join("\r\n ");
}

QByteArray crlfText(QString text)
{
    // Order matters: CRLF becomes LF first so it is not doubled, then any lone CR becomes LF, then
    // every LF becomes CRLF; "a\r\nb\rc" gives "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text.toUtf8();
}

QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    // Lines of 76 characters, the last one shorter; empty data gives empty output.
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + "\r\n";
    return out;
}

// A header value taken from settings must not start a new header line.
QByteArray headerAddress(const QString &address)
{
    // Only CR and LF are removed; every other character passes through unchanged.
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
    // Copies the smaller of curl's buffer (size × count) and what remains; once offset reaches the
    // end it returns 0, which tells curl that the upload is complete.
    const qsizetype n = qMin<qsizetype>(qsizetype(size * count), upload->data.size() - upload->offset);
    memcpy(buffer, upload->data.constData() + upload->offset, size_t(n));
    upload->offset += n;
    return size_t(n);
}

QString seconds(std::chrono::milliseconds span)
{
    return calc::numberText(std::chrono::duration<double>(span).count());
}

// elapsed tells which of the two time limits ended the send: curl stops at
// the first that runs out, and the connect limit counts up to the login.
QString reason(CURLcode code, const QString &server, int port, std::chrono::milliseconds timeout,
               std::chrono::milliseconds connectTimeout, std::chrono::microseconds elapsed)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("找不到发信服务器 %1").arg(server);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("无法连接发信服务器 %1 的端口 %2").arg(server, calc::numberText(port));
    case CURLE_OPERATION_TIMEDOUT:
        // Stopping before the total limit means the connect limit ran out: with 10 s to connect
        // and 60 s in all, a stall ending at 10 s reports no answer in 10 seconds. When the two
        // limits are equal, the total limit is named.
        if (connectTimeout < timeout && elapsed < timeout)
            return QStringLiteral("发信服务器在 %1 秒内没有应答").arg(seconds(connectTimeout));
        return QStringLiteral("发信服务器在 %1 秒内没有完成发送").arg(seconds(timeout));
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

SendResult failed(const QString &why, const QString &detail = {})
{
    // The full text adds curl's detail in full-width brackets when there is one; the bare reason
    // is passed as well.
    return {false, detail.isEmpty() ? why : why + QStringLiteral("（") + detail + QStringLiteral("）"), why};
}

SendResult cancelled()
{
    const QString text = QStringLiteral("发送已取消");
    return {false, text, text, true};
}

// Settings are typed by hand: show a value on one line, whatever it holds.
QString oneLine(QString text)
{
    for (QChar &c : text) {
        // Control characters and DEL become '?', so a typed value cannot break the message line it
        // is shown in.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u'?';
    }
    return text;
}

} // namespace

// A cancel must not wait for the server: a transfer removed half-way would
// still finish its SMTP dialogue (end of data, QUIT) and wait for replies
// that a stuck server never sends. So cancel() ends the transfer through
// the progress callback and shuts its sockets, which makes every further
// read and write fail at once.
struct SendControl
{
    // Guards transfer and sockets; cancelled is atomic so that progress can read it without the
    // lock.
    std::mutex lock;
    // Set only between adding the handle and leaving the poll loop, so cancel wakes only a live
    // transfer.
    CURLM *transfer = nullptr; // while send() runs
    std::vector<curl_socket_t> sockets; // open sockets of the transfer
    std::atomic_bool cancelled = false;
};

namespace {

// Once cancelled, curl is refused any new socket, so no connection starts after cancel; every
// socket opened is recorded under the lock so that cancel can shut it. SOCK_CLOEXEC keeps the
// descriptor out of child processes.
curl_socket_t openSocket(void *data, curlsocktype, curl_sockaddr *address)
{
    auto *control = static_cast<SendControl *>(data);
    const std::lock_guard lock(control->lock);
    if (control->cancelled)
        return CURL_SOCKET_BAD;
    const curl_socket_t s = socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (s != CURL_SOCKET_BAD)
        control->sockets.push_back(s);
    return s;
}

int closeSocket(void *data, curl_socket_t s)
{
    auto *control = static_cast<SendControl *>(data);
    const std::lock_guard lock(control->lock);
    // Removed under the lock before close, so cancel never shuts a number that is already closed
    // and may be reused.
    std::erase(control->sockets, s);
    return close(s);
}

int progress(void *data, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A non-zero return makes curl abort the transfer.
    return static_cast<SendControl *>(data)->cancelled ? 1 : 0;
}

void initCurlOnce()
{
    static std::once_flag once;
    // Global init runs once per process, however many Mailers send.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

MailAccount MailAccount::fromSettings()
{
    MailAccount a;
    a.server = base::setting(QStringLiteral("mail/server")).trimmed();
    // A missing port reads as 25; only a whole number from 1 to 65535 is kept, and anything else
    // becomes 0, which accountProblem reports. For example "587" gives 587 and "70000" gives 0.
    const auto port = calc::wholeNumber(base::setting(QStringLiteral("mail/port"), QStringLiteral("25")));
    a.port = port && *port >= 1 && *port <= 65535 && *port == int(*port) ? int(*port) : 0;
    a.user = base::setting(QStringLiteral("mail/user"));
    a.password = base::setting(QStringLiteral("mail/password"));
    // When mail/address is absent, the address falls back to the author's mail, and addressKey
    // names that setting in accountProblem's message.
    if (!base::hasSetting(QStringLiteral("mail/address")))
        a.addressKey = QStringLiteral("author/mail");
    a.address = base::setting(QStringLiteral("mail/address"), AuthorContact::fromSettings().mail).trimmed();
    // Only "true", "1" or "yes", in any case, count; anything else, including empty, is false.
    const auto yes = [](const QString &key) {
        const QString value = base::setting(key).trimmed().toLower();
        return value == QLatin1String("true") || value == QLatin1String("1") || value == QLatin1String("yes");
    };
    a.allowPlainLogin = yes(QStringLiteral("mail/allowPlainLogin"));
    // Port 465 always means implicit TLS, whatever mail/implicitTls says.
    a.implicitTls = a.port == 465 || yes(QStringLiteral("mail/implicitTls"));
    a.caFile = base::setting(QStringLiteral("mail/caFile")).trimmed();
    return a;
}

void MailAccount::takeKeyringAnswer(const KeyringAnswer &answer)
{
    // A found password replaces the one from settings. NotStored keeps the settings password.
    // Unavailable keeps it too and records why, so that accountProblem can show it.
    if (answer.state == KeyringAnswer::State::Found)
        password = answer.password;
    else if (answer.state == KeyringAnswer::State::Unavailable)
        keyringNote = answer.reason;
}

bool settingsHoldPassword()
{
    return !base::setting(QStringLiteral("mail/password")).isEmpty();
}

Mailer::Mailer(MailAccount account, std::chrono::milliseconds timeout, std::chrono::milliseconds connectTimeout)
    : m_account(std::move(account))
    , m_timeout(timeout)
    , m_connectTimeout(std::min(connectTimeout, timeout))
    , m_control(std::make_unique<SendControl>())
{
}

Mailer::~Mailer() = default;

// All missing fields are named in one message; the port and the address are checked only when
// nothing is missing.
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
    if (!missing.isEmpty()) {
        QString problem = QStringLiteral("发信设置不完整：请在 %1 的 [mail] 中填写 %2").arg(file, missing.join(u'、'));
        // The keyring hint, and any note on why the keyring failed, appear only when the password
        // is missing.
        if (m_account.password.isEmpty()) {
            problem += QStringLiteral("（密码也可用 jyxz-toolbox set-mail-password 存入系统密钥环");
            problem += m_account.keyringNote.isEmpty() ? QString() : QStringLiteral("；") + m_account.keyringNote;
            problem += QStringLiteral("）");
        }
        return problem;
    }
    if (m_account.port == 0)
        return QStringLiteral("发信设置有误：%1 的 [mail] port 应是 1 到 65535 之间的整数").arg(file);
    if (const QString why = mailAddressProblem(m_account.address); !why.isEmpty())
        return QStringLiteral("设置 %1 不是有效的邮箱地址：%2（%3）")
            .arg(m_account.addressKey, oneLine(m_account.address), why);
    return {};
}

bool Mailer::plainLoginAllowed() const
{
    // Needs both the setting and a loopback server; on any other server the setting has no effect.
    return m_account.allowPlainLogin && isLoopbackHost(m_account.server);
}

QByteArray Mailer::compose(const MailMessage &message, const QDateTime &date, const QString &messageId)
{
    QByteArray out;
    // Each header value goes through headerAddress, so no CR or LF in settings can add a header
    // line.
    out += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    out += "From: " + headerAddress(message.from) + "\r\n";
    out += "To: " + headerAddress(message.to) + "\r\n";
    out += "Subject: " + subjectHeader(message.subject) + "\r\n";
    out += "Message-ID: <" + headerAddress(messageId) + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += QByteArray("X-Mailer: jyxz-toolbox ") + app::VersionText + "\r\n";
    // The blank line ends the headers. The body is UTF-8 with CRLF, sent as base64, whose alphabet
    // has no '.', so no body line can end the SMTP data early.
    out += "\r\n";
    out += base64Lines(crlfText(message.body));
    return out;
}

void Mailer::cancel()
{
    // Holding the lock keeps closeSocket from closing a socket between listing it and shutting it,
    // and keeps send from clearing transfer during the wake-up.
    const std::lock_guard lock(m_control->lock);
    m_control->cancelled = true;
    // Shut, not closed: the descriptor stays curl's until it closes it.
    for (const curl_socket_t s : m_control->sockets)
        shutdown(s, SHUT_RDWR);
    // The wake-up ends curl_multi_poll's sleep, so the loop calls perform, progress sees cancelled
    // and the transfer ends.
    if (m_control->transfer)
        curl_multi_wakeup(m_control->transfer);
}

SendResult Mailer::send(const MailMessage &message)
{
    // cancelled is never reset, so a Mailer that was cancelled refuses every later send.
    if (m_control->cancelled)
        return cancelled();
    if (const QString problem = accountProblem(); !problem.isEmpty())
        return failed(problem);
    // Both envelope addresses are checked before anything is sent, because they go into MAIL FROM
    // and RCPT TO.
    for (const QString &address : {message.from, message.to}) {
        if (const QString why = mailAddressProblem(address); !why.isEmpty())
            return failed(QStringLiteral("邮箱地址 %1 无效：%2").arg(oneLine(address), why));
    }

    initCurlOnce();
    CURL *curl = curl_easy_init();
    // If the easy handle fails, no multi handle is made; curl_easy_cleanup does nothing on a null
    // handle.
    CURLM *transfer = curl ? curl_multi_init() : nullptr;
    if (!transfer) {
        curl_easy_cleanup(curl);
        return failed(QStringLiteral("发送失败（无法启动邮件组件）"));
    }

    // The Message-ID takes the sender's domain; the .invalid name is used only when that domain is
    // empty.
    const QString domain = message.from.section(u'@', 1).trimmed();
    const QString messageId = QUuid::createUuid().toString(QUuid::WithoutBraces) + u'@'
        + (domain.isEmpty() ? QStringLiteral("jyxz-toolbox.invalid") : domain);
    Upload upload { compose(message, base::now(), messageId) };

    // Implicit TLS (port 465) speaks TLS from the first byte; otherwise the
    // connection upgrades with STARTTLS.
    QUrl url;
    url.setScheme(m_account.implicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp"));
    url.setHost(m_account.server);
    url.setPort(m_account.port);
    const QByteArray urlText = url.toEncoded();
    const QByteArray user = m_account.user.toUtf8();
    const QByteArray password = m_account.password.toUtf8();
    const QByteArray caFile = QFile::encodeName(m_account.caFile);
    const QByteArray from = "<" + headerAddress(message.from) + ">";
    // Angle brackets are added here; the address was checked to hold none itself, so it stays one
    // mailbox.
    curl_slist *recipients = curl_slist_append(nullptr, QByteArray("<" + headerAddress(message.to) + ">").constData());
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, urlText.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // TRY may go on without TLS only when plain login is allowed; ALL requires TLS and fails with
    // USE_SSL_FAILED before any password is sent.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(plainLoginAllowed() ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    if (!caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.data.size()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(m_connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(m_timeout.count()));
    // No signals: curl then uses no alarm for its time limits, which a program with other threads
    // needs.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, openSocket);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, m_control.get());
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, closeSocket);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, m_control.get());
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, m_control.get());
    // curl calls the progress function only with NOPROGRESS off; without it cancel could not abort
    // the transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
#if LIBCURL_VERSION_NUM >= 0x075700
    // A cancelled send must not wait for a name lookup that hangs.
    curl_easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
#endif
    curl_multi_add_handle(transfer, curl);
    {
        // Published only after the handle is added, so that a wake-up from cancel reaches a
        // transfer that is ready.
        const std::lock_guard lock(m_control->lock);
        m_control->transfer = transfer;
    }

    // The poll sleeps until the connection moves, curl's next time limit, or a
    // wake-up from cancel(); the transfer always runs to its end, which a
    // cancel brings at once.
    std::optional<CURLcode> code;
    while (!code) {
        int running = 0;
        if (curl_multi_perform(transfer, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        int queued = 0;
        // Collects the result of the finished transfer; a transfer that stops without one becomes
        // FAILED_INIT below, so the loop always ends.
        while (CURLMsg *done = curl_multi_info_read(transfer, &queued)) {
            if (done->msg == CURLMSG_DONE)
                code = done->data.result;
        }
        if (!code && running == 0)
            code = CURLE_FAILED_INIT;
        // Sleeps at most 1000 ms, or less when the socket moves, curl's timer fires or cancel
        // wakes it.
        if (!code && curl_multi_poll(transfer, nullptr, 0, 1000, nullptr) != CURLM_OK)
            code = CURLE_FAILED_INIT;
    }
    curl_off_t elapsed = 0;
    // Total time in microseconds, which reason uses to tell which limit ended the send.
    curl_easy_getinfo(curl, CURLINFO_TOTAL_TIME_T, &elapsed);

    {
        const std::lock_guard lock(m_control->lock);
        // Cleared before the handles are freed, so a later cancel cannot wake a freed multi
        // handle.
        m_control->transfer = nullptr;
    }
    // The easy handle leaves the multi handle before either is freed.
    curl_multi_remove_handle(transfer, curl);
    curl_easy_cleanup(curl);
    curl_multi_cleanup(transfer);
    curl_slist_free_all(recipients);

    if (*code == CURLE_OK)
        return {true, {}, {}};
    // Checked after success, so a send that completed despite a cancel still reports success;
    // otherwise a cancel reports itself rather than curl's abort error.
    if (m_control->cancelled)
        return cancelled();
    // curl's error buffer when it holds text, otherwise the generic text for the code.
    QString detail = QString::fromUtf8(errorText).trimmed();
    if (detail.isEmpty())
        detail = QString::fromUtf8(curl_easy_strerror(*code));
    QString why = reason(*code, m_account.server, m_account.port, m_timeout, m_connectTimeout,
                         std::chrono::microseconds(elapsed));
    // The setting was on but ignored, because the server is not this computer.
    if (*code == CURLE_USE_SSL_FAILED && m_account.allowPlainLogin && !plainLoginAllowed())
        why += QStringLiteral("；mail/allowPlainLogin 只对本机的服务器有效");
    return failed(why, detail);
}

} // namespace feedback
