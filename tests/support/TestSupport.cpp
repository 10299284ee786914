/*
 * Shared fixtures for the toolbox tests. They build throwaway SQLite databases from the schema
 * files, point the program at them, and let a test read files as the user nobody. Other helpers
 * record output, URLs, hints and modal windows, make SQLite reads fail through a wrapping VFS, and
 * compute colour contrast. Several helpers change process-wide state (the default VFS, file-system
 * ids, standard output, URL and hint handlers, the database open hook) and undo it in their
 * destructors, so their lifetimes must not overlap with another instance of the same helper.
 */
#include "TestSupport.h"

#include "base/Paths.h"
#include "base/Settings.h"
#include "db/Connection.h"
#include "db/QuestionKey.h"
#include "db/Statements.h"
#include "feedback/ConnectionState.h"
#include "knowledge/QuestionPage.h"
#include "ui/MessageHint.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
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
#include <QSettings>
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
#include <cstdio>
#include <utility>

#include <sqlite3.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {
namespace {

// Statements separated by ';'. A trigger's body holds statements of its
// own, so a CREATE TRIGGER runs on to its END.
QStringList splitStatements(const QString &sql)
{
    // Example: "CREATE TRIGGER t … BEGIN UPDATE x; END; SELECT 1" splits into pieces that end
    // before each ';'. The trigger's first piece does not end in END, so its ';' is put back and
    // the next piece is appended. The statements come out as the whole trigger and "SELECT 1".
    // Empty pieces, such as the text after a final ';', are dropped.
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
    // A new connection name for each call, so no two scripts share a Qt connection.
    const QString name = QStringLiteral("testsupport-%1").arg(++counter);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // Any failure aborts the whole test run with qFatal; a test never goes on with a
        // half-built database.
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
        // If this SELECT fails, as on a database without 答题库, the key step is skipped silently.
        // The ids are collected before any UPDATE runs, so the table is not changed while it is
        // being read.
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
        // The braces end the QSqlDatabase handle before removeDatabase, which expects no handle to
        // the connection to be left.
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QString stripComments(const QString &sql)
{
    QStringList lines;
    for (const QString &line : sql.split(u'\n')) {
        // Cuts each line at the first "--". This must happen before splitStatements, so that a ';'
        // inside a comment cannot split a statement.
        const qsizetype c = line.indexOf(QLatin1String("--"));
        lines << (c >= 0 ? line.left(c) : line);
    }
    return lines.join(u'\n');
}

} // namespace

TempDatabase::TempDatabase(const QString &dj, const QString &jn, const QString &shjn)
{
    // The player folder is made first, so it exists for every database built here.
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
    // A null QString becomes SQL NULL and any other value a single-quoted literal, so callers can
    // leave DJ, JN or SHJN unset.
    auto quoted = [](const QString &v) { return v.isNull() ? QStringLiteral("NULL") : u'\'' + v + u'\''; };
    exec(QStringLiteral("INSERT INTO 后台系统 (ID, DJ, JN, SHJN) VALUES (1, %1, %2, %3)")
             .arg(quoted(dj), quoted(jn), quoted(shjn)));
}

TempDatabase::TempDatabase(Copy)
{
    makePlayerDataDir();
    m_path = m_dir.filePath(QStringLiteral("SJK.db"));
    // The shipped database is copied and then made writable for its owner, so tests can change the
    // copy whatever mode the source file has.
    if (!QFile::copy(QStringLiteral(TOOLBOX_GAME_DB), m_path))
        qFatal("cannot copy the game database");
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

std::unique_ptr<TempDatabase> TempDatabase::copyOfGameDatabase()
{
    // The Copy tag picks the constructor that copies the game database instead of building one
    // from the schema.
    return std::unique_ptr<TempDatabase>(new TempDatabase(Copy{}));
}

void TempDatabase::exec(const QString &sql) const
{
    // Fills 题目键 for the rows the SQL adds, as the build step does.
    runScript(m_path, sql);
}

void TempDatabase::execOn(const QString &path, const QString &sql)
{
    // Leaves 题目键 as the SQL wrote it, on any database file, such as a player database.
    runScript(path, sql, Keys::Leave);
}

// Returns the first row's values as text. The list is empty when the file cannot be opened, the
// query fails or it finds no row.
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
    // Owner and others get read, write and enter; the group gets nothing.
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
    // Must run before the code under test opens anything: the db layer and base then use this
    // database and player folder.
    db::setDatabaseFile(m_path);
    base::setPlayerDataDir(playerDataDir());
}

namespace {
constexpr uid_t nobody = 65534;

// No test reads the routes and proxy of the machine it runs on: windows
// given no sources see a machine without a network, and a test that needs
// another state passes its own fixtures.
[[maybe_unused]] const bool g_noMachineNetwork = [] {
    // Runs during static initialisation, before any test: every route, interface and proxy source
    // points at a path that does not exist or is empty, and the system proxy check always answers
    // no.
    feedback::ConnectionSources none;
    const QString nowhere = QStringLiteral("/nonexistent/jyxz-toolbox-tests/");
    none.ipv4Routes = nowhere + QStringLiteral("route");
    none.ipv6Routes = nowhere + QStringLiteral("ipv6_route");
    none.interfaces = nowhere + QStringLiteral("net");
    none.environment = QProcessEnvironment();
    none.systemProxy = [] { return false; };
    feedback::setDefaultConnectionSources(none);
    return true;
}();
}

QByteArray missingChild(const QObject *parent, const QString &name, const char *type)
{
    // The place named is "(no window)" without a parent, the class name for a parent without an
    // object name, and the object name otherwise; e.g. no QLineEdit named "x" in MainWindow.
    const QString where = !parent                        ? QStringLiteral("(no window)")
                          : parent->objectName().isEmpty() ? QString::fromLatin1(parent->metaObject()->className())
                                                           : parent->objectName();
    return QStringLiteral("no %1 named \"%2\" in %3").arg(QString::fromLatin1(type), name, where).toUtf8();
}

void failMissing(const QByteArray &message, const std::source_location &where)
{
    // Reports the failure at the caller's file and line, not inside this helper.
    QTest::qFail(message.constData(), where.file_name(), int(where.line()));
}

namespace {
// Keeps the stand-ins of the running test function and deletes them once
// another one runs (at its first event), so that they never count among the
// next test's windows. Never while an event for a stand-in is on its way.
class StandIns : public QObject
{
public:
    void keep(QObject *standIn)
    {
        // The first object kept records which test function and data tag own the list.
        if (m_kept.isEmpty())
            m_owner = runningTest();
        m_kept << standIn;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *) override
    {
        if (m_kept.isEmpty() || runningTest() == m_owner)
            return false;
        for (QObject *up = watched; up; up = up->parent()) {
            if (m_kept.contains(up))
                return false;
        }
        // The list is emptied before anything is deleted, so events that the deletions send back
        // through this filter find nothing to do. QPointer turns objects already deleted elsewhere
        // into null, and deleting null does nothing.
        const QList<QPointer<QObject>> kept = std::exchange(m_kept, {});
        for (const QPointer<QObject> &standIn : kept)
            delete standIn.data();
        return false;
    }

private:
    static QByteArray runningTest()
    {
        return QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag();
    }
    QList<QPointer<QObject>> m_kept;
    QByteArray m_owner;
};
} // namespace

void keepStandIn(QObject *standIn)
{
    // One filter for the whole run, made on first use; it needs a QCoreApplication and is never
    // deleted.
    static StandIns *standIns = [] {
        auto *filter = new StandIns;
        QCoreApplication::instance()->installEventFilter(filter);
        return filter;
    }();
    standIns->keep(standIn);
}

QStringList items(const QComboBox *picker)
{
    QStringList out;
    // A null picker gives an empty list.
    for (int i = 0; picker && i < picker->count(); ++i)
        out << picker->itemText(i);
    return out;
}

QStringList numbers(int from, int to)
{
    QStringList out;
    // Both ends are included, e.g. numbers(1, 3) gives "1", "2", "3"; from above to gives an empty
    // list.
    for (int i = from; i <= to; ++i)
        out << QString::number(i);
    return out;
}

QString cjkFace()
{
    return QStringLiteral("WenQuanYi Micro Hei");
}

QString cjkFaceProblem(const QString &text)
{
    QFont font;
    font.setFamilies({cjkFace()});
    // fontconfig puts another family in place of a missing one, so the family actually resolved is
    // compared, not the one asked for.
    const QString got = QFontInfo(font).family();
    if (got != cjkFace())
        return QStringLiteral("缺少中文字体 %1（Debian 软件包 fonts-wqy-microhei，scripts/deps.sh 会安装）；"
                              "fontconfig 给出的是 \"%2\"")
            .arg(cjkFace(), got);
    const QFontMetrics metrics(font);
    for (const QChar c : text)
        if (!metrics.inFont(c))
            return QStringLiteral("中文字体 %1 缺少字符 \"%2\"").arg(cjkFace(), c);
    // Empty means the face is installed and holds every character of text.
    return {};
}

void openPathToNobody(const QString &folder)
{
    const QString dir = QFileInfo(folder).absoluteFilePath();
    QFile::setPermissions(dir, QFile::permissions(dir) | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
    // Others may also pass through each folder above it, up to but not including "/": for
    // /tmp/a/b, b gets read, write and enter, while /tmp/a and /tmp get enter only.
    for (QString up = QFileInfo(dir).absolutePath(); up != QLatin1String("/"); up = QFileInfo(up).absolutePath())
        QFile::setPermissions(up, QFile::permissions(up) | QFile::ExeOther);
}

QString runAsNobody(const std::function<QString()> &work)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return QStringLiteral("cannot make a pipe to the helper process");
    // The work runs in a forked child. Only the text of its problem comes back through the pipe,
    // and an empty text means success.
    const pid_t child = ::fork();
    if (child < 0)
        return QStringLiteral("cannot start the helper process");
    if (child == 0) {
        ::close(channel[0]);
        QByteArray problem;
        // Only root can switch users; without root the work runs as the current user. Groups and
        // group id are dropped before the user id, because giving up root first would forbid
        // changing the group.
        if (geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setresgid(nobody, nobody, nobody) != 0
                || ::setresuid(nobody, nobody, nobody) != 0 || getuid() != nobody))
            problem = "cannot become the user nobody (65534)";
        else
            problem = work().toUtf8();
        for (qsizetype written = 0; written < problem.size();) {
            const ssize_t n = ::write(channel[1], problem.constData() + written, size_t(problem.size() - written));
            if (n <= 0)
                break;
            written += n;
        }
        ::_exit(problem.isEmpty() ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray problem;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        problem.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return QStringLiteral("the helper process ended by signal %1").arg(WTERMSIG(status));
    // A child that exits nonzero always reports a reason; one that wrote none gets a reason here.
    if (WEXITSTATUS(status) != 0 && problem.isEmpty())
        return QStringLiteral("the helper process failed without saying why");
    return QString::fromUtf8(problem);
}

ReadOnlyFile::ReadOnlyFile(const QString &path)
    : m_path(path)
{
    constexpr auto readable = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(m_path, readable);
    // Permission bits do not hold back root. Running as root, file access is therefore checked as
    // nobody by switching the file-system user and group ids.
    if (geteuid() == 0) {
        // The other user must still reach and read the file: its folder is
        // readable and every folder above it may be passed through.
        QString dir = QFileInfo(path).absolutePath();
        QFile::setPermissions(dir, QFile::permissions(dir) | QFile::ReadOther | QFile::ExeOther);
        for (dir = QFileInfo(dir).absolutePath(); dir != QLatin1String("/"); dir = QFileInfo(dir).absolutePath())
            QFile::setPermissions(dir, QFile::permissions(dir) | QFile::ExeOther);
        setfsgid(nobody);
        setfsuid(nobody);
        // setfsuid returns the previous id, so this second call returns nobody only if the first
        // one took effect.
        m_changedUser = setfsuid(nobody) == int(nobody);
    }
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_changedUser) {
        setfsuid(0);
        setfsgid(0);
    }
    // Afterwards the file is writable again for its owner only.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

bool ReadOnlyFile::isReadOnly() const
{
    QFile file(m_path);
    // Any failure to open for writing counts, including a file that does not exist.
    return !file.open(QIODevice::ReadWrite);
}

UrlRecorder::UrlRecorder(const QString &scheme)
    : UrlRecorder(QStringList{scheme})
{
}

UrlRecorder::UrlRecorder(const QStringList &schemes)
    : m_schemes(schemes)
{
    // This object's "open" slot receives every URL of these schemes that QDesktopServices is asked
    // to open, until the destructor removes the handlers.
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
    // The empty string covers URLs without a scheme.
    return {QStringLiteral("https"),      QStringLiteral("http"), QStringLiteral("mailto"), QStringLiteral("file"),
            QStringLiteral("javascript"), QStringLiteral("ssh"),  QStringLiteral("smb"),    QString()};
}

PipeWithoutWriter::PipeWithoutWriter(const QString &path, int patienceMs)
    : m_path(path)
{
    const QByteArray name = QFile::encodeName(path);
    // Mode 0600. If the FIFO cannot be made, for example because the path exists, nothing is
    // watched and the destructor leaves the path alone.
    m_made = ::mkfifo(name.constData(), 0600) == 0;
    if (!m_made)
        return;
    // After patienceMs, unless stopped first, the watchdog opens the pipe for writing. That open
    // succeeds only while some reader is blocked opening the other end, which wakes that reader;
    // closing right away then gives it end of file.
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
    // The stop flag is set under the mutex before the notify, so the watchdog cannot miss it; the
    // join comes before the FIFO is removed.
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

// True means something was still waiting to read the pipe when the watchdog's patience ran out.
bool PipeWithoutWriter::releasedAReader() const
{
    std::lock_guard lock(m_mutex);
    return m_released;
}

void commitText(QWidget *field, const QString &text)
{
    // The whole text arrives as one input-method commit, as a composed word would.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(field, &commit);
}

void writeSettings(const QStringList &entries)
{
    QSettings file(base::settingsFile(), QSettings::IniFormat);
    for (const QString &entry : entries)
        file.setValue(entry.section(u'=', 0, 0), entry.section(u'=', 1));
}

QStringList storedQuestions()
{
    // On failure the result is a single line naming the error; otherwise one "question|answer"
    // line per stored question.
    const auto found = db::scanQuestions(QString());
    if (!found.value)
        return {QStringLiteral("(no result: %1)").arg(found.error)};
    QStringList out;
    for (const db::Question &q : *found.value)
        out << q.question + u'|' + q.answer;
    return out;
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
    // A mouse context-menu request 3 px inside the target. The target must open its menu while the
    // event is handled, so that it is the active popup here.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return {QStringLiteral("(no menu)")};
    QStringList items;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        // Without shortcuts the text is cut at the tab that separates the shortcut. Disabled
        // entries are marked, and separators and hidden entries are left out.
        const QString text = withShortcuts ? action->text() : action->text().section(u'\t', 0, 0);
        items << text + (action->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
    }
    // The menu is closed so that its popup does not stay open into later steps.
    menu->close();
    return items;
}

QString focusName(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("(nothing)");
    // A QTabWidget passes focus to its QTabBar, so the bar reports its tab widget's name.
    if (qobject_cast<const QTabBar *>(widget) && qobject_cast<const QTabWidget *>(widget->parentWidget()))
        return widget->parentWidget()->objectName();
    return widget->objectName();
}

namespace {
double channel(int level)
{
    const double c = level / 255.0;
    // sRGB channel to linear light, as the WCAG relative luminance defines it.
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
    // Ranges from 1 to 21: black against white gives (1 + 0.05) / (0 + 0.05) = 21, and a colour
    // against itself gives 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double hueDegrees(const QColor &colour)
{
    // From the largest and smallest of red, green and blue.
    const double r = colour.red(), g = colour.green(), b = colour.blue();
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    if (max == min)
        return 0;
    // Pure red gives 0, green 120 and blue 240. (255, 0, 128) gives -30.1, wrapped below to 329.9.
    // Greys return 0.
    double h = max == r ? (g - b) / (max - min) : max == g ? 2 + (b - r) / (max - min) : 4 + (r - g) / (max - min);
    h *= 60;
    return h < 0 ? h + 360 : h;
}

double hueTurn(const QColor &a, const QColor &b)
{
    const double turn = std::fabs(hueDegrees(a) - hueDegrees(b));
    // The shorter way round the hue circle, 0 to 180: hues of 350 and 10 are 20 apart.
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
            // Only the exact "locked" line counts; any other output is read and skipped.
            if (shell.readLine() == "locked\n")
                return true;
        }
        // With .bail on, an error in sql ends the shell, so its end means the lock was not taken.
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
    // Each connection opened while the hook is set caps max_page_count at its current page count,
    // so any write that needs a new page fails as on a full disk. Connections opened earlier are
    // not affected.
    db::setOpenHook([](QSqlDatabase &database) {
        QSqlQuery q(database);
        if (q.exec(QStringLiteral("PRAGMA page_count")) && q.next())
            q.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(q.value(0).toInt()));
    });
}

bool waitForSearch(const QWidget *window)
{
    const auto *page = window ? window->findChild<QuestionPage *>() : nullptr;
    // False when there is no window, no QuestionPage in it, or a search still running after 20
    // seconds.
    return page && QTest::qWaitFor([page] { return !page->isSearching(); }, 20000);
}

void closeNextModal(std::function<void(QWidget *window)> act)
{
    // Polls from the event loop: the window's own exec() runs the timer.
    auto *timer = new QTimer;
    timer->setInterval(0);
    const QDeadlineTimer deadline(20000);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, deadline, act = std::move(act)] {
        QWidget *window = QApplication::activeModalWidget();
        // The deadline matters only while no modal is showing; a modal found in time is always
        // acted on and closed.
        if (!window && deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
        }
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

ModalCapture::ModalCapture(std::function<void(QWidget *window)> act, int deadlineMs)
    : m_poller(new QTimer)
    , m_deadlineMs(deadlineMs)
{
    // Polls every event-loop pass like closeNextModal. The lambda uses this, and the destructor
    // deletes the timer, so the capture must outlive any loop it waits in.
    auto *timer = static_cast<QTimer *>(m_poller);
    timer->setInterval(0);
    const QDeadlineTimer deadline(deadlineMs);
    QObject::connect(timer, &QTimer::timeout, timer, [this, timer, deadline, act = std::move(act)] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        timer->stop();
        // A modal that shows up after the deadline is closed without running act and is recorded
        // only as late.
        if (deadline.hasExpired()) {
            m_late = true;
            modal->close();
            return;
        }
        m_seen = true;
        window = modal;
        name = modal->objectName();
        parent = modal->parentWidget();
        // True when the parent's top-level window was visible at the moment the modal appeared.
        parentShown = parent && parent->window()->isVisible();
        if (act)
            act(modal);
        modal->close();
    });
    timer->start();
}

ModalCapture::~ModalCapture()
{
    delete m_poller;
}

bool ModalCapture::wait()
{
    // True only when a modal appeared in time; a late modal or none at all gives false.
    return QTest::qWaitFor([this] { return m_seen || m_late; }, m_deadlineMs) && m_seen;
}

OutputRecorder::OutputRecorder()
{
    const QByteArray file = QFile::encodeName(m_dir.filePath(QStringLiteral("output")));
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // Flushing first sends output buffered before the recording to the real streams, not into the
    // file.
    std::fflush(stdout);
    std::fflush(stderr);
    // Standard output and error both go into one file, so their lines stay in the order they were
    // written.
    m_savedOut = ::dup(STDOUT_FILENO);
    m_savedErr = ::dup(STDERR_FILENO);
    ::dup2(fd, STDOUT_FILENO);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
}

OutputRecorder::~OutputRecorder()
{
    if (m_savedOut < 0)
        return;
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(m_savedOut, STDOUT_FILENO);
    ::dup2(m_savedErr, STDERR_FILENO);
    ::close(m_savedOut);
    ::close(m_savedErr);
    // What was recorded is written to the real standard error, so a test's output still shows up
    // after the recording.
    const QByteArray kept = text();
    if (!kept.isEmpty())
        std::fwrite(kept.constData(), 1, size_t(kept.size()), stderr);
}

QByteArray OutputRecorder::text() const
{
    // Flushed so the file already holds everything printed up to this call.
    std::fflush(stdout);
    std::fflush(stderr);
    QFile file(m_dir.filePath(QStringLiteral("output")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(output not recorded)");
}

namespace {

// The fault FailingDisk sets, read by the VFS below.
struct DiskFault
{
    QByteArray path;
    FailingDisk::Fault fault = FailingDisk::Fault::Read;
    qint64 fromOffset = 0;
};
DiskFault g_fault;
sqlite3_vfs *g_realVfs = nullptr;
sqlite3_vfs g_failingVfs;

// A file of the failing VFS: its own methods, then the real file after it.
struct FailingFile
{
    sqlite3_file base;
    bool failing;
    // The VFS gives each file szOsFile bytes. FailingDisk asks for sizeof(FailingFile) plus the
    // real VFS's size, so the real file's storage starts right after this struct.
    sqlite3_file *real() { return reinterpret_cast<sqlite3_file *>(this + 1); }
};

FailingFile *asFailing(sqlite3_file *file)
{
    return reinterpret_cast<FailingFile *>(file);
}

int failingRead(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    FailingFile *f = asFailing(file);
    // Fails any read that reaches past fromOffset. With fromOffset 4096, reading 4096 bytes at 0
    // works (4096 is not above 4096), while reading at 4096 fails.
    if (f->failing && offset + amount > g_fault.fromOffset)
        return SQLITE_IOERR_READ;
    return f->real()->pMethods->xRead(f->real(), buffer, amount, offset);
}

sqlite3_io_methods g_failingMethods;

int failingOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    FailingFile *f = asFailing(file);
    // With pMethods null, SQLite does not call xClose on a file whose open fails.
    f->base.pMethods = nullptr;
    // Only the main database file at the faulty path fails; the name SQLite passes is compared
    // with the absolute path that FailingDisk stored.
    f->failing = name && (flags & SQLITE_OPEN_MAIN_DB) && QByteArray(name) == g_fault.path;
    if (f->failing && g_fault.fault == FailingDisk::Fault::CantOpen)
        return SQLITE_CANTOPEN;
    const int rc = g_realVfs->xOpen(g_realVfs, name, f->real(), flags, outFlags);
    if (rc != SQLITE_OK || !f->real()->pMethods)
        return rc;
    // The real file's methods, with reads that fail; everything else goes to
    // the real file behind ours.
    static const sqlite3_io_methods *realMethods = nullptr;
    // The table is built once for each distinct real methods table and shared by the files opened
    // after it. SQLite calls every method with the wrapper, so each method has to pass the real
    // file behind it.
    if (realMethods != f->real()->pMethods) {
        realMethods = f->real()->pMethods;
        auto &m = g_failingMethods;
        m = *realMethods;
        m.xRead = failingRead;
#define REAL(file) asFailing(file)->real()
        m.xClose = [](sqlite3_file *file) { return REAL(file)->pMethods->xClose(REAL(file)); };
        m.xWrite = [](sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset) {
            return REAL(file)->pMethods->xWrite(REAL(file), data, amount, offset);
        };
        m.xTruncate = [](sqlite3_file *file, sqlite3_int64 size) {
            return REAL(file)->pMethods->xTruncate(REAL(file), size);
        };
        m.xSync = [](sqlite3_file *file, int flags) { return REAL(file)->pMethods->xSync(REAL(file), flags); };
        m.xFileSize = [](sqlite3_file *file, sqlite3_int64 *size) {
            return REAL(file)->pMethods->xFileSize(REAL(file), size);
        };
        m.xLock = [](sqlite3_file *file, int lock) { return REAL(file)->pMethods->xLock(REAL(file), lock); };
        m.xUnlock = [](sqlite3_file *file, int lock) { return REAL(file)->pMethods->xUnlock(REAL(file), lock); };
        m.xCheckReservedLock = [](sqlite3_file *file, int *out) {
            return REAL(file)->pMethods->xCheckReservedLock(REAL(file), out);
        };
        m.xFileControl = [](sqlite3_file *file, int op, void *arg) {
            return REAL(file)->pMethods->xFileControl(REAL(file), op, arg);
        };
        m.xSectorSize = [](sqlite3_file *file) { return REAL(file)->pMethods->xSectorSize(REAL(file)); };
        m.xDeviceCharacteristics = [](sqlite3_file *file) {
            return REAL(file)->pMethods->xDeviceCharacteristics(REAL(file));
        };
        m.xShmMap = [](sqlite3_file *file, int page, int size, int extend, void volatile **out) {
            return REAL(file)->pMethods->xShmMap(REAL(file), page, size, extend, out);
        };
        m.xShmLock = [](sqlite3_file *file, int offset, int n, int flags) {
            return REAL(file)->pMethods->xShmLock(REAL(file), offset, n, flags);
        };
        m.xShmBarrier = [](sqlite3_file *file) { REAL(file)->pMethods->xShmBarrier(REAL(file)); };
        m.xShmUnmap = [](sqlite3_file *file, int remove) { return REAL(file)->pMethods->xShmUnmap(REAL(file), remove); };
#undef REAL
        // No memory mapping: every read of the file goes through xRead.
        m.xFetch = [](sqlite3_file *, sqlite3_int64, int, void **out) {
            *out = nullptr;
            return SQLITE_OK;
        };
        m.xUnfetch = [](sqlite3_file *, sqlite3_int64, void *) { return SQLITE_OK; };
    }
    // Returns SQLITE_OK even when the real open reported other output flags; outFlags was passed
    // straight through.
    f->base.pMethods = &g_failingMethods;
    return SQLITE_OK;
}

} // namespace

FailingDisk::FailingDisk(const QString &path, Fault fault, qint64 fromOffset)
{
    // One fault at a time: the fault lives in globals that every failing file reads.
    g_fault = {QFile::encodeName(QFileInfo(path).absoluteFilePath()), fault, fromOffset};
    g_realVfs = sqlite3_vfs_find(nullptr);
    g_failingVfs = *g_realVfs;
    g_failingVfs.zName = "toolbox-test-failing-disk";
    g_failingVfs.szOsFile = int(sizeof(FailingFile)) + g_realVfs->szOsFile;
    g_failingVfs.xOpen = failingOpen;
    // Registered as the default VFS, so connections opened from now on go through failingOpen.
    sqlite3_vfs_register(&g_failingVfs, 1);
}

FailingDisk::~FailingDisk()
{
    sqlite3_vfs_unregister(&g_failingVfs);
    // Puts the real VFS back as the default for later connections.
    sqlite3_vfs_register(g_realVfs, 1);
}

HintRecorder::HintRecorder()
{
    // Records each hint's text in order; the widget is ignored.
    ui::setHintHandler([this](QWidget *, const QString &text) { messages << text; });
}

HintRecorder::~HintRecorder()
{
    ui::setHintHandler({});
}

} // namespace testsupport
