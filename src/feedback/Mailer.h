#pragma once

#include "feedback/MailPassword.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <memory>

namespace feedback {

// The outgoing mail account, from the settings file (group "mail") and the
// keyring. The password is only handed to the mail client; it is never
// logged or shown.
struct MailAccount {
    QString server; // mail/server
    int port = 25; // mail/port; 0 when the setting is not a port number
    QString user; // mail/user
    QString password; // from the keyring, else mail/password
    QString address; // mail/address: sender and recipient, the author's mailbox
    QString addressKey = QStringLiteral("mail/address"); // or author/mail when the address falls back to it
    bool allowPlainLogin = false; // mail/allowPlainLogin: honoured only for a server on this computer
    bool implicitTls = false; // mail/implicitTls, or port 465: TLS from the first byte instead of STARTTLS
    QString caFile; // mail/caFile: certificates trusted instead of the system's, for a server with its own
    QString keyringNote; // why the keyring gave no password, for the message when none is found

    // Everything from the settings file; the password is mail/password there.
    static MailAccount fromSettings();

    // The keyring's password wins over the settings file's.
    void takeKeyringAnswer(const KeyringAnswer &answer);
};

// Whether toolbox.ini holds a mail password in plain text.
bool settingsHoldPassword();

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
    bool cancelled = false;
};

struct SendControl;

// Sends one mail over SMTP with libcurl: login with user name and password,
// STARTTLS required (unless plain login is allowed for a server on this
// computer), gives up when the server does not answer instead of hanging.
class Mailer {
public:
    // Reaching the server and logging in; then the whole send.
    static constexpr std::chrono::seconds DefaultConnectTimeout{10};
    static constexpr std::chrono::seconds DefaultTimeout{60};

    explicit Mailer(MailAccount account, std::chrono::milliseconds timeout = DefaultTimeout,
                    std::chrono::milliseconds connectTimeout = DefaultConnectTimeout);
    ~Mailer();
    Mailer(const Mailer &) = delete;
    Mailer &operator=(const Mailer &) = delete;

    // Blocks until the server has taken the mail, the attempt has failed or
    // cancel() was called. One send per Mailer.
    SendResult send(const MailMessage &message);

    // Ends a send running on another thread at once; a send started later
    // ends at once too. Safe from any thread.
    void cancel();

    // Why the account cannot be used, or empty when it can.
    QString accountProblem() const;

    // Login without TLS: asked for in the settings and the server is this computer.
    bool plainLoginAllowed() const;

    // The message as it goes over the wire: headers (RFC 2047 subject), a
    // base64 UTF-8 plain-text body, CR LF line ends.
    static QByteArray compose(const MailMessage &message, const QDateTime &date, const QString &messageId);

private:
    MailAccount m_account;
    std::chrono::milliseconds m_timeout;
    std::chrono::milliseconds m_connectTimeout;

    // What cancel() reaches from another thread: the transfer and its sockets.
    std::unique_ptr<SendControl> m_control;
};

} // namespace feedback
