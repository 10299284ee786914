#pragma once

#include <QByteArrayView>
#include <QString>

#include <initializer_list>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Conn;

// One statement run straight through SQLite's C interface on an open
// connection. The question search reads up to the whole bank on a
// keystroke; reading rows without wrapping every value keeps that quick.
class RawQuery
{
public:
    explicit RawQuery(Conn &conn);
    ~RawQuery();
    RawQuery(const RawQuery &) = delete;
    RawQuery &operator=(const RawQuery &) = delete;

    // Prepares sql (replacing any earlier statement) and binds the texts
    // to its parameters in order. False, with error() set, on failure.
    bool run(const char *sql, std::initializer_list<QString> values);
    // Moves to the next row; false at the end and on failure.
    bool next();
    qint64 number(int column) const;
    // A text column; an absent (NULL) value reads as "".
    QString text(int column) const;
    // A text column as SQLite holds it (UTF-8), valid until the next row.
    QByteArrayView utf8(int column) const;
    // Why the statement failed, in Chinese; empty while all is well.
    const QString &error() const { return m_error; }

private:
    void fail();

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    QString m_error;
};

} // namespace db
