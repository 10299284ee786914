#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>

class QSqlError;
struct sqlite3;

// The connection cycle: every database operation opens a database, runs its
// statements, reads or writes what it needs and closes it again. Nothing
// stays open between the player's actions.
//
// Two files: the shipped game database (read-only, installed with the
// program) and the player's own database (their added questions, in their
// home folder, created by the first write).
namespace db {

// The shipped game database, unless a test has set another file.
QString databaseFile();
void setDatabaseFile(const QString &path);
// The player's database (base::playerDatabaseFile()).
QString playerDatabaseFile();

// The statements that make the table of loose matching (题目拼写) and its
// triggers where they are missing (data/question_spelling.sql).
QByteArray questionSpellingSql();

// A player-readable reason (Chinese) for a database error.
QString describe(const QSqlError &error);
// The same for an error code and message of SQLite's C interface.
QString describe(int extendedCode, const QString &message);

// Prepares sql on q, binds values in order and runs it; the player-readable
// reason when that failed, else "".
QString runStatement(QSqlQuery &q, const QString &sql, const QVariantList &values = {});

// The "提示" text when reading what (e.g. 题库, 生活技能数据) failed for reason.
QString readFailure(const QString &what, const QString &reason);

// Tests only: run on every connection right after it opened, e.g. to cap
// the file's size and so make a full disk. {} removes it.
using OpenHook = std::function<void(QSqlDatabase &database)>;
void setOpenHook(OpenHook hook);

// Which file a connection opens, and how.
enum class Store {
    Game, // the shipped database, read-only; it never takes a lock or a journal
    PlayerRead, // the player's database if it exists
    PlayerWrite, // the player's database, created with its tables on first use
};

// OpenConn on construction, CloseConn on destruction.
class Conn
{
public:
    explicit Conn(Store store = Store::Game);
    ~Conn();
    Conn(const Conn &) = delete;
    Conn &operator=(const Conn &) = delete;

    bool isOpen() const { return m_db.isOpen() && m_error.isEmpty(); }
    // The player's database does not exist yet (PlayerRead): no error, no rows.
    bool isAbsent() const { return m_absent; }
    // Why OpenConn failed, in Chinese; empty when open or absent.
    const QString &error() const { return m_error; }

    QSqlDatabase &database() { return m_db; }
    // SQLite's own handle of this connection, for the raw statements.
    sqlite3 *handle() const;
    // A forward-only statement on this connection.
    QSqlQuery query() const;

private:
    bool open(const QString &path, const QString &uriOptions, int busyTimeoutMs);
    bool createPlayerTables();

    QString m_name;
    QSqlDatabase m_db;
    QString m_error;
    bool m_absent = false;
};

} // namespace db
