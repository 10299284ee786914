/*
 * Reads and stores the mail password in the system keyring through QtKeychain jobs, each bounded
 * by a deadline. runJob races a job against a single-shot timer and gives exactly one outcome.
 * readKeyringPassword maps that outcome to a KeyringAnswer. waitFor turns either call into a
 * blocking one by running a local event loop until the callback arrives.
 */
#include "feedback/MailPassword.h"

#include "calc/NumberText.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <memory>
#include <utility>

namespace feedback {
namespace {

const QString ServiceName = QStringLiteral("jyxz-toolbox");
const QString KeyName = QStringLiteral("mail/password");

// The deadline given in seconds, for example 3000 ms as 3 seconds.
QString silentReason(std::chrono::milliseconds deadline)
{
    return QStringLiteral("系统密钥环在 %1 秒内没有应答（可能已锁定）")
        .arg(calc::numberText(std::chrono::duration<double>(deadline).count()));
}

QString failureReason(const QKeychain::Job &job)
{
    return QStringLiteral("系统密钥环不可用（%1）").arg(job.errorString());
}

// Starts job and calls done exactly once: with the job when it finishes, or
// with nullptr when the deadline passes first.
void runJob(QKeychain::Job *job, QObject *context, std::chrono::milliseconds deadline,
            std::function<void(QKeychain::Job *)> done)
{
    // A job that never answers is freed with the application instead of leaking.
    if (QCoreApplication::instance() && QCoreApplication::instance()->thread() == job->thread())
        job->setParent(QCoreApplication::instance());
    // With auto-delete on, the job frees itself after it finishes; the code never deletes it
    // directly.
    job->setAutoDelete(true);
    // Whichever of the timeout and the finished signal comes first sets this flag through
    // std::exchange and calls done; the later one sees true and returns, so done runs only once.
    auto answered = std::make_shared<bool>(false);
    // The timer belongs to context, and both connections use context as receiver, so destroying
    // context stops the timer and drops both lambdas.
    auto *timer = new QTimer(context);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, context, [answered, timer, done] {
        if (std::exchange(*answered, true))
            return;
        // deleteLater, because the timer may be the very sender of the signal being handled.
        timer->deleteLater();
        done(nullptr);
    });
    QObject::connect(job, &QKeychain::Job::finished, context, [answered, timer, done](QKeychain::Job *finished) {
        if (std::exchange(*answered, true))
            return;
        timer->deleteLater();
        done(finished);
    });
    timer->start(deadline);
    job->start();
}

template <typename Answer, typename Start>
Answer waitFor(Start start)
{
    QEventLoop loop;
    QObject context;
    // The answer starts as Answer{}; for a KeyringAnswer that means Unavailable with an empty
    // reason.
    Answer answer{};
    bool answered = false;
    start(&context, [&](const Answer &a) {
        answer = a;
        answered = true;
        loop.quit();
    });
    // A callback that answered during start has already called quit, and that quit would not stop
    // a loop started later, so exec is skipped. Otherwise exec blocks until the callback quits it.
    // context is destroyed on return, which cuts the job and timer connections.
    if (!answered)
        loop.exec();
    return answer;
}

} // namespace

void readKeyringPassword(QObject *context, std::function<void(const KeyringAnswer &)> done,
                         std::chrono::milliseconds deadline)
{
    auto *job = new QKeychain::ReadPasswordJob(ServiceName);
    job->setKey(KeyName);
    runJob(job, context, deadline, [done, deadline](QKeychain::Job *finished) {
        KeyringAnswer answer;
        if (!finished) {
            answer.reason = silentReason(deadline);
        } else if (finished->error() == QKeychain::NoError) {
            answer.password = static_cast<QKeychain::ReadPasswordJob *>(finished)->textData();
            // An empty stored password is treated the same as a missing entry.
            answer.state = answer.password.isEmpty() ? KeyringAnswer::State::NotStored : KeyringAnswer::State::Found;
        } else if (finished->error() == QKeychain::EntryNotFound) {
            answer.state = KeyringAnswer::State::NotStored;
        } else {
            // Any other error leaves the default state Unavailable and records the job's error
            // text.
            answer.reason = failureReason(*finished);
        }
        done(answer);
    });
}

KeyringAnswer readKeyringPasswordNow(std::chrono::milliseconds deadline)
{
    return waitFor<KeyringAnswer>([deadline](QObject *context, std::function<void(const KeyringAnswer &)> done) {
        readKeyringPassword(context, std::move(done), deadline);
    });
}

QString storeKeyringPassword(const QString &password, std::chrono::milliseconds deadline)
{
    // password is captured by reference; the lambda runs inside waitFor, before
    // storeKeyringPassword returns.
    return waitFor<QString>([&password, deadline](QObject *context, std::function<void(const QString &)> done) {
        auto *job = new QKeychain::WritePasswordJob(ServiceName);
        job->setKey(KeyName);
        job->setTextData(password);
        runJob(job, context, deadline, [done, deadline](QKeychain::Job *finished) {
            // Empty text means stored; a timeout or a keyring error gives the reason as text.
            if (!finished)
                done(silentReason(deadline));
            else if (finished->error() != QKeychain::NoError)
                done(failureReason(*finished));
            else
                done(QString());
        });
    });
}

} // namespace feedback
