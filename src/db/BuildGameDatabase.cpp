// Build step: makes the shipped game database from the reviewable SQL text
// of data/ and fills what triggers cannot compute (each question's key, and
// its folded text and pinyin for the loose search).
//
//   build-game-database OUT.db questions.sql schema.sql seed/00_x.sql ...
//
// The file is written beside OUT and renamed into place only when every
// statement ran and the integrity check passed.
#include "db/QuestionKey.h"
#include "db/QuestionSpelling.h"

#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

bool check(int rc, sqlite3 *db, const char *what)
{
    // These three codes cover every success of open, exec, prepare and step. Any other code is
    // printed with the connection's message, or with the code's generic text when there is no
    // connection.
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW)
        return true;
    std::fprintf(stderr, "build-game-database: %s: %s\n", what, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return false;
}

// Runs the statements of one file in order. A statement that fails (a
// constraint of data/constraints.sql, a typo) is named by its file and line
// and shown, so the offending row can be found.
bool runFile(sqlite3 *db, const char *path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "build-game-database: cannot read %s\n", path);
        return false;
    }
    const QByteArray sql = file.readAll();
    // Each prepare compiles one statement and moves next past it, so the loop runs the file's
    // statements in order until the terminating zero.
    const char *next = sql.constData();
    while (*next) {
        const char *start = next;
        sqlite3_stmt *statement = nullptr;
        int rc = sqlite3_prepare_v2(db, start, -1, &statement, &next);
        // Text holding only blanks or comments compiles to no statement with SQLITE_OK and is
        // skipped. Rows a statement returns are stepped through and discarded.
        if (rc == SQLITE_OK && statement) {
            rc = sqlite3_step(statement);
            while (rc == SQLITE_ROW)
                rc = sqlite3_step(statement);
        }
        sqlite3_finalize(statement);
        if (rc != SQLITE_OK && rc != SQLITE_DONE) {
            // Named from its first line that is neither blank nor a comment.
            const char *first = start;
            for (;;) {
                while (first < next && std::isspace(static_cast<unsigned char>(*first)))
                    ++first;
                if (next - first < 2 || first[0] != '-' || first[1] != '-')
                    break;
                while (first < next && *first != '\n')
                    ++first;
            }
            const long long line = std::count(sql.constData(), first, '\n') + 1;
            const QByteArray text = QByteArray(first, int(next - first)).trimmed().left(600);
            std::fprintf(stderr, "build-game-database: %s:%lld: %s\n  %s\n", path, line, sqlite3_errmsg(db),
                         text.constData());
            return false;
        }
    }
    return true;
}

bool fillQuestionKeys(sqlite3 *db)
{
    sqlite3_stmt *select = nullptr;
    sqlite3_stmt *update = nullptr;
    bool ok = check(sqlite3_prepare_v2(db, "SELECT ID, 题目 FROM 答题库", -1, &select, nullptr), db, "keys")
        && check(sqlite3_prepare_v2(db, "UPDATE 答题库 SET 题目键 = ?2 WHERE ID = ?1", -1, &update, nullptr), db,
                 "keys");
    while (ok && sqlite3_step(select) == SQLITE_ROW) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(select, 1));
        const QByteArray key
            = db::questionKey(QString::fromUtf8(text, text ? sqlite3_column_bytes(select, 1) : 0)).toUtf8();
        sqlite3_bind_int64(update, 1, sqlite3_column_int64(select, 0));
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since key is destroyed at the end of each
        // pass. The reset that follows lets the statement be bound and run again.
        sqlite3_bind_text(update, 2, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        ok = check(sqlite3_step(update), db, "keys");
        sqlite3_reset(update);
    }
    sqlite3_finalize(select);
    sqlite3_finalize(update);
    return ok;
}

