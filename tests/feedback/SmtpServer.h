#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

// A real SMTP server (Python's aiosmtpd, tests/feedback/smtp_server.py) that
// accepts one login and reports each mail it receives as a JSON line; plain
// SMTP unless tls asks for "--starttls" or "--tls" with a certificate and its
// key. Needs TOOLBOX_PYTHON and TOOLBOX_SMTP_SERVER from the build.
class SmtpServer
{
public:
    bool start(const QString &user, const QString &password, const QString &host = QStringLiteral("127.0.0.1"),
               const QStringList &tls = {})
    {
        m_process.setProgram(QStringLiteral(TOOLBOX_PYTHON));
        m_process.setArguments(QStringList{QStringLiteral(TOOLBOX_SMTP_SERVER), user, password, host} + tls);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (!m_process.waitForStarted())
            return false;
        const QJsonObject first = nextRecord();
        m_port = first.value(QStringLiteral("port")).toInt();
        return m_port > 0;
    }

    ~SmtpServer()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel(); // the server ends when its input closes
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished();
    }

    int port() const { return m_port; }

    // The next mail the server received (an empty object after 10 s without one).
    QJsonObject nextRecord()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(10000))
                return {};
        }
        return QJsonDocument::fromJson(m_process.readLine()).object();
    }

    // Whatever the server has written so far, without waiting.
    QByteArray pendingOutput() { return m_process.readAll(); }

private:
    QProcess m_process;
    int m_port = 0;
};
