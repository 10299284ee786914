#include "base/Clock.h"
#include "base/Settings.h"
#include "feedback/SendMessageWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString User = QStringLiteral("123456789");
const QString Password = QStringLiteral("localtestpw");
const QString Address = QStringLiteral("author@mail.test");

const QString Stamp = QStringLiteral("【2012-09-05   14:03:07】");
const QString Sending = QStringLiteral(">> 正向【青石客】发送信息,请稍等.....") + Stamp;
const QString Sent = QStringLiteral(">> 已向 【青石客】发送一条信息...") + Stamp;
const QString Failed = QStringLiteral(">> 出现错误 : "); // then the reason and the stamp

// A real SMTP server on 127.0.0.1 (Python's aiosmtpd) that accepts one
// login over plain SMTP and reports each mail it receives as a JSON line.
class SmtpServer {
public:
    bool start()
    {
        m_process.setProgram(QStringLiteral(TOOLBOX_PYTHON));
        m_process.setArguments({ QStringLiteral(TOOLBOX_SMTP_SERVER), User, Password });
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

// Chinese arrives from the input method as one committed string.
void typeChinese(QWidget *field, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(field, &event);
}

QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

class TestSendMessageWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layout();
    void connectionLinesOnOpening();
    void typeIsChosenNotTyped();
    void emptyInputs_data();
    void emptyInputs();
    void sendsThroughLocalServer_data();
    void sendsThroughLocalServer();
    void failedSendKeepsInputs_data();
    void failedSendKeepsInputs();

private:
    std::unique_ptr<SendMessageWindow> openWindow();
    void writeSettings(const QStringList &entries);

    QTemporaryDir m_dir;
    QString m_netDir;
};

void TestSendMessageWindow::initTestCase()
{
    // The mail goes straight to 127.0.0.1, whatever proxy this machine uses.
    for (const char *name : { "http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY" })
        qunsetenv(name);
    base::setSettingsFile(m_dir.filePath(QStringLiteral("toolbox.ini")));

    // A machine online through eth0.
    m_netDir = m_dir.filePath(QStringLiteral("net"));
    QVERIFY(QDir().mkpath(m_netDir + QStringLiteral("/eth0")));
    const struct {
        const char *file;
        const char *text;
    } files[] = { { "route",
                      "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
                      "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n" },
        { "net/eth0/operstate", "up\n" }, { "net/eth0/type", "1\n" }, { "net/eth0/flags", "0x1003\n" } };
    for (const auto &f : files) {
        QFile file(m_dir.filePath(QString::fromLatin1(f.file)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(f.text);
    }
}

void TestSendMessageWindow::init()
{
    base::setClock([] { return QDateTime(QDate(2012, 9, 5), QTime(14, 3, 7), Qt::OffsetFromUTC, 8 * 3600); });
    QFile::remove(base::settingsFile());
}

void TestSendMessageWindow::cleanup()
{
    base::setClock({});
}

std::unique_ptr<SendMessageWindow> TestSendMessageWindow::openWindow()
{
    feedback::ConnectionSources sources;
    sources.ipv4Routes = m_dir.filePath(QStringLiteral("route"));
    sources.ipv6Routes = m_dir.filePath(QStringLiteral("no_ipv6_route"));
    sources.interfaces = m_netDir;
    sources.environment = QProcessEnvironment();
    sources.environment.insert(QStringLiteral("https_proxy"), QStringLiteral("http://10.0.0.1:3128"));
    sources.systemProxy = [] { return false; };
    auto window = std::make_unique<SendMessageWindow>(nullptr, sources);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    return window;
}

void TestSendMessageWindow::writeSettings(const QStringList &entries)
{
    QSettings file(base::settingsFile(), QSettings::IniFormat);
    for (const QString &entry : entries)
        file.setValue(entry.section(u'=', 0, 0), entry.section(u'=', 1));
}

void TestSendMessageWindow::layout()
{
    auto w = openWindow();
    QCOMPARE(w->objectName(), QStringLiteral("SendMessageWindow"));
    QCOMPARE(w->windowTitle(), QStringLiteral("发送消息"));
    QCOMPARE(w->size(), QSize(376, 303));
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!(w->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));

    const struct {
        const char *name;
        QRect geometry;
    } controls[]
        = { { "Label1", { 8, 13, 81, 25 } }, { "Combo1", { 80, 8, 209, 22 } }, { "Command1", { 304, 8, 65, 25 } },
              { "Label2", { 8, 40, 121, 25 } }, { "Text2", { 8, 64, 361, 145 } }, { "List1", { 8, 208, 361, 64 } } };
    for (const auto &c : controls)
        QCOMPARE(w->findChild<QWidget *>(QString::fromLatin1(c.name))->geometry(), c.geometry);
    QCOMPARE(w->findChild<QLabel *>("Label1")->text(), QStringLiteral("信息类型："));
    QCOMPARE(w->findChild<QLabel *>("Label2")->text(), QStringLiteral("信息内容描述："));
    QCOMPARE(w->findChild<QPushButton *>("Command1")->text(), QStringLiteral("发送"));

    auto *combo = w->findChild<QComboBox *>("Combo1");
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    QCOMPARE(items, (QStringList { "发现BUG", "提供建议", "新增题目", "其它" }));
    QCOMPARE(combo->currentText(), QStringLiteral("BUG"));
    QCOMPARE(w->findChild<QPlainTextEdit *>("Text2")->toPlainText(), QString());
    QCOMPARE(w->findChild<QPlainTextEdit *>("Text2")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

void TestSendMessageWindow::connectionLinesOnOpening()
{
    auto w = openWindow();
    // No time stamps on these lines.
    QCOMPARE(texts(w->findChild<QListWidget *>("List1")),
        (QStringList { ">>已经连接Internet", ">>您是通过局域网连接上网的", ">>您是通过代理服务器上网的" }));
}

void TestSendMessageWindow::typeIsChosenNotTyped()
{
    auto w = openWindow();
    auto *combo = w->findChild<QComboBox *>("Combo1");
    combo->lineEdit()->setFocus();
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("abc"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(combo->currentText(), QStringLiteral("BUG"));

    combo->setCurrentIndex(2);
    QCOMPARE(combo->currentText(), QStringLiteral("新增题目"));
}

void TestSendMessageWindow::emptyInputs_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("line");

    QTest::newRow("both empty: only the title is asked for") << ""
                                                             << ""
                                                             << ">> 请输入标题..." + Stamp;
    QTest::newRow("empty type") << ""
                                << "内容"
                                << ">> 请输入标题..." + Stamp;
    QTest::newRow("empty body") << "BUG"
                                << ""
                                << ">> 请输入内容描述..." + Stamp;
}

void TestSendMessageWindow::emptyInputs()
{
    QFETCH(QString, type);
    QFETCH(QString, body);
    QFETCH(QString, line);

    auto w = openWindow();
    auto *list = w->findChild<QListWidget *>("List1");
    const int before = list->count();
    w->findChild<QComboBox *>("Combo1")->setEditText(type);
    w->findChild<QPlainTextEdit *>("Text2")->setPlainText(body);
    QTest::mouseClick(w->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    QCOMPARE(texts(list).mid(before), QStringList { line });
}

void TestSendMessageWindow::sendsThroughLocalServer_data()
{
    QTest::addColumn<int>("typeIndex"); // -1: the initial text left unchanged
    QTest::addColumn<QString>("subject");

    QTest::newRow("initial type BUG") << -1 << "BUG";
    QTest::newRow("chosen type in Chinese") << 1 << "提供建议";
}

void TestSendMessageWindow::sendsThroughLocalServer()
{
    QFETCH(int, typeIndex);
    QFETCH(QString, subject);

    SmtpServer server;
    QVERIFY2(server.start(), "the local SMTP server (python3-aiosmtpd) did not start");
    writeSettings({ "mail/server=127.0.0.1", "mail/port=" + QString::number(server.port()), "mail/user=" + User,
        "mail/password=" + Password, "mail/address=" + Address, "mail/allowPlainLogin=true" });

    auto w = openWindow();
    auto *list = w->findChild<QListWidget *>("List1");
    const int before = list->count();
    if (typeIndex >= 0)
        w->findChild<QComboBox *>("Combo1")->setCurrentIndex(typeIndex);
    auto *text2 = w->findChild<QPlainTextEdit *>("Text2");
    text2->setFocus();
    typeChinese(text2, QStringLiteral("物品价格算错了"));
    QTest::keyClick(text2, Qt::Key_Return);
    typeChinese(text2, QStringLiteral("第二行："));
    QTest::keyClicks(text2, QStringLiteral("70"));

    // Each press sends a new mail and logs a new pair of lines.
    for (int press = 1; press <= 2; ++press) {
        QTest::mouseClick(w->findChild<QPushButton *>("Command1"), Qt::LeftButton);
        QStringList expected;
        for (int i = 0; i < press; ++i)
            expected << Sending << Sent;
        QCOMPARE(texts(list).mid(before), expected);

        const QJsonObject mail = server.nextRecord();
        QCOMPARE(mail.value("mail_from").toString(), Address);
        QCOMPARE(mail.value("rcpt_tos").toArray(), QJsonArray { Address });
        QCOMPARE(mail.value("login").toString(), User);
        QCOMPARE(mail.value("from").toString(), Address);
        QCOMPARE(mail.value("to").toString(), Address);
        QCOMPARE(mail.value("subject").toString(), subject);
        QCOMPARE(mail.value("content_type").toString(), QStringLiteral("text/plain"));
        QCOMPARE(mail.value("charset").toString(), QStringLiteral("utf-8"));
        QCOMPARE(mail.value("date").toString(), QStringLiteral("Wed, 05 Sep 2012 14:03:07 +0800"));
        QVERIFY(mail.value("message_id").toString().endsWith(QStringLiteral("@mail.test>")));
        QCOMPARE(mail.value("body").toString(), QStringLiteral("物品价格算错了\r\n第二行：70"));
    }
}

void TestSendMessageWindow::failedSendKeepsInputs_data()
{
    QTest::addColumn<QStringList>("settings"); // {port} stands for the local server's port
    QTest::addColumn<QString>("reason"); // how the error line's tooltip starts

    const QStringList local { "mail/server=127.0.0.1", "mail/port={port}", "mail/user=" + User,
        "mail/address=" + Address };
    QTest::newRow("login refused") << local
            + QStringList { "mail/password=wrong-password", "mail/allowPlainLogin=true" }
                                   << QStringLiteral("发信服务器拒绝了登录（账号或密码不对）");
    QTest::newRow("login in clear not allowed")
        << local + QStringList { "mail/password=" + Password }
        << QStringLiteral("发信服务器不支持加密连接（STARTTLS），为保护密码没有登录");
    QTest::newRow("nothing listens on the port") << QStringList { "mail/server=127.0.0.1", "mail/port={closed}",
        "mail/user=" + User, "mail/password=" + Password, "mail/allowPlainLogin=true" }
                                                 << QStringLiteral("无法连接发信服务器 127.0.0.1 的端口 ");
    QTest::newRow("mail settings missing") << QStringList() << QStringLiteral("发信设置不完整：");
}

void TestSendMessageWindow::failedSendKeepsInputs()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, reason);

    SmtpServer server;
    QVERIFY2(server.start(), "the local SMTP server (python3-aiosmtpd) did not start");
    int closedPort = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    settings.replaceInStrings(QStringLiteral("{port}"), QString::number(server.port()));
    settings.replaceInStrings(QStringLiteral("{closed}"), QString::number(closedPort));
    writeSettings(settings);

    auto w = openWindow();
    auto *list = w->findChild<QListWidget *>("List1");
    const int before = list->count();
    w->findChild<QComboBox *>("Combo1")->setCurrentIndex(3);
    w->findChild<QPlainTextEdit *>("Text2")->setPlainText(QStringLiteral("新题：谁是霁月城主？"));
    QTest::mouseClick(w->findChild<QPushButton *>("Command1"), Qt::LeftButton);

    const QStringList lines = texts(list).mid(before);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], Sending);
    // The error line says why in the line itself: ">> 出现错误 : " + the reason + the stamp.
    const QString line = lines[1];
    QVERIFY2(line.startsWith(Failed + reason) && line.endsWith(Stamp), qPrintable(line));
    const QString shown = line.mid(Failed.size(), line.size() - Failed.size() - Stamp.size());
    // The tooltip holds the same reason, with the mail library's own words after it.
    const QString tip = list->item(list->count() - 1)->toolTip();
    QVERIFY2(tip.startsWith(shown), qPrintable(tip));
    QVERIFY(!tip.contains(Password));
    QVERIFY(!line.contains(Password));
    // The inputs stay for another try.
    QCOMPARE(w->findChild<QComboBox *>("Combo1")->currentText(), QStringLiteral("其它"));
    QCOMPARE(w->findChild<QPlainTextEdit *>("Text2")->toPlainText(), QStringLiteral("新题：谁是霁月城主？"));
    QCOMPARE(server.pendingOutput(), QByteArray()); // no mail arrived
}

QTEST_MAIN(TestSendMessageWindow)
#include "TestSendMessageWindow.moc"
