/*
 * Runs one SQLite statement on a Conn's raw handle. run() prepares the statement and binds its
 * parameters, next() steps through the rows, and the column readers see the current row. fail()
 * turns SQLite's last error into a message. Only one statement is live at a time: run() finalizes
 * the previous one.
 */
#include "db/RawQuery.h"

#include "db/Connection.h"

#include <sqlite3.h>

namespace db {

RawQuery::RawQuery(Conn &conn)
{
    // A closed connection leaves m_db null and takes its error from the connection. An open one
    // that has no handle gets a fixed message.
    if (conn.isOpen())
        m_db = conn.handle();
    if (!m_db)
        m_error = conn.isOpen() ? QStringLiteral("无法打开数据库文件") : conn.error();
}

RawQuery::~RawQuery()
{
    // Finalizing a null statement is a no-op in SQLite.
    sqlite3_finalize(m_statement);
}

bool RawQuery::run(const char *sql, std::initializer_list<QString> values)
{
    if (!m_db)
        return false;
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
    m_error.clear();
    if (sqlite3_prepare_v2(m_db, sql, -1, &m_statement, nullptr) != SQLITE_OK) {
        fail();
        return false;
    }
    int index = 0;
    for (const QString &value : values) {
        const QByteArray utf8 = value.toUtf8();
        // Parameters are numbered from 1. SQLITE_TRANSIENT makes SQLite copy the bytes, which is
        // needed because utf8 is destroyed at the end of each loop pass.
        if (sqlite3_bind_text(m_statement, ++index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT)
            != SQLITE_OK) {
            fail();
            return false;
        }
    }
    return true;
}

bool RawQuery::next()
{
    if (!m_statement)
        return false;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    // SQLITE_DONE is the normal end; any other code records an error.
    if (rc != SQLITE_DONE)
        fail();
    return false;
}

qint64 RawQuery::number(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

QString RawQuery::text(int column) const
{
    return QString::fromUtf8(utf8(column));
}

QByteArrayView RawQuery::utf8(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    // A NULL column yields a null pointer, which reads as an empty view.
    return text ? QByteArrayView(text, sqlite3_column_bytes(m_statement, column)) : QByteArrayView();
}

void RawQuery::fail()
{
    m_error = describe(sqlite3_extended_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db)));
}

} // namespace db
