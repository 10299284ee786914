#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <chrono>

namespace feedback {

// The outgoing mail account, from the settings file (group "mail"). The
// password is only handed to the mail client; it is never logged or shown.
struct MailAccount {
    QString server; // mail/server
    int port = 25; // mail/port; 0 when the setting is not a port number
    QString user; // mail/user
    QString password; // mail/password
    QString address; // mail/address: sender and recipient, the author's mailbox
    bool allowPlainLogin = false; // mail/allowPlainLogin: only for a local relay without TLS

    static MailAccount fromSettings();
};

struct MailMessage {
    QString from;
    QString to;
    QString subject;
    QString body; // plain text; line breaks become CR LF on the wire
};

// Sending reports a failure as a value: the reason, in Chinese, for the
// player (never containing the password).
struct SendResult {
    bool sent = false;
    QString error; // the reason and, in brackets, the mail library's own words
    QString reason; // the reason alone, short enough for a log line
};

// Sends one mail over SMTP with libcurl: login with user name and password,
// STARTTLS required (unless the account allows plain login), gives up after
// the timeout instead of hanging the window.
class Mailer {
public:
    static constexpr std::chrono::seconds DefaultTimeout { 30 };

    explicit Mailer(MailAccount account, std::chrono::milliseconds timeout = DefaultTimeout);

    // Blocks until the server has taken the mail or the attempt has failed.
    SendResult send(const MailMessage &message) const;

    // Why the account cannot be used, or empty when it can.
    QString accountProblem() const;

    // The message as it goes over the wire: headers (RFC 2047 subject), a
    // base64 UTF-8 plain-text body, CR LF line ends.
    static QByteArray compose(const MailMessage &message, const QDateTime &date, const QString &messageId);

private:
    MailAccount m_account;
    std::chrono::milliseconds m_timeout;
};

} // namespace feedback
