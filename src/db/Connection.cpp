#include "db/Connection.h"

#include "base/Paths.h"
#include "db/QuestionKey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>
#include <QVariant>

#include <sqlite3.h>

#include <atomic>

namespace db {
namespace {

QString &databaseFileOverride()
{
    static QString path;
    return path;
}

OpenHook &openHook()
{
    static OpenHook hook;
    return hook;
}

// How long a write waits for another program's lock before giving up, and
// how long a read does (the player is waiting for what it shows).
constexpr int WriteBusyTimeoutMs = 3000;
constexpr int ReadBusyTimeoutMs = 200;

QByteArray resourceText(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The tables of the question bank, shared with the shipped database.
QByteArray questionTablesSql()
{
    return resourceText(QStringLiteral(":/db/questions.sql"));
}

// Player databases made before questions had a category lack the column;
// every question in them is the player's own.
bool addMissingCategory(sqlite3 *db)
{
    sqlite3_stmt *probe = nullptr;
    const bool present = sqlite3_prepare_v2(db, "SELECT 分类 FROM 答题库 LIMIT 0", -1, &probe, nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    return present
        || sqlite3_exec(db, "ALTER TABLE 答题库 ADD COLUMN 分类 TEXT NOT NULL DEFAULT '玩家添加'", nullptr, nullptr,
                        nullptr)
        == SQLITE_OK;
}

} // namespace

QByteArray questionSpellingSql()
{
    return resourceText(QStringLiteral(":/db/question_spelling.sql"));
}

QString databaseFile()
{
    if (!databaseFileOverride().isEmpty())
        return databaseFileOverride();
    return base::gameDatabaseFile();
}

void setDatabaseFile(const QString &path)
{
    databaseFileOverride() = path;
}

QString playerDatabaseFile()
{
    return base::playerDatabaseFile();
}

void setOpenHook(OpenHook hook)
{
    openHook() = std::move(hook);
}

QString runStatement(QSqlQuery &q, const QString &sql, const QVariantList &values)
{
    if (!q.prepare(sql))
        return describe(q.lastError());
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec() ? QString() : describe(q.lastError());
}

QString describe(const QSqlError &error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return describe(error.nativeErrorCode().toInt(), text);
}

QString describe(int extendedCode, const QString &text)
{
    // SQLite's primary result code is the low byte of the extended code.
    switch (extendedCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("数据库正被其他程序占用，请稍后再试");
    case SQLITE_READONLY:
        return QStringLiteral("数据库文件是只读的，无法写入");
    case SQLITE_IOERR:
        return QStringLiteral("读写数据库文件时出错");
    case SQLITE_CORRUPT:
        return QStringLiteral("数据库文件已损坏");
    case SQLITE_FULL:
        return QStringLiteral("磁盘空间不足");
    case SQLITE_CANTOPEN:
        return QStringLiteral("无法打开数据库文件");
    case SQLITE_NOTADB:
        return QStringLiteral("文件不是有效的数据库");
    default:
        break;
    }
    if (text.contains(QLatin1String("no such table")) || text.contains(QLatin1String("no such column")))
        return QStringLiteral("数据库缺少所需的数据表或字段（%1）").arg(text);
    return QStringLiteral("数据库出错（%1）").arg(text);
}

QString readFailure(const QString &what, const QString &reason)
{
    return QStringLiteral("无法读取%1：%2").arg(what, reason);
}

Conn::Conn(Store store)
{
    static std::atomic<int> counter{0};
    m_name = QStringLiteral("conn-%1").arg(++counter);

    switch (store) {
    case Store::Game:
        // immutable: the shipped file is read as it stands, with no lock and
        // no journal, so a copy installed for all users serves every player
        // and nothing a crashed program left beside it can lock them out.
        // Each statement opens the file afresh, so a file replaced while the
        // toolbox runs is read anew.
        open(databaseFile(), QStringLiteral("mode=ro&immutable=1"), ReadBusyTimeoutMs);
        return;
    case Store::PlayerRead: {
        // A file of no bytes is one whose tables were never committed.
        const QFileInfo info(playerDatabaseFile());
        if (!info.exists() || (info.isFile() && info.size() == 0)) {
            m_absent = true;
            return;
        }
        // A file that cannot take the column yet (read-only, locked) is
        // still read; the next write adds it.
        if (open(info.filePath(), QStringLiteral("mode=rw"), ReadBusyTimeoutMs) && handle())
            addMissingCategory(handle());
        return;
    }
    case Store::PlayerWrite: {
        const QFileInfo info(playerDatabaseFile());
        if (!QDir().mkpath(info.absolutePath())) {
            m_error = QStringLiteral("无法创建文件夹 %1").arg(QDir::toNativeSeparators(info.absolutePath()));
            return;
        }
        if (!info.exists())
            QFile(info.filePath()).open(QIODevice::WriteOnly); // SQLite creates nothing with mode=rw
        if (open(info.filePath(), QStringLiteral("mode=rw"), WriteBusyTimeoutMs))
            createPlayerTables();
        return;
    }
    }
}

bool Conn::open(const QString &path, const QString &uriOptions, int busyTimeoutMs)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        m_error = QStringLiteral("找不到数据库文件");
        return false;
    }
    if (!info.isFile() || !info.isReadable()) {
        m_error = QStringLiteral("无法读取数据库文件（没有读取权限）");
        return false;
    }
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    // The URI never creates a file: a missing database is reported, not
    // replaced by an empty one.
    m_db.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded) + u'?' + uriOptions);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    if (!m_db.open()) {
        m_error = describe(m_db.lastError());
        if (m_error.isEmpty())
            m_error = QStringLiteral("无法打开数据库文件");
        return false;
    }
    if (openHook())
        openHook()(m_db);
    return true;
}

namespace {
// PRAGMA user_version of the open database: 0 until the tables are made.
int userVersion(sqlite3 *db)
{
    sqlite3_stmt *statement = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return version;
}
} // namespace

bool Conn::createPlayerTables()
{
    sqlite3 *db = handle();
    if (!db) {
        m_error = QStringLiteral("无法打开数据库文件");
        return false;
    }
    auto fail = [this, db] {
        m_error = describe(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    const int version = userVersion(db);
    if (version < 0)
        return fail();
    if (version > 0)
        return addMissingCategory(db) || fail();
    // Made in one transaction of the rollback journal: a crash leaves either
    // an empty file or the whole set of tables.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail();
    if (userVersion(db) == 0) {
        const QByteArray sql = questionTablesSql() + '\n' + questionSpellingSql()
            + QByteArrayLiteral("\nINSERT INTO sqlite_sequence (name, seq) VALUES ('答题库', ")
            + QByteArray::number(PlayerQuestionIdBase) + QByteArrayLiteral(");\nPRAGMA user_version = 1;\n");
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return fail();
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail();
    // From now on readers never wait for a writer, and a writer killed part
    // way leaves nothing that locks the next start out.
    if (sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail();
    return true;
}

Conn::~Conn()
{
    if (m_db.isValid())
        m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

sqlite3 *Conn::handle() const
{
    if (!m_db.isOpen())
        return nullptr;
    // The SQLite driver hands out its connection as "sqlite3*".
    const QVariant handle = m_db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(handle.constData());
    return nullptr;
}

QSqlQuery Conn::query() const
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    return q;
}

} // namespace db