bool fillQuestionSpellings(sqlite3 *db)
{
    // A non-empty problem in the traditional-character folding stops the build before any spelling
    // row is written.
    if (const QString problem = db::traditionalFoldingProblem(); !problem.isEmpty()) {
        std::fprintf(stderr, "build-game-database: %s\n", problem.toUtf8().constData());
        return false;
    }
    sqlite3_stmt *select = nullptr;
    sqlite3_stmt *insert = nullptr;
    // INSERT OR REPLACE replaces a conflicting row instead of failing the build.
    bool ok = check(sqlite3_prepare_v2(db, "SELECT ID, 题目 FROM 答题库", -1, &select, nullptr), db, "spelling")
        && check(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO 题目拼写 (ID, 折叠, 拼音, 首字母) VALUES (?1, ?2, ?3, ?4)",
                                    -1, &insert, nullptr),
                 db, "spelling");
    while (ok && sqlite3_step(select) == SQLITE_ROW) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(select, 1));
        const db::QuestionSpelling spelling
            = db::spellQuestion(QString::fromUtf8(text, text ? sqlite3_column_bytes(select, 1) : 0));
        sqlite3_bind_int64(insert, 1, sqlite3_column_int64(select, 0));
        int column = 2;
        // The folded text, pinyin and initials bind to ?2, ?3 and ?4, matching the column list.
        for (const QString &value : {spelling.folded, spelling.pinyin, spelling.initials}) {
            const QByteArray utf8 = value.toUtf8();
            sqlite3_bind_text(insert, column++, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        ok = check(sqlite3_step(insert), db, "spelling");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(select);
    sqlite3_finalize(insert);
    return ok;
}

// Shipped question numbers must stay below the player's own.
bool checkQuestionNumbers(sqlite3 *db)
{
    sqlite3_stmt *statement = nullptr;
    // coalesce turns the NULL max of an empty table into 0, which passes. Player databases start
    // their numbering at PlayerQuestionIdBase, so a shipped ID at or above it could collide with a
    // player's question.
    bool ok = check(sqlite3_prepare_v2(db, "SELECT coalesce(max(ID), 0) FROM 答题库", -1, &statement, nullptr), db,
                    "numbers")
        && sqlite3_step(statement) == SQLITE_ROW;
    if (ok && sqlite3_column_int64(statement, 0) >= db::PlayerQuestionIdBase) {
        std::fprintf(stderr, "build-game-database: question numbers must stay below %lld\n",
                     static_cast<long long>(db::PlayerQuestionIdBase));
        ok = false;
    }
    sqlite3_finalize(statement);
    return ok;
}

bool integrityOk(sqlite3 *db)
{
    sqlite3_stmt *statement = nullptr;
    // A sound database answers with a first row reading ok; any other row, or none, fails.
    bool ok = check(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr), db, "integrity")
        && sqlite3_step(statement) == SQLITE_ROW
        && qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)), "ok") == 0;
    sqlite3_finalize(statement);
    if (!ok)
        std::fprintf(stderr, "build-game-database: the integrity check failed\n");
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    // Needs OUT and at least one SQL file. Exit code 2 means bad usage, 1 means a failed build.
    if (argc < 3) {
        std::fprintf(stderr, "usage: build-game-database OUT.db FILE.sql...\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString temporary = out + QStringLiteral(".tmp");
    // A temporary file left by an earlier failed run is removed, so the statements start on an
    // empty database.
    QFile::remove(temporary);

    sqlite3 *db = nullptr;
    // With foreign-key checks off, a row may refer to one that a later file inserts. BEGIN keeps
    // every file in one transaction, so a failure commits nothing.
    bool ok = check(sqlite3_open(temporary.toLocal8Bit().constData(), &db), db, "open")
        && check(sqlite3_exec(db, "PRAGMA foreign_keys = OFF; BEGIN", nullptr, nullptr, nullptr), db, "begin");
    for (int i = 2; ok && i < argc; ++i)
        ok = runFile(db, argv[i]);
    // The order matters. Keys and spellings are computed from the loaded questions, the ID check
    // runs before COMMIT, and the integrity check reads the committed file.
    ok = ok && fillQuestionKeys(db) && fillQuestionSpellings(db) && checkQuestionNumbers(db)
        && check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit") && integrityOk(db);
    sqlite3_close(db);

    // QFile::rename does not overwrite, so an existing OUT is removed first. On any failure the
    // temporary file is deleted, and OUT stays as it was if the build itself failed.
    if (!ok || (QFile::exists(out) && !QFile::remove(out)) || !QFile::rename(temporary, out)) {
        QFile::remove(temporary);
        std::fprintf(stderr, "build-game-database: %s was not made\n", argv[1]);
        return 1;
    }
    return 0;
}
