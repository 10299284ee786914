#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <functional>

class QSqlError;

// The connection cycle: every database operation opens the game database,
// runs one statement, reads or writes what it needs and closes it again.
// Nothing stays open between the player's actions.
namespace db {

// data/SJK.db in the program's folder, unless a test has set another file.
QString databaseFile();
void setDatabaseFile(const QString &path);

// A player-readable reason (Chinese) for a database error.
QString describe(const QSqlError &error);

// The "提示" text when reading what (e.g. 题库, 生活技能数据) failed for reason.
QString readFailure(const QString &what, const QString &reason);

// Tests only: run on every connection right after it opened, e.g. to cap
// the file's size and so make a full disk. {} removes it.
using OpenHook = std::function<void(QSqlDatabase &database)>;
void setOpenHook(OpenHook hook);

// OpenConn on construction, CloseConn on destruction. The database file
// must exist already: opening never creates an empty one.
class Conn
{
public:
    Conn();
    ~Conn();
    Conn(const Conn &) = delete;
    Conn &operator=(const Conn &) = delete;

    bool isOpen() const { return m_error.isEmpty(); }
    // Why OpenConn failed, in Chinese; empty when open.
    const QString &error() const { return m_error; }

    QSqlDatabase &database() { return m_db; }
    // A forward-only statement on this connection.
    QSqlQuery query() const;

private:
    QString m_name;
    QSqlDatabase m_db;
    QString m_error;
};

} // namespace db
