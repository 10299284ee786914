// The loose search on a bank of 100,000 questions (or --rows N) in the
// shipped database's format, every question spelled as the build step
// spells it: one keystroke is what the question page runs for it (the exact
// search's first page, the near matches after it, and the count), measured
// while a player types a text character by character.
//
// The bank is made once in build-bench/bench-data/ and reused.

#include "base/Paths.h"
#include "db/Connection.h"
#include "db/QuestionKey.h"
#include "db/QuestionReader.h"
#include "db/QuestionSpelling.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Part of every bank's file name, so changing it makes ensureBank build a new bank rather than
// reuse one made before.
constexpr char BankVersion[] = "loose-1";

// Treats SQLITE_DONE and SQLITE_ROW as success as well, so the same check can wrap sqlite3_step.
// Without a connection, the message falls back to SQLite's generic text for the code.
void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

QByteArray readFile(const char *path)
{
    QFile file(QString::fromUtf8(path));
    // Throws rather than returning an empty array, so a missing SQL script stops the build instead
    // of making a bank without tables.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("cannot read ") + path);
    return file.readAll();
}

void bind(sqlite3_stmt *st, int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed when
    // this function returns, before the statement is stepped.
    sqlite3_bind_text(st, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// The shipped questions, the material of the bank's questions.
std::vector<QString> shippedQuestions()
{
    sqlite3 *db = nullptr;
    check(sqlite3_open_v2(TOOLBOX_GAME_DB, &db, SQLITE_OPEN_READONLY, nullptr), db, "open the game database");
    sqlite3_stmt *st = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT 题目 FROM 答题库", -1, &st, nullptr), db, "read questions");
    std::vector<QString> out;
    // Reads rows until the first step that does not yield one, taking the first column of each row
    // as UTF-8.
    while (sqlite3_step(st) == SQLITE_ROW)
        out.push_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Questions of 12..40 characters made of pieces (3..8 characters) of the
// shipped ones, ending in a question mark.
QString makeQuestion(const std::vector<QString> &shipped, std::mt19937 &rng)
{
    // Uniform in 0..n-1; n must be at least 1.
    const auto pick = [&rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    // pick(29) gives 0..28, so the length is 12..40.
    const qsizetype length = qsizetype(12 + pick(29));
    QString out;
    while (out.size() < length) {
        const QString &from = shipped[pick(shipped.size())];
        const qsizetype piece = qsizetype(3 + pick(6));
        // The start is uniform in 0..size-piece-1, and never below 0 thanks to the max. For
        // example, a 10-character question and a 5-character piece start at 0..4. mid clamps when
        // the question is shorter than the piece.
        out += from.mid(qsizetype(pick(size_t(std::max<qsizetype>(1, from.size() - piece)))), piece);
    }
    // The loop can overshoot, so the text is cut to one below the length and the full-width
    // question mark fills the last place. Length 12 gives 11 characters plus the mark.
    out.truncate(length - 1);
    return out + u'？';
}

QString ensureBank(int rows)
{
    const QString dir = QStringLiteral(TOOLBOX_BENCH_DATA_DIR);
    QDir().mkpath(dir);
    const QString path = QStringLiteral("%1/loose-%2-%3.db").arg(dir).arg(rows).arg(QString::fromLatin1(BankVersion));
    if (QFileInfo::exists(path))
        return path;
    std::fprintf(stderr, "making %s\n", qPrintable(path));
    const std::vector<QString> shipped = shippedQuestions();
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    sqlite3 *db = nullptr;
    check(sqlite3_open(QFile::encodeName(part).constData(), &db), db, "create the bank");
    // No journal, no syncing and a single transaction for all rows, for speed; only the .part file
    // is at stake if the build is stopped.
    check(sqlite3_exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN", nullptr, nullptr, nullptr), db,
          "begin");
    for (const char *file : {TOOLBOX_QUESTION_TABLES_FILE, TOOLBOX_QUESTION_SPELLING_FILE, TOOLBOX_SCHEMA_FILE})
        check(sqlite3_exec(db, readFile(file).constData(), nullptr, nullptr, nullptr), db, file);
    check(
        sqlite3_exec(db, "INSERT INTO 后台系统 (ID, DJ, JN, SHJN) VALUES (1, 70, 69, 100)", nullptr, nullptr, nullptr),
        db, "settings");
    sqlite3_stmt *question = nullptr;
    sqlite3_stmt *spelling = nullptr;
    // Every row gets the same literal answer; the key column is filled with db::questionKey of the
    // text.
    check(sqlite3_prepare_v2(db, "INSERT INTO 答题库 (ID, 题目, 答案, 题目键) VALUES (?, ?, '答案', ?)", -1, &question,
                             nullptr),
          db, "insert");
    // The spelling row takes the same ID as its question, which is what links the two tables.
    check(sqlite3_prepare_v2(db, "INSERT INTO 题目拼写 (ID, 折叠, 拼音, 首字母) VALUES (?, ?, ?, ?)", -1, &spelling,
                             nullptr),
          db, "insert");
    // A fixed seed, so the same row count always gives the same questions.
    std::mt19937 rng(18);
    for (int id = 1; id <= rows; ++id) {
        const QString text = makeQuestion(shipped, rng);
        const db::QuestionSpelling s = db::spellQuestion(text);
        sqlite3_bind_int(question, 1, id);
        bind(question, 2, text);
        bind(question, 3, db::questionKey(text));
        check(sqlite3_step(question), db, "insert question");
        // Reset so the statement can run again; every parameter is bound anew before each step.
        sqlite3_reset(question);
        sqlite3_bind_int(spelling, 1, id);
        bind(spelling, 2, s.folded);
        bind(spelling, 3, s.pinyin);
        bind(spelling, 4, s.initials);
        check(sqlite3_step(spelling), db, "insert spelling");
        sqlite3_reset(spelling);
    }
    sqlite3_finalize(question);
    sqlite3_finalize(spelling);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
    // The rename is the point at which the bank becomes visible to later runs.
    if (!QFile::rename(part, path))
        throw std::runtime_error("cannot rename the bank");
    return path;
}

// The 20th question of the bank with two characters wrong: a question read
// off the screen.
QString misreadQuestion(const QString &bank)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(bank).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    // Among questions of at least 20 characters, OFFSET 20 skips twenty of them and takes the
    // next.
    sqlite3_prepare_v2(db, "SELECT 题目 FROM 答题库 WHERE length(题目) >= 20 LIMIT 1 OFFSET 20", -1, &st, nullptr);
    QString text = sqlite3_step(st) == SQLITE_ROW
        ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)))
        : QString();
    sqlite3_finalize(st);
    sqlite3_close(db);
    // Positions 5 and 14 are replaced, which puts the text two substitutions away from the
    // question's first 20 characters, unless those characters were already there. With no such
    // question the text is empty and stays empty.
    text = text.left(20);
    if (text.size() == 20) {
        text[5] = u'己';
        text[14] = u'未';
    }
    return text;
}

