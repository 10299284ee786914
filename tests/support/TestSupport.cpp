#include "TestSupport.h"

#include "base/Paths.h"
#include "db/Connection.h"
#include "db/QuestionKey.h"
#include "knowledge/QuestionPage.h"
#include "ui/MessageHint.h"

#include <QApplication>
#include <QColor>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QMenu>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cmath>

#include <chrono>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {
namespace {

// Statements separated by ';'. A trigger's body holds statements of its
// own, so a CREATE TRIGGER runs on to its END.
QStringList splitStatements(const QString &sql)
{
    QStringList statements;
    QString pending;
    for (const QString &piece : sql.split(u';')) {
        pending += piece;
        const QString text = pending.trimmed();
        if (text.startsWith(QLatin1String("CREATE TRIGGER"), Qt::CaseInsensitive)
            && !text.endsWith(QLatin1String("END"), Qt::CaseInsensitive)) {
            pending += u';';
            continue;
        }
        if (!text.isEmpty())
            statements << text;
        pending.clear();
    }
    return statements;
}

enum class Keys { Fill, Leave };

void runScript(const QString &path, const QString &sql, Keys keys = Keys::Fill)
{
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("testsupport-%1").arg(++counter);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            qFatal("cannot open test database %s", qPrintable(path));
        // One transaction: one write to disk for the whole script.
        db.transaction();
        for (const QString &statement : splitStatements(sql)) {
            QSqlQuery q(db);
            if (!q.exec(statement))
                qFatal("test SQL failed: %s\n%s", qPrintable(q.lastError().text()), qPrintable(statement));
        }
        // Question keys as the build step fills them for the shipped file.
        QSqlQuery unkeyed(db);
        if (keys == Keys::Fill && unkeyed.exec(QStringLiteral("SELECT ID, 题目 FROM 答题库 WHERE 题目键 IS NULL"))) {
            QList<std::pair<qint64, QString>> missing;
            while (unkeyed.next())
                missing.append({unkeyed.value(0).toLongLong(), unkeyed.value(1).toString()});
            for (const auto &[id, question] : missing) {
                QSqlQuery update(db);
                update.prepare(QStringLiteral("UPDATE 答题库 SET 题目键 = ? WHERE ID = ?"));
                update.addBindValue(db::questionKey(question));
                update.addBindValue(id);
                if (!update.exec())
                    qFatal("test SQL failed: %s", qPrintable(update.lastError().text()));
            }
        }
        if (!db.commit())
            qFatal("test SQL failed: %s", qPrintable(db.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QString stripComments(const QString &sql)
{
    QStringList lines;
    for (const QString &line : sql.split(u'\n')) {
        const qsizetype c = line.indexOf(QLatin1String("--"));
        lines << (c >= 0 ? line.left(c) : line);
    }
    return lines.join(u'\n');
}

} // namespace

TempDatabase::TempDatabase(const QString &dj, const QString &jn, const QString &shjn)
{
    makePlayerDataDir();
    m_path = m_dir.filePath(QStringLiteral("SJK.db"));
    QString sql;
    for (const char *path : {TOOLBOX_QUESTION_TABLES_FILE, TOOLBOX_SCHEMA_FILE}) {
        QFile schema(QString::fromUtf8(path));
        if (!schema.open(QIODevice::ReadOnly))
            qFatal("cannot read the schema %s", path);
        sql += stripComments(QString::fromUtf8(schema.readAll()));
    }
    runScript(m_path, sql);
    auto quoted = [](const QString &v) { return v.isNull() ? QStringLiteral("NULL") : u'\'' + v + u'\''; };
    exec(QStringLiteral("INSERT INTO 后台系统 (ID, DJ, JN, SHJN) VALUES (1, %1, %2, %3)")
             .arg(quoted(dj), quoted(jn), quoted(shjn)));
}

TempDatabase::TempDatabase(Copy)
{
    makePlayerDataDir();
    m_path = m_dir.filePath(QStringLiteral("SJK.db"));
    if (!QFile::copy(QStringLiteral(TOOLBOX_GAME_DB), m_path))
        qFatal("cannot copy the game database");
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

std::unique_ptr<TempDatabase> TempDatabase::copyOfGameDatabase()
{
    return std::unique_ptr<TempDatabase>(new TempDatabase(Copy{}));
}

void TempDatabase::exec(const QString &sql) const
{
    runScript(m_path, sql);
}

void TempDatabase::execOn(const QString &path, const QString &sql)
{
    runScript(path, sql, Keys::Leave);
}

QStringList TempDatabase::firstRow(const QString &path, const QString &sql)
{
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("testsupport-row-%1").arg(++counter);
    QStringList row;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next()) {
                for (int i = 0; i < q.record().count(); ++i)
                    row << q.value(i).toString();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return row;
}

void TempDatabase::makePlayerDataDir() const
{
    // Open to every user, as a player's home is to its owner: a test that
    // reads files as another user (ReadOnlyFile) still adds questions.
    QDir().mkpath(playerDataDir());
    QFile::setPermissions(playerDataDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                               | QFile::WriteOther | QFile::ExeOther);
}

QString TempDatabase::playerDataDir() const
{
    return m_dir.filePath(QStringLiteral("player"));
}

QString TempDatabase::playerPath() const
{
    return QDir(playerDataDir()).filePath(QStringLiteral("player.db"));
}

void TempDatabase::use() const
{
    db::setDatabaseFile(m_path);
    base::setPlayerDataDir(playerDataDir());
}

ReadOnlyFile::ReadOnlyFile(const QString &path)
    : m_path(path)
{
    constexpr auto readable = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(m_path, readable);
    if (geteuid() == 0) {
        // The other user must still reach and read the file: its folder is
        // readable and every folder above it may be passed through.
        QString dir = QFileInfo(path).absolutePath();
        QFile::setPermissions(dir, QFile::permissions(dir) | QFile::ReadOther | QFile::ExeOther);
        for (dir = QFileInfo(dir).absolutePath(); dir != QLatin1String("/"); dir = QFileInfo(dir).absolutePath())
            QFile::setPermissions(dir, QFile::permissions(dir) | QFile::ExeOther);
        constexpr uid_t nobody = 65534;
        setfsgid(nobody);
        setfsuid(nobody);
        m_changedUser = setfsuid(nobody) == int(nobody);
    }
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_changedUser) {
        setfsuid(0);
        setfsgid(0);
    }
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

bool ReadOnlyFile::isReadOnly() const
{
    QFile file(m_path);
    return !file.open(QIODevice::ReadWrite);
}

UrlRecorder::UrlRecorder(const QString &scheme)
    : UrlRecorder(QStringList{scheme})
{
}

UrlRecorder::UrlRecorder(const QStringList &schemes)
    : m_schemes(schemes)
{
    for (const QString &scheme : m_schemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

UrlRecorder::~UrlRecorder()
{
    for (const QString &scheme : m_schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

QStringList UrlRecorder::anyScheme()
{
    return {QStringLiteral("https"),      QStringLiteral("http"), QStringLiteral("mailto"), QStringLiteral("file"),
            QStringLiteral("javascript"), QStringLiteral("ssh"),  QStringLiteral("smb"),    QString()};
}

PipeWithoutWriter::PipeWithoutWriter(const QString &path, int patienceMs)
    : m_path(path)
{
    const QByteArray name = QFile::encodeName(path);
    m_made = ::mkfifo(name.constData(), 0600) == 0;
    if (!m_made)
        return;
    m_watchdog = std::thread([this, name, patienceMs] {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, std::chrono::milliseconds(patienceMs), [this] { return m_stop; }))
            return;
        // Without a reader waiting, a writer that does not wait is refused (ENXIO).
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            m_released = true;
            ::close(fd);
        }
    });
}

PipeWithoutWriter::~PipeWithoutWriter()
{
    if (m_watchdog.joinable()) {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_watchdog.join();
    }
    if (m_made)
        QFile::remove(m_path);
}

bool PipeWithoutWriter::releasedAReader() const
{
    std::lock_guard lock(m_mutex);
    return m_released;
}

void typeText(QWidget *field, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane is one commit of two code units.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QInputMethodEvent commit;
        commit.setCommitString(text.mid(i, length));
        QCoreApplication::sendEvent(field, &commit);
        i += length - 1;
    }
}

QStringList contextMenuItems(QWidget *target, bool withShortcuts)
{
    const QPoint at(3, 3);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return {QStringLiteral("(no menu)")};
    QStringList items;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QString text = withShortcuts ? action->text() : action->text().section(u'\t', 0, 0);
        items << text + (action->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
    }
    menu->close();
    return items;
}

QString focusName(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("(nothing)");
    if (qobject_cast<const QTabBar *>(widget) && qobject_cast<const QTabWidget *>(widget->parentWidget()))
        return widget->parentWidget()->objectName();
    return widget->objectName();
}

namespace {
double channel(int level)
{
    const double c = level / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}
} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double hueDegrees(const QColor &colour)
{
    // From the largest and smallest of red, green and blue.
    const double r = colour.red(), g = colour.green(), b = colour.blue();
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    if (max == min)
        return 0;
    double h = max == r ? (g - b) / (max - min) : max == g ? 2 + (b - r) / (max - min) : 4 + (r - g) / (max - min);
    h *= 60;
    return h < 0 ? h + 360 : h;
}

double hueTurn(const QColor &a, const QColor &b)
{
    const double turn = std::fabs(hueDegrees(a) - hueDegrees(b));
    return std::min(turn, 360 - turn);
}

bool holdLock(QProcess &shell, const QString &path, const QByteArray &sql)
{
    // The shell waits out a lock of ours rather than fail (.timeout), stops
    // at the first error (.bail), and prints "locked" only after sql.
    shell.start(QStringLiteral(SQLITE3_EXECUTABLE), {path});
    if (!shell.waitForStarted())
        return false;
    shell.write(".bail on\n.timeout 60000\n" + sql + "\n.print locked\n");
    // Lines sql prints itself (a pragma's value) come first.
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        while (shell.canReadLine()) {
            if (shell.readLine() == "locked\n")
                return true;
        }
        if (shell.state() != QProcess::Running)
            return false;
        shell.waitForReadyRead(100);
    }
    return false;
}

void fullDisk(bool full)
{
    if (!full) {
        db::setOpenHook({});
        return;
    }
    db::setOpenHook([](QSqlDatabase &database) {
        QSqlQuery q(database);
        if (q.exec(QStringLiteral("PRAGMA page_count")) && q.next())
            q.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(q.value(0).toInt()));
    });
}

bool waitForSearch(const QWidget *window)
{
    const auto *page = window ? window->findChild<QuestionPage *>() : nullptr;
    return page && QTest::qWaitFor([page] { return !page->isSearching(); }, 20000);
}

void closeNextModal(std::function<void(QWidget *window)> act)
{
    // Polls from the event loop: the window's own exec() runs the timer.
    auto *timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act = std::move(act)] {
        QWidget *window = QApplication::activeModalWidget();
        if (!window)
            return;
        timer->stop();
        timer->deleteLater();
        if (act)
            act(window);
        window->close();
    });
    timer->start();
}

HintRecorder::HintRecorder()
{
    ui::setHintHandler([this](QWidget *, const QString &text) { messages << text; });
}

HintRecorder::~HintRecorder()
{
    ui::setHintHandler({});
}

} // namespace testsupport
