#pragma once

#include <QString>

#include <chrono>
#include <functional>

class QObject;

// The mail password in the system keyring (Secret Service, KWallet) through
// QtKeychain, under the service "jyxz-toolbox" and the key "mail/password".
namespace feedback {

// A locked keyring may show an unlock prompt and never answer; a keyring that
// has not answered by then counts as none.
constexpr std::chrono::milliseconds KeyringDeadline{3000};

struct KeyringAnswer
{
    enum class State {
        Found, // the keyring holds the password
        NotStored, // the keyring answered, without a password for the toolbox
        Unavailable, // no keyring, an error, or no answer before the deadline
    };
    State state = State::Unavailable;
    QString password; // only when Found
    QString reason; // why Unavailable, in Chinese; never holds the password
};

// Asks the keyring for the password and calls done once on context's thread:
// with the keyring's answer, or Unavailable when the deadline passes first.
// Nothing is called after context is destroyed. Needs a running event loop.
void readKeyringPassword(QObject *context, std::function<void(const KeyringAnswer &)> done,
                         std::chrono::milliseconds deadline = KeyringDeadline);

// The same, waiting in a local event loop (for the command line and tests).
KeyringAnswer readKeyringPasswordNow(std::chrono::milliseconds deadline = KeyringDeadline);

// Stores password in the keyring; returns why it could not, or empty.
QString storeKeyringPassword(const QString &password, std::chrono::milliseconds deadline = KeyringDeadline);

} // namespace feedback