struct Typed
{
    const char *what;
    QString text; // typed one character at a time
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int rows = 100000;
    const QStringList args = app.arguments();
    // Takes the argument after --rows; a value that is not a number gives 0.
    if (const qsizetype at = args.indexOf(QStringLiteral("--rows")); at >= 0 && at + 1 < args.size())
        rows = args.at(at + 1).toInt();
    try {
        const QString bank = ensureBank(rows);
        db::setDatabaseFile(bank);
        const QString home = QDir::tempPath() + QStringLiteral("/loose-bench-player");
        // The player directory is removed first, so the reader finds only the bank's questions.
        QDir(home).removeRecursively();
        base::setPlayerDataDir(home); // no questions of the player's own

        db::QuestionReader reader;
        QElapsedTimer timer;
        timer.start();
        // Timed on its own, once: the keystroke figures below do not include it.
        reader.prepareNearMatches();
        std::printf("Loose search, %d questions\n\nbank read into memory (once per file): %.0f ms\n\n", rows,
                    double(timer.nsecsElapsed()) / 1e6);

        const std::vector<Typed> typed = {
            {"Chinese", QStringLiteral("科举制度创立于")},
            {"Traditional", QStringLiteral("科舉制度創立於")},
            {"full pinyin", QStringLiteral("kejuzhidu")},
            {"initials", QStringLiteral("kjzdcl")},
            {"read off the screen, 2 wrong in 20", misreadQuestion(bank)},
        };
        // Each keystroke runs three times, the fastest kept: the figure of
        // the search, not of whatever else the machine did meanwhile.
        const auto keystroke = [&](const QString &text, db::QuestionReader::Matches matches, qsizetype *rows) {
            // A start above any plausible round, so the first round always sets it.
            double best = 1e9;
            for (int round = 0; round < 3; ++round) {
                timer.restart();
                reader.start(text, db::QuestionReader::Reading::Indexed, matches);
                // The first page of up to 300 rows.
                const db::QuestionReader::Page page = reader.next(300);
                QString error;
                // The count is part of each keystroke's time; its error is not looked at here.
                reader.count(&error);
                // The time is taken before the page's error is checked, so only the search itself
                // is timed.
                best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
                if (!page.error.isEmpty())
                    throw std::runtime_error(page.error.toStdString());
                *rows = page.rows.size();
            }
            return best;
        };
        std::printf("| typed | keystrokes | median ms | slowest ms | slowest, exact alone ms | rows of the last |\n"
                    "|---|---|---|---|---|---|\n");
        for (const Typed &t : typed) {
            std::vector<double> ms;
            double exactSlowest = 0;
            qsizetype lastRows = 0;
            qsizetype exactRows = 0;
            // Each prefix of the text counts as one keystroke, so a 9-character text gives 9
            // figures.
            for (qsizetype n = 1; n <= t.text.size(); ++n) {
                // Each keystroke is measured twice: with the near matches after the exact ones,
                // and exact alone. Only the slowest exact-alone figure is reported.
                ms.push_back(keystroke(t.text.left(n), db::QuestionReader::Matches::ExactThenNear, &lastRows));
                exactSlowest
                    = std::max(exactSlowest, keystroke(t.text.left(n), db::QuestionReader::Matches::Exact, &exactRows));
            }
            std::vector<double> sorted = ms;
            std::sort(sorted.begin(), sorted.end());
            // Index size/2 of the sorted figures. For 9 keystrokes that is the fifth; for an even
            // count it is the upper of the two middle values.
            std::printf("| %s | %zu | %.1f | %.1f | %.1f | %lld |\n", t.what, ms.size(), sorted[sorted.size() / 2],
                        sorted.back(), exactSlowest, static_cast<long long>(lastRows));
        }
    } catch (const std::exception &e) {
        // Any failure, whether in the bank's build or in a search, ends the run with exit status
        // 1.
        std::fprintf(stderr, "bench_loosesearch: %s\n", e.what());
        return 1;
    }
    return 0;
}
