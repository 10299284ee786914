// The question search on banks of 100,000 and 1,000,000 questions in the
// shipped database's format, always beside the plain LIKE statement on the
// same file:
//
//   1. the search index gives exactly the rows, order and count of the plain
//      statement for a wide set of texts (exit status 1 when not);
//   2. a keystroke until its first page is in the list's model, the count,
//      the bare index statement, and the plain statement reading every match;
//   3. adding questions to a player's database of the same size;
//   4. the size of the bank beside the same rows in a plain table;
//   5. memory after listing the whole bank and scrolling down 10,000 rows,
//      measured in a process of its own (--memory).
//
// The banks are made once in build-bench/bench-data/ and reused.

#include "base/Paths.h"
#include "db/Connection.h"
#include "db/QuestionKey.h"
#include "db/QuestionReader.h"
#include "db/QuestionSearchSql.h"
#include "db/Statements.h"
#include "knowledge/QuestionListModel.h"
#include "knowledge/QuestionListModel.h"
#include "knowledge/QuestionPage.h"
#include "knowledge/QuestionSearch.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QScrollBar>
#include <QTreeView>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using knowledge::QuestionSearch;

// Raised when the way the banks are made changes: older banks are made anew.
constexpr char GeneratorVersion[] = "bank-2";
// The number of questions added in each measureAdds run, and the divisor of its means.
constexpr int Adds = 1000;
constexpr int ScrolledRows = 10000;
// SQLite reads a negative LIMIT as no limit.
constexpr qint64 NoLimit = -1; // LIMIT -1: every row

// ---- small helpers ----

void check(int rc, sqlite3 *db, const std::string &what)
{
    // SQLITE_DONE and SQLITE_ROW count as success, so steps can be checked too. With a null
    // connection (as after a close), the message comes from sqlite3_errstr.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

void exec(sqlite3 *db, const QByteArray &sql, const std::string &what)
{
    // sqlite3_exec runs every statement in the text, so whole SQL scripts go through here.
    check(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), db, what);
}

void bindText(sqlite3_stmt *st, int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT because utf8 dies at the end of this function; SQLite keeps its own copy.
    sqlite3_bind_text(st, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

QString columnText(sqlite3_stmt *st, int column)
{
    const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(st, column));
    // A NULL column gives a null pointer and so an empty string. The length comes from
    // sqlite3_column_bytes, called after sqlite3_column_text, so it is the UTF-8 byte count and a
    // text with an embedded NUL is kept whole.
    return QString::fromUtf8(utf8, utf8 ? sqlite3_column_bytes(st, column) : 0);
}

QByteArray readFile(const char *path)
{
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("cannot read ") + path);
    return file.readAll();
}

// The URI the toolbox itself opens the shipped file with.
QByteArray shippedUri(const QString &path)
{
    // mode=ro and immutable=1 make SQLite open the file read-only and take it as unchanging, so no
    // locks are taken. FullyEncoded percent-encodes characters of the path that a URI cannot hold.
    return (QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
            + QStringLiteral("?mode=ro&immutable=1"))
        .toUtf8();
}

sqlite3 *openShipped(const QString &path)
{
    sqlite3 *db = nullptr;
    // SQLITE_OPEN_URI is what makes SQLite parse the name as a URI with its query parameters.
    check(sqlite3_open_v2(shippedUri(path).constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr), db,
          "open " + path.toStdString());
    // A negative cache_size is in KiB: 8 MiB of page cache.
    exec(db, "PRAGMA cache_size = -8192", "cache"); // as the toolbox's reader
    return db;
}

// LIKE pattern for text anywhere in 题目, as the toolbox escapes it.
QString containsPattern(const QString &text)
{
    QString escaped;
    for (const QChar c : text) {
        // Backslash, percent and underscore each get a backslash in front, so they match only
        // themselves. For example, "A%" becomes "%A\%%".
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Stats
{
    double median = 0;
    double p95 = 0;
    double worst = 0;
};

// Taken by value, so sorting leaves the caller's figures untouched. An empty list gives all zeros.
Stats stats(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // For an even count, the median is the mean of the two middle values: with 50 figures, (v[24]
    // + v[25]) / 2.
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    // The 95th percentile is the 1-based nearest rank: 50 figures give ceil(47.5) = 48, which is
    // index 47.
    const size_t rank = size_t(std::ceil(0.95 * double(n))); // nearest rank
    return {median, values[std::max<size_t>(rank, 1) - 1], values.back()};
}

std::string number(qint64 n)
{
    return QLocale(QLocale::English).toString(n).toStdString(); // 1,000,000
}

std::string fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals).toStdString();
}

std::string mib(qint64 bytes)
{
    return fixed(double(bytes) / (1024.0 * 1024.0), 1) + " MiB";
}

qint64 fileSize(const QString &path)
{
    const QFileInfo info(path);
    // A missing file counts as 0 bytes.
    return info.exists() ? info.size() : 0;
}

// A value of /proc/self/status (in kB) or /proc/self/io (in bytes).
qint64 procValue(const char *file, const char *key)
{
    QFile f(QString::fromLatin1(file));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    // The value is the first word after "key:". A line "VmHWM:   51200 kB" gives 51200. The result
    // is -1 when the file cannot be read or the key is absent.
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    return -1;
}

void progress(const char *format, auto... args)
{
    std::printf(format, args...);
    std::printf("\n");
    // Flushed after every line, so progress shows during long builds even when stdout is a pipe.
    std::fflush(stdout);
}

// ---- the banks ----

// Question texts that read like the shipped ones: an order-2 character chain
// learnt from the shipped questions, cut to 12..40 characters. One question
// in 200 carries a Latin word, so the bank holds letters of both cases.
class QuestionGenerator
{
public:
    // For each text with End appended, every pair of adjacent characters records the character
    // that follows it. Repeats are kept, so a frequent follower is drawn more often. Because End
    // closes each text, every pair that appears in the corpus has at least one follower.
    explicit QuestionGenerator(std::vector<std::u32string> corpus)
        : m_corpus(std::move(corpus))
    {
        for (const std::u32string &q : m_corpus) {
            const std::u32string s = q + End;
            for (size_t i = 2; i < s.size(); ++i)
                m_next[key(s[i - 2], s[i - 1])].push_back(s[i]);
        }
    }

    QString question(std::mt19937 &rng) const
    {
        // Uniform in 12..40.
        const size_t length = std::uniform_int_distribution<size_t>(12, 40)(rng);
        std::u32string out;
        while (out.size() < length) {
            // Start from the opening of a shipped question.
            const std::u32string &seed = m_corpus[pick(rng, m_corpus.size())];
            // Pieces after the first are joined with a full-width comma.
            if (!out.empty())
                out += U'，';
            // The chain starts from the first two characters of a corpus text, which are a
            // recorded pair for any text of three or more characters.
            out += seed.substr(0, 2);
            for (;;) {
                // The last two characters are always a pair taken from the corpus, since every
                // character added was a follower of the pair before it.
                const auto &choices = m_next.at(key(out[out.size() - 2], out[out.size() - 1]));
                const char32_t c = choices[pick(rng, choices.size())];
                // A piece ends at End or once the length is reached; the outer loop then starts
                // another piece while the text is still short.
                if (c == End || out.size() >= length)
                    break;
                out += c;
            }
        }
        // After the loop the text is at least length long. It is cut to length-1 and the question
        // mark is added, so it ends up exactly length long.
        out.resize(length - 1);
        out += U'？';
        // One text in 200.
        if (pick(rng, 200) == 0) {
            static const std::u32string words[] = {U"cpu", U"CPU", U"Tom", U"iPhone", U"GDP", U"qq", U"WiFi"};
            const std::u32string &word = words[pick(rng, std::size(words))];
            // The word overwrites characters instead of inserting them, so the length stays the
            // same. The start lies in 0..size-len-1, so the closing question mark is never
            // overwritten.
            out.replace(pick(rng, out.size() - word.size()), word.size(), word);
        }
        return QString::fromStdU32String(out);
    }

private:
    static constexpr char32_t End = 0;
    // Packs the two 32-bit code points into one 64-bit map key.
    static uint64_t key(char32_t a, char32_t b) { return (uint64_t(a) << 32) | b; }
    static size_t pick(std::mt19937 &rng, size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); }

    std::vector<std::u32string> m_corpus;
    // The map keyed by a character pair, holding every character seen after that pair.
    std::map<uint64_t, std::vector<char32_t>> m_next;
};

struct Shipped
{
    std::vector<std::u32string> questions; // without the closing question mark
    std::vector<QByteArray> answers;
};

Shipped shippedQuestions()
{
    sqlite3 *db = openShipped(QString::fromUtf8(TOOLBOX_GAME_DB));
    sqlite3_stmt *st = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT 题目, 答案 FROM 答题库", -1, &st, nullptr), db, "read questions");
    Shipped out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::u32string q = columnText(st, 0).toStdU32String();
        // Questions of fewer than four characters are left out of the chain's material. Answers
        // are taken from every row, so the two lists differ in length and are not paired.
        if (q.size() >= 4)
            out.questions.push_back(q.substr(0, q.size() - 1));
        out.answers.push_back(columnText(st, 1).toUtf8());
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// The files of one bank size: the game database, the same rows in a plain
// table, and a player's database of as many questions of its own.
struct BankFiles
{
    int rows = 0;
    QString bank;
    QString plain;
    QString player;
};

enum class Kind { Game, Player };

// A database of rows questions made as the toolbox makes its files: the
// question tables of data/questions.sql (with data/schema.sql and the
// settings row for the game database; with the numbering from
// 1,000,000,001 and WAL mode for a player's), each question's key filled,
// every row written through the search index's triggers.
void buildQuestionFile(const QString &path, Kind kind, int rows, unsigned seed, const QuestionGenerator &generator,
                       const Shipped &shipped)
{
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    sqlite3 *db = nullptr;
    check(sqlite3_open(QFile::encodeName(part).constData(), &db), db, "create " + part.toStdString());
    // A negative cache_size is in KiB: a 256 MiB cache. With no journal and no syncing, only the
    // .part file is at stake if a run is stopped.
    exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA cache_size = -262144", "pragmas");
    // A single transaction for the schema and every row.
    exec(db, "BEGIN", "begin");
    exec(db, readFile(TOOLBOX_QUESTION_TABLES_FILE), "questions.sql");
    if (kind == Kind::Game) {
        exec(db, readFile(TOOLBOX_SCHEMA_FILE), "schema.sql");
        exec(db, "INSERT INTO 后台系统 (ID, DJ, JN, SHJN) VALUES (1, 70, 69, 100)", "settings");
    } else {
        // Setting the AUTOINCREMENT counter in sqlite_sequence makes the next inserted ID one
        // above PlayerQuestionIdBase.
        exec(db,
             "INSERT INTO sqlite_sequence (name, seq) VALUES ('答题库', " + QByteArray::number(db::PlayerQuestionIdBase)
                 + "); PRAGMA user_version = 1",
             "numbering");
    }
    // The caller's seed, so the bank and the player's file get different questions, each the same
    // on every build.
    std::mt19937 rng(seed);
    sqlite3_stmt *st = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO 答题库 (题目, 答案, 题目键) VALUES (?, ?, ?)", -1, &st, nullptr), db,
          "insert");
    QElapsedTimer timer;
    timer.start();
    // Progress every 100,000 rows on large banks and every 25,000 otherwise.
    const int step = rows >= 500000 ? 100000 : 25000;
    for (int i = 1; i <= rows; ++i) {
        const QString question = generator.question(rng);
        const QByteArray &answer
            = shipped.answers[std::uniform_int_distribution<size_t>(0, shipped.answers.size() - 1)(rng)];
        bindText(st, 1, question);
        // SQLITE_STATIC: the answer belongs to shipped, which outlives the step, so SQLite need
        // not copy it.
        sqlite3_bind_text(st, 2, answer.constData(), int(answer.size()), SQLITE_STATIC);
        bindText(st, 3, db::questionKey(question));
        check(sqlite3_step(st), db, "insert row");
        sqlite3_reset(st);
        if (i % step == 0)
            progress("  %s: %s of %s questions, %.0f s", qPrintable(QFileInfo(path).fileName()), number(i).c_str(),
                     number(rows).c_str(), msSince(timer) / 1000);
    }
    sqlite3_finalize(st);
    exec(db, "COMMIT", "commit");
    // WAL is switched on after the commit; the journal mode stays stored in the file.
    if (kind == Kind::Player)
        exec(db, "PRAGMA journal_mode = WAL", "wal");
    // The close is checked with no connection, so a failure is reported through sqlite3_errstr.
    check(sqlite3_close(db), nullptr, "close");
    if (!QFile::rename(part, path))
        throw std::runtime_error("cannot rename " + part.toStdString());
}

// The same rows (ID, 题目, 答案, 题目键) in a table without any index.
void buildPlainFile(const QString &bank, const QString &path)
{
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    sqlite3 *db = nullptr;
    check(sqlite3_open(QFile::encodeName(part).constData(), &db), db, "create " + part.toStdString());
    // The plain table has only its integer primary key, with no other index, so it is the baseline
    // for file size and for the plain LIKE statement.
    exec(db,
         "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; "
         "CREATE TABLE 答题库 (ID INTEGER PRIMARY KEY AUTOINCREMENT, 题目 TEXT, 答案 TEXT, 题目键 TEXT)",
         "plain table");
    sqlite3_stmt *st = nullptr;
    // The file name is bound as a parameter, so the path needs no quoting in the SQL.
    check(sqlite3_prepare_v2(db, "ATTACH ?1 AS bank", -1, &st, nullptr), db, "attach");
    bindText(st, 1, bank);
    check(sqlite3_step(st), db, "attach");
    sqlite3_finalize(st);
    // IDs are copied as they are, so rows in the plain file line up with the bank's by ID.
    exec(db, "INSERT INTO main.答题库 SELECT ID, 题目, 答案, 题目键 FROM bank.答题库", "copy rows");
    check(sqlite3_close(db), nullptr, "close");
    if (!QFile::rename(part, path))
        throw std::runtime_error("cannot rename " + part.toStdString());
}

// Banks are reused while the tables and the generator stay the same.
QString bankStamp()
{
    // The stamp covers the question tables, the schema and GeneratorVersion. It is the first 8 hex
    // digits of the SHA-1, and it goes into every bank file name.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(readFile(TOOLBOX_QUESTION_TABLES_FILE));
    hash.addData(readFile(TOOLBOX_SCHEMA_FILE));
    hash.addData(QByteArray(GeneratorVersion));
    return QString::fromLatin1(hash.result().toHex().left(8));
}

BankFiles ensureBank(const QString &dataDir, int rows, bool fresh)
{
    const QString stamp = bankStamp();
    const QString n = QString::number(rows);
    BankFiles f{rows, dataDir + QStringLiteral("/bank-%1-%2.db").arg(n, stamp),
                dataDir + QStringLiteral("/plain-%1-%2.db").arg(n, stamp),
                dataDir + QStringLiteral("/player-%1-%2.db").arg(n, stamp)};
    // --fresh removes the three files of this size, so they are all made anew below.
    if (fresh)
        for (const QString &path : {f.bank, f.plain, f.player})
            QFile::remove(path);
    // Function-level statics: the shipped questions are read and the chain is learnt once per
    // process, even when several sizes are made.
    static const Shipped shipped = shippedQuestions();
    static const QuestionGenerator generator(shipped.questions);
    QElapsedTimer timer;
    timer.start();
    if (!QFile::exists(f.bank)) {
        progress("Making a bank of %s questions (once; reused from %s):", number(rows).c_str(), qPrintable(dataDir));
        buildQuestionFile(f.bank, Kind::Game, rows, 20130301, generator, shipped);
    }
    // The plain file is copied from the bank, so it is remade whenever it is missing, including
    // after a new bank.
    if (!QFile::exists(f.plain))
        buildPlainFile(f.bank, f.plain);
    if (!QFile::exists(f.player)) {
        progress("Making a player's database of %s questions:", number(rows).c_str());
        buildQuestionFile(f.player, Kind::Player, rows, 19050101, generator, shipped);
    }
    // Reports the total only when something took more than a second, so reused banks stay quiet.
    if (timer.elapsed() > 1000)
        progress("  made in %.0f s", msSince(timer) / 1000);
    return f;
}

// ---- 1. the index gives the rows of the plain statement ----

std::vector<QString> sampleQuestions(const QString &bank, int rows, int n, std::mt19937 &rng)
{
    sqlite3 *db = openShipped(bank);
    sqlite3_stmt *st = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT 题目 FROM 答题库 WHERE ID = ?", -1, &st, nullptr), db, "sample");
    std::vector<QString> out;
    // IDs are drawn uniformly from 1..rows with repeats possible. An ID with no row is skipped,
    // and the loop continues until n questions are read.
    while (int(out.size()) < n) {
        sqlite3_bind_int64(st, 1, std::uniform_int_distribution<int>(1, rows)(rng));
        if (sqlite3_step(st) == SQLITE_ROW)
            out.push_back(columnText(st, 0));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Search texts of every kind: made of frequent characters only,
// punctuation, Latin letters in both cases, pieces of 1 to 40 characters
// cut from random questions, whole questions, rare characters, and texts
// that no question holds.
std::vector<QString> agreementTexts(const QString &bank, int rows)
{
    std::mt19937 rng(1905);
    // Fixed seed: the same texts on every run for the same bank.
    auto pick = [&rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    const std::vector<QString> questions = sampleQuestions(bank, rows, 20000, rng);

    std::map<QString, int> frequency;
    for (const QString &q : questions)
        for (const QChar c : q)
            ++frequency[QString(c)];
    std::vector<std::pair<int, QString>> byFrequency;
    for (const auto &[c, n] : frequency)
        byFrequency.emplace_back(n, c);
    // Reverse iterators sort by count from highest to lowest, with ties broken by character in
    // descending order.
    std::sort(byFrequency.rbegin(), byFrequency.rend());

    // The empty text, which lists every question.
    std::vector<QString> texts = {QString()}; // list all
    for (size_t i = 0; i < 30 && i < byFrequency.size(); ++i)
        texts.push_back(byFrequency[i].second);
    // Eight texts of each length from 2 to 5, built from the ten most frequent characters.
    for (int length = 2; length <= 5; ++length) {
        for (int i = 0; i < 8; ++i) {
            QString text;
            for (int k = 0; k < length; ++k)
                text += byFrequency[pick(std::min<size_t>(10, byFrequency.size()))].second;
            texts.push_back(text);
        }
    }
    // Punctuation, plus the LIKE wildcards and the backslash, which check that containsPattern's
    // escaping and the index agree.
    for (const char *text : {"？", "，", "。", "？，", "，？", "。？", "？？", "、", "“", "”", "《", "》", "（", "）",
                             "“春", "？A", "?", ",", ".", " ", "%", "_", "\\", "'", "%_", "A%", "_.", "\\%"})
        texts.push_back(QString::fromUtf8(text));
    // Latin words in mixed cases, which check that the index matches upper and lower case as the
    // plain LIKE statement does.
    for (const char *text : {"A", "a", "B", "b", "c", "A.", "a.", "b.", " C", " c", "cpu", "CPU", "Cpu", "cPU", "tom",
                             "TOM", "Tom", "iphone", "IPHONE", "iPhone", "gdp", "Gdp", "qq", "QQ", "wifi", "WIFI",
                             "Fi", "fI", "iP", "Ph"})
        texts.push_back(QString::fromUtf8(text));
    for (int length = 1; length <= 40; ++length) {
        int found = 0;
        // Up to four pieces of each length from 1 to 40. The try limit ends the search when few
        // questions are long enough.
        for (int tries = 0; found < 4 && tries < 20000; ++tries) {
            const QString &q = questions[pick(questions.size())];
            if (q.size() < length)
                continue;
            texts.push_back(q.mid(qsizetype(pick(size_t(q.size() - length + 1))), length));
            ++found;
        }
    }
    for (int i = 0; i < 5; ++i)
        texts.push_back(questions[pick(questions.size())]);
    for (int i = 0; i < 30; ++i)
        texts.push_back(byFrequency[pick(byFrequency.size())].second);
    for (const char *text : {"冰淇淋", "没有这种题", "科举科举科举", "\x01", "zzzz", "Ａ", "ｃｐｕ", "é", "？是"})
        texts.push_back(QString::fromUtf8(text));
    // A text that starts with a NUL character.
    texts.push_back(QString(QChar(0)) + QStringLiteral("科"));
    // A whole question with one character added.
    texts.push_back(questions[pick(questions.size())] + QStringLiteral("乙"));
    return texts;
}

// Reads a search as the list does: the first page, then pages of more.
db::QuestionRows readAsListed(db::QuestionReader &reader, const QString &text, QString *error)
{
    reader.start(text);
    db::QuestionRows rows;
    // The first page has the list's first-page size; each later page has its more-rows size, as
    // the list reads them.
    db::QuestionReader::Page page = reader.next(QuestionSearch::FirstPageRows);
    for (;;) {
        // Each page's rows are appended before atEnd is checked, so the last page is kept. An
        // error is recorded, but reading goes on until atEnd.
        rows.append(page.rows);
        if (!page.error.isEmpty())
            *error = page.error;
        if (page.atEnd)
            return rows;
        page = reader.next(QuestionSearch::MorePageRows);
    }
}

std::string shown(const QString &text)
{
    QString out;
    for (const QChar c : text)
        out += c.unicode() < 0x20 ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0')) : QString(c);
    return (u'"' + out + u'"').toStdString();
}

// Every text's rows, read page by page through the index, against the plain
// statement; also the count. Returns how many texts disagree.
int checkAgreement(const std::vector<QString> &texts)
{
    db::QuestionReader indexed;
    db::QuestionReader scan;
    int failures = 0;
    qint64 total = 0;
    QElapsedTimer timer;
    timer.start();
    for (const QString &text : texts) {
        QString error;
        const db::QuestionRows listed = readAsListed(indexed, text, &error);
        // The second reader is forced to scan, reading every match in one page of unbounded size.
        scan.start(text, db::QuestionReader::Reading::Scan);
        const db::QuestionReader::Page plain = scan.next(std::numeric_limits<qsizetype>::max());
        // Restarted for the count, because readAsListed left this reader at the end of the text's
        // rows.
        indexed.start(text);
        const std::optional<qint64> count = indexed.count(&error);
        // A failed search stops the whole run instead of counting as a difference.
        if (!error.isEmpty() || !plain.error.isEmpty())
            throw std::runtime_error("search failed for " + shown(text) + ": " + error.toStdString()
                                     + plain.error.toStdString());
        std::string difference;
        if (listed.size() != plain.rows.size())
            difference = "index " + number(listed.size()) + " rows, plain LIKE " + number(plain.rows.size());
        // Stops at the first row whose ID, question or answer differs. Sizes are compared first
        // and the count last, so only one difference is reported per text.
        for (qsizetype i = 0; difference.empty() && i < listed.size(); ++i) {
            if (listed.id(i) != plain.rows.id(i) || listed.question(i) != plain.rows.question(i)
                || listed.answer(i) != plain.rows.answer(i))
                difference = "row " + number(i) + ": index ID " + number(listed.id(i)) + ", plain LIKE ID "
                    + number(plain.rows.id(i));
        }
        // An empty optional count never equals a row count, so a count that cannot be had is
        // reported.
        if (difference.empty() && count != plain.rows.size())
            difference = "count " + number(count.value_or(-1)) + ", plain LIKE " + number(plain.rows.size()) + " rows";
        if (!difference.empty()) {
            std::fprintf(stderr, "DIFFERENT from the plain LIKE statement for %s: %s\n", shown(text).c_str(),
                         difference.c_str());
            ++failures;
        }
        total += plain.rows.size();
    }
    progress("  %zu texts, %s rows compared in %.0f s: %s", texts.size(), number(total).c_str(), msSince(timer) / 1000,
             failures ? "DIFFERENCES (see above)" : "same rows, same order, same count");
    return failures;
}

// ---- 2. a keystroke, the count, the plain statement ----

struct SearchCase
{
    std::string label;
    QString text;
};

const std::vector<SearchCase> &searchCases()
{
    static const std::vector<SearchCase> cases = {
        {"科", QStringLiteral("科")},
        {"科举", QStringLiteral("科举")},
        {"哪一年", QStringLiteral("哪一年")},
        {"的", QStringLiteral("的")},
        {"是的", QStringLiteral("是的")},
        {"是？是", QStringLiteral("是？是")},
        {"科举的哪一年 (no match)", QStringLiteral("科举的哪一年")},
        {"list all (empty)", QString()},
    };
    return cases;
}

struct SearchFigures
{
    qint64 matches = 0;
    Stats firstPage;
    Stats bareFirstPage;
    Stats count;
    Stats plainLike;
};

// The index statement bare through SQLite, for the first page: what the
// toolbox's reader and model add on top shows beside it.
class BareBank
{
public:
    // Opened with openShipped, so it uses the same URI and cache size as the toolbox's reader.
    explicit BareBank(const QString &path)
        : m_db(openShipped(path))
    {
    }
    ~BareBank() { sqlite3_close(m_db); }

    size_t firstPage(const QString &text)
    {
        QString tokens;
        if (!text.isEmpty()) {
            // Turns the text into the index's tokens through SQLite. The empty text skips this
            // step and keeps the tokens empty.
            sqlite3_stmt *st = prepare(db::questionsearch::TokensSql);
            bindText(st, 1, text);
            if (sqlite3_step(st) == SQLITE_ROW)
                tokens = columnText(st, 0);
            sqlite3_finalize(st);
        }
        // With no tokens it falls back to the plain statement. Otherwise the tokens go to
        // parameter 4 of the indexed one.
        sqlite3_stmt *st = prepare(tokens.isEmpty() ? db::questionsearch::PlainSql : db::questionsearch::IndexedSql);
        if (!tokens.isEmpty())
            bindText(st, 4, tokens);
        // Limited to the first page's row count.
        return read(st, text, QuestionSearch::FirstPageRows);
    }

    // The plain statement, every matching row.
    size_t plainAll(const QString &text) { return read(prepare(db::questionsearch::PlainSql), text, NoLimit); }

private:
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *st = nullptr;
        check(sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr), m_db, "prepare");
        return st;
    }

    // Prepared anew on every call, so the time includes preparing the statement. Parameter 1 takes
    // the LIKE pattern, 2 the smallest 64-bit value, and 3 the row limit.
    size_t read(sqlite3_stmt *st, const QString &text, qint64 limit)
    {
        bindText(st, 1, containsPattern(text));
        sqlite3_bind_int64(st, 2, std::numeric_limits<qint64>::min());
        sqlite3_bind_int64(st, 3, limit);
        size_t rows = 0;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            // The three columns are read and thrown away, so fetching the values is part of the
            // time.
            sqlite3_column_int64(st, 0);
            sqlite3_column_text(st, 1);
            sqlite3_column_text(st, 2);
            ++rows;
        }
        check(rc, m_db, "read");
        sqlite3_finalize(st);
        return rows;
    }

    sqlite3 *m_db;
};

// Each round runs every text once, as typing moves between texts; the
// figures are taken over the rounds after a warm-up round.
template <class F>
std::vector<Stats> rounds(int n, F &&run)
{
    const std::vector<SearchCase> &cases = searchCases();
    std::vector<std::vector<double>> times(cases.size());
    // Round 0 is the warm-up and is not recorded, so n rounds give n figures per text. Within a
    // round the texts run one after another.
    for (int round = 0; round <= n; ++round) {
        for (size_t i = 0; i < cases.size(); ++i) {
            QElapsedTimer timer;
            timer.start();
            run(cases[i].text);
            if (round > 0)
                times[i].push_back(msSince(timer));
        }
    }
    std::vector<Stats> out;
    for (auto &t : times)
        out.push_back(stats(std::move(t)));
    return out;
}

std::vector<SearchFigures> measureSearches(const BankFiles &f)
{
    const std::vector<SearchCase> &cases = searchCases();
    // Banks of 500,000 rows or more get fewer full-read rounds and are held to a different target.
    const bool large = f.rows >= 500000;
    const int pageRounds = 51;
    const int fullRounds = large ? 11 : 21;
    std::vector<SearchFigures> figures(cases.size());

    db::QuestionReader reader; // kept between keystrokes, as the search thread keeps it
    QuestionListModel model;
    // The match counts are taken once, before any timing.
    for (size_t i = 0; i < cases.size(); ++i) {
        reader.start(cases[i].text);
        QString error;
        figures[i].matches = reader.count(&error).value_or(-1);
    }

    progress("  first page (%d rounds)", pageRounds);
    auto page = rounds(pageRounds, [&](const QString &text) {
        reader.start(text);
        db::QuestionReader::Page first = reader.next(QuestionSearch::FirstPageRows);
        // The model is told whether more rows can be read, as after a real first page.
        model.setRows(std::move(first.rows), !first.atEnd);
    });
    progress("  bare index statement (%d rounds)", pageRounds);
    BareBank bare(f.bank);
    // Opened only after the first-page rounds, so it has no part in them.
    auto bareFirst = rounds(pageRounds, [&](const QString &text) { bare.firstPage(text); });
    progress("  count (%d rounds)", fullRounds);
    auto count = rounds(fullRounds, [&](const QString &text) {
        reader.start(text);
        QString error;
        reader.count(&error);
    });
    progress("  plain LIKE, every matching row (%d rounds)", fullRounds);
    auto plain = rounds(fullRounds, [&](const QString &text) { bare.plainAll(text); });
    for (size_t i = 0; i < cases.size(); ++i) {
        figures[i].firstPage = page[i];
        figures[i].bareFirstPage = bareFirst[i];
        figures[i].count = count[i];
        figures[i].plainLike = plain[i];
    }
    return figures;
}

// ---- 3. adding to a player's database of the same size ----

struct AddFigures
{
    Stats ms;
    double writtenMean = 0;   // bytes handed to write() per add (wchar)
    double writtenMedian = 0;
    double storageMean = 0;   // bytes sent towards the disk per add (write_bytes)
    int refused = 0;          // taken for duplicates: should stay 0
    bool searchOpen = false;
};

// searchOpen: the toolbox's search reader has both files open, as in the
// running toolbox once a search has run; otherwise each add's connection
// is the only one on the player's file.
AddFigures measureAdds(const BankFiles &f, const QString &runDir, bool searchOpen)
{
    static const Shipped shipped = shippedQuestions();
    static const QuestionGenerator generator(shipped.questions);
    const QString dir = runDir + QStringLiteral("/player-%1").arg(f.rows);
    QDir().mkpath(dir);
    const QString file = dir + QStringLiteral("/player.db");
    // Each run works on a fresh copy of the built player's file. The directory is removed at the
    // end, since QFile::copy does not overwrite an existing file.
    if (!QFile::copy(f.player, file))
        throw std::runtime_error("cannot copy the player's database");
    db::setDatabaseFile(f.bank);
    base::setPlayerDataDir(dir);

    // New questions: each carries a number of its own, so none is a duplicate.
    std::mt19937 rng(searchOpen ? 78 : 77);
    std::vector<std::pair<QString, QString>> questions;
    for (int i = 0; i < Adds; ++i) {
        QString q = generator.question(rng);
        // Inserts "编号" and a number from 500000 up, placed before the closing character.
        q.insert(q.size() - 1, QStringLiteral("编号%1").arg(500000 + i));
        questions.emplace_back(q, QString::fromUtf8(shipped.answers[size_t(i) % shipped.answers.size()]));
    }

    std::optional<db::QuestionReader> search;
    if (searchOpen) {
        search.emplace();
        // Read to its end, so by then the reader has been through the bank and into the player's
        // file, and holds both open.
        search->start(QStringLiteral("\u0001")); // no match in the bank: goes on to the player's file
        search->next(std::numeric_limits<qsizetype>::max());
    }
    AddFigures out;
    out.searchOpen = searchOpen;
    std::vector<double> ms, written;
    double storage = 0;
    for (const auto &[question, answer] : questions) {
        // The /proc/self/io counters are read around each add. They belong to the whole process,
        // so anything else it writes meanwhile counts too.
        const qint64 wchar = procValue("/proc/self/io", "wchar");
        const qint64 bytes = procValue("/proc/self/io", "write_bytes");
        QElapsedTimer timer;
        timer.start();
        const auto added = db::addQuestion(question, answer);
        ms.push_back(msSince(timer));
        written.push_back(double(procValue("/proc/self/io", "wchar") - wchar));
        storage += double(procValue("/proc/self/io", "write_bytes") - bytes);
        if (!added.ok())
            throw std::runtime_error("add failed: " + added.error.toStdString());
        // An ID of 0 is taken as an add that was refused.
        if (added.value->id == 0)
            ++out.refused;
    }
    out.ms = stats(ms);
    double sum = 0;
    for (double w : written)
        sum += w;
    out.writtenMean = sum / Adds;
    out.writtenMedian = stats(written).median;
    out.storageMean = storage / Adds;
    // The reader is closed before its directory is removed.
    search.reset();
    QDir(dir).removeRecursively();
    // Later steps are pointed back to the empty player directory.
    base::setPlayerDataDir(runDir + QStringLiteral("/empty"));
    return out;
}

// ---- 4. file sizes ----

struct SizeFigures
{
    qint64 bank = 0;
    qint64 plain = 0;
    std::map<std::string, qint64> parts; // bytes of the bank by what they hold
};

SizeFigures measureSizes(const BankFiles &f)
{
    SizeFigures out{fileSize(f.bank), fileSize(f.plain), {}};
    sqlite3 *db = openShipped(f.bank);
    sqlite3_stmt *st = nullptr;
    // dbstat exists only when SQLite is built with it. If the statement cannot be prepared, parts
    // stays empty and the report shows "–".
    if (sqlite3_prepare_v2(db, "SELECT name, sum(pgsize) FROM dbstat GROUP BY name", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString name = columnText(st, 0);
            // Names starting with 题目索引 are counted as the search index; the table and the key
            // index are named exactly; everything else goes under rest.
            const std::string part = name == QStringLiteral("答题库")         ? "table 答题库"
                : name == QStringLiteral("答题库_题目键")                      ? "key index"
                : name.startsWith(QStringLiteral("题目索引"))                  ? "search index"
                                                                               : "rest";
            out.parts[part] += sqlite3_column_int64(st, 1);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// ---- 5. memory, in a process of its own ----

// Handles events for ms milliseconds.
void handleEvents(int ms)
{
    QElapsedTimer timer;
    timer.start();
    // Each processEvents call handles events for at most 10 ms, until ms milliseconds have passed.
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The real question page lists the whole bank (the emptied search box) and
// its list is scrolled down until ScrolledRows rows are loaded; then it is
// left alone, as by a player who reads, until the list stops growing (at
// most LeftAloneMs). Prints the process's peak resident memory (VmHWM) when
// ScrolledRows rows were loaded and at the end.
constexpr int LeftAloneMs = 60000;

int measureMemory(const QString &bank, const QString &playerDir)
{
    db::setDatabaseFile(bank);
    base::setPlayerDataDir(playerDir);
    QuestionPage page;
    page.setUpColumns();
    page.show();
    handleEvents(200);
    // The peak taken with the page shown and no search run yet.
    const qint64 shown = procValue("/proc/self/status", "VmHWM");
    auto *box = page.findChild<QLineEdit *>(QStringLiteral("Text11"));
    auto *list = page.findChild<QTreeView *>(QStringLiteral("ListView1"));
    if (!box || !list)
        throw std::runtime_error("the question page has no Text11 or ListView1");
    // Assumes the list's model is a QuestionListModel.
    auto *model = static_cast<QuestionListModel *>(list->model());

    QElapsedTimer sinceSearch;
    int reachedRows = 0;
    qint64 reachedHwm = 0;
    qint64 reachedMs = 0;
    // Records the row count, peak and time the first time the model reaches ScrolledRows rows.
    // Later insertions leave them as they are.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, [&] {
        if (reachedRows == 0 && model->rowCount() >= ScrolledRows) {
            reachedRows = model->rowCount();
            reachedHwm = procValue("/proc/self/status", "VmHWM");
            reachedMs = sinceSearch.elapsed();
        }
    });

    // Typed and erased, as with 清空: the empty box lists the whole bank.
    box->setText(QStringLiteral("科"));
    // Started between typing and erasing, so the time counts from the erase that starts the
    // listing.
    sinceSearch.start();
    box->setText(QString());
    // Waits up to 60 s for the first page.
    while (model->rowCount() == 0 && sinceSearch.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (model->rowCount() == 0)
        throw std::runtime_error("the first page did not come");
    handleEvents(1000);
    const int unscrolledRows = model->rowCount(); // not scrolled at all yet

    QElapsedTimer timer;
    timer.start();
    // Pushes the scroll bar to its end every 50 ms for up to 120 s, until the row-count handler
    // has fired.
    while (reachedRows == 0 && timer.elapsed() < 120000) {
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        handleEvents(50);
    }
    if (reachedRows == 0)
        throw std::runtime_error("scrolling did not load enough rows");
    list->scrollTo(model->index(ScrolledRows - 1, 1));
    page.repaint();

    timer.restart();
    int rows = model->rowCount();
    qint64 unchangedSince = 0;
    // Stops after LeftAloneMs, or after 3 s with no new rows, or once the model can read no more
    // and no search is running.
    while (timer.elapsed() < LeftAloneMs && timer.elapsed() - unchangedSince < 3000
           && (model->canReadMore() || page.isSearching())) {
        handleEvents(100);
        if (model->rowCount() != rows) {
            rows = model->rowCount();
            unchangedSince = timer.elapsed();
        }
    }
    const bool growing = timer.elapsed() - unchangedSince < 3000 && model->canReadMore();
    // One line of key=value fields that the parent process parses.
    std::printf("memory shown_kib=%lld unscrolled_rows=%d reached_rows=%d reached_hwm_kib=%lld reached_ms=%lld "
                "rows=%d hwm_kib=%lld rss_kib=%lld alone_ms=%lld growing=%d\n",
                shown, unscrolledRows, reachedRows, reachedHwm, reachedMs, model->rowCount(),
                procValue("/proc/self/status", "VmHWM"), procValue("/proc/self/status", "VmRSS"), timer.elapsed(),
                int(growing));
    return 0;
}

struct MemoryFigures
{
    bool ok = false;
    qint64 shownKib = 0;       // peak with the page shown, before any search
    qint64 unscrolledRows = 0; // loaded 1 s after the first page, before any scrolling
    qint64 reachedRows = 0;    // when ScrolledRows rows were loaded
    qint64 reachedHwmKib = 0;
    qint64 reachedMs = 0;      // after the search began
    qint64 rows = 0;           // loaded once left alone
    qint64 hwmKib = 0;         // peak of the whole run
    qint64 rssKib = 0;
    qint64 aloneMs = 0;
    bool growing = false;      // still loading pages when the wait ended
};

MemoryFigures memoryInOwnProcess(const QString &bank, const QString &playerDir)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The same executable run with --memory, so the child's memory holds only this measurement.
    // Its stderr goes straight through to this process's stderr.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), bank, playerDir});
    // Waits at most 15 minutes.
    child.waitForFinished(900000);
    MemoryFigures out;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("memory "))
            continue;
        std::map<QByteArray, qint64> v;
        // mid(7) skips "memory ". Each field splits at its '=', and a key that is not printed
        // reads as 0.
        for (const QByteArray &field : line.mid(7).split(' ')) {
            const qsizetype eq = field.indexOf('=');
            v[field.left(eq)] = field.mid(eq + 1).toLongLong();
        }
        // ok needs a normal exit with code 0 and a memory line. Without that line, out keeps its
        // defaults and ok stays false.
        out = {child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
               v["shown_kib"],
               v["unscrolled_rows"],
               v["reached_rows"],
               v["reached_hwm_kib"],
               v["reached_ms"],
               v["rows"],
               v["hwm_kib"],
               v["rss_kib"],
               v["alone_ms"],
               v["growing"] != 0};
    }
    return out;
}

// ---- report ----

struct BankResult
{
    BankFiles files;
    std::vector<SearchFigures> searches;
    std::vector<AddFigures> adds;
    SizeFigures sizes;
    MemoryFigures memory;
};

const char *verdict(bool met)
{
    // The bold marks a missed target in the Markdown table.
    return met ? "met" : "**missed**";
}

void printSearchTable(const BankResult &r)
{
    const bool large = r.files.rows >= 500000;
    std::printf("\n%s questions — milliseconds; first page = start(text) + next(%lld) + filling the list's model\n\n",
                number(r.files.rows).c_str(), static_cast<long long>(QuestionSearch::FirstPageRows));
    std::printf("| text | matches | first page, median | p95 | bare index statement, median | count, median | "
                "plain LIKE (all rows), median | first page ÷ plain LIKE | target | |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---|---|\n");
    for (size_t i = 0; i < searchCases().size(); ++i) {
        const SearchFigures &s = r.searches[i];
        const double ratio = s.firstPage.median / s.plainLike.median;
        // Large banks must keep their 95th percentile within 16 ms. Smaller ones need a median
        // within 5 ms and at most a quarter of the plain statement: a 2 ms first page against a 10
        // ms plain read gives 0.2, which is met.
        const bool met = large ? s.firstPage.p95 <= 16 : (s.firstPage.median <= 5 && ratio <= 0.25);
        std::printf("| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", searchCases()[i].label.c_str(),
                    number(s.matches).c_str(), fixed(s.firstPage.median, 2).c_str(), fixed(s.firstPage.p95, 2).c_str(),
                    fixed(s.bareFirstPage.median, 2).c_str(), fixed(s.count.median, 1).c_str(),
                    fixed(s.plainLike.median, 1).c_str(), fixed(ratio, 3).c_str(),
                    large ? "p95 ≤ 16" : "median ≤ 5, ≤ 0.25×", verdict(met));
    }
}

void printSummary(const std::vector<BankResult> &results)
{
    for (const BankResult &r : results)
        printSearchTable(r);

    std::printf("\nAdding %d questions with db::addQuestion to a player's database (WAL) of as many questions as "
                "the bank; written = bytes handed to write() (/proc/self/io wchar: WAL frames, checkpoints, "
                "journal), to storage = /proc/self/io write_bytes\n\n",
                Adds);
    std::printf("| player's database | other connections on the file | median ms | worst ms | written per add, mean "
                "(median) | to storage per add, mean | target | |\n");
    std::printf("|---|---|---:|---:|---:|---:|---|---|\n");
    for (const BankResult &r : results) {
        for (const AddFigures &a : r.adds) {
            // Three targets per row: median within 2 ms, worst within 100 ms, and at most 64 KiB
            // written per add on average.
            const std::string met = std::string("median ") + verdict(a.ms.median <= 2) + ", worst "
                + verdict(a.ms.worst <= 100) + ", written " + verdict(a.writtenMean <= 64 * 1024);
            std::printf("| %s | %s | %s | %s | %s KiB (%s KiB) | %s KiB | median ≤ 2, worst ≤ 100, ≤ 64 KiB | %s |\n",
                        number(r.files.rows).c_str(), a.searchOpen ? "the search's reader" : "none",
                        fixed(a.ms.median, 2).c_str(), fixed(a.ms.worst, 1).c_str(),
                        fixed(a.writtenMean / 1024, 1).c_str(), fixed(a.writtenMedian / 1024, 1).c_str(),
                        fixed(a.storageMean / 1024, 1).c_str(), met.c_str());
            if (a.refused)
                std::printf("(%d of the adds were taken for duplicates)\n", a.refused);
        }
    }

    std::printf("\nFile size\n\n");
    std::printf("| bank | bank file | table 答题库 | key index | search index | plain table file | bank ÷ plain | "
                "target | |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---|---|\n");
    for (const BankResult &r : results) {
        const SizeFigures &s = r.sizes;
        const auto part = [&s](const char *name) {
            const auto found = s.parts.find(name);
            return found == s.parts.end() ? std::string("–") : mib(found->second);
        };
        // The bank file may be at most twice the size of the plain table's file.
        const double ratio = double(s.bank) / double(s.plain);
        std::printf("| %s | %s | %s | %s | %s | %s | %s | ≤ 2 | %s |\n", number(r.files.rows).c_str(),
                    mib(s.bank).c_str(), part("table 答题库").c_str(), part("key index").c_str(),
                    part("search index").c_str(), mib(s.plain).c_str(), fixed(ratio, 2).c_str(),
                    verdict(ratio <= 2));
    }

    std::printf("\nMemory of a process of its own (MB = 10^6 bytes): the question page lists the whole bank, its "
                "list is scrolled until %s rows are loaded, then left alone until it stops growing (at most %d s)\n\n",
                number(ScrolledRows).c_str(), LeftAloneMs / 1000);
    std::printf("| bank | page shown, before any search: peak | rows loaded 1 s after the first page, not scrolled | "
                "%s rows loaded: after | peak | left alone: rows loaded | peak | resident at the end | target | |\n",
                number(ScrolledRows).c_str());
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---|---|\n");
    for (const BankResult &r : results) {
        const MemoryFigures &m = r.memory;
        const bool large = r.files.rows >= 500000;
        // KiB to decimal megabytes: 78,125 KiB is 80,000,000 bytes, which prints as 80.0 MB.
        const auto mb = [](qint64 kib) { return fixed(double(kib) * 1024 / 1e6, 1) + " MB"; };
        const std::string left = number(m.rows)
            + (m.growing ? " (still loading after " + std::to_string(m.aloneMs / 1000) + " s)" : std::string());
        std::printf("| %s | %s | %s | %s s | %s | %s | %s | %s | %s | %s |\n", number(r.files.rows).c_str(),
                    mb(m.shownKib).c_str(), number(m.unscrolledRows).c_str(), fixed(m.reachedMs / 1000.0, 1).c_str(),
                    mb(m.reachedHwmKib).c_str(), left.c_str(), mb(m.hwmKib).c_str(), mb(m.rssKib).c_str(),
                    large ? "≤ 80 MB" : "–",
                    !m.ok ? "**failed**" : large ? verdict(m.hwmKib * 1024 <= 80'000'000) : "");
    }
}

std::vector<int> parseSizes(const QString &text)
{
    std::vector<int> sizes;
    // Empty parts are skipped; a part that is not a number gives 0.
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts))
        sizes.push_back(part.toInt());
    return sizes;
}

} // namespace

int main(int argc, char **argv)
{
    // Runs without a display unless a platform is already chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        // The child's mode, started by memoryInOwnProcess with exactly these three arguments.
        if (args.size() == 4 && args[1] == QStringLiteral("--memory"))
            return measureMemory(args[2], args[3]);

        std::vector<int> sizes = {100000, 1000000};
        bool fresh = false;
        for (qsizetype i = 1; i < args.size(); ++i) {
            if (args[i] == QStringLiteral("--sizes") && i + 1 < args.size())
                sizes = parseSizes(args[++i]);
            else if (args[i] == QStringLiteral("--fresh"))
                fresh = true;
            else {
                // Any argument that is not recognised prints the usage and exits with status 2.
                std::fprintf(stderr,
                             "usage: bench_questionsearch [--sizes 100000,1000000] [--fresh]\n"
                             "       bench_questionsearch --memory BANK.db EMPTY_PLAYER_DIR\n");
                return 2;
            }
        }

        const QString dataDir = QStringLiteral(TOOLBOX_BENCH_DATA_DIR);
        QDir().mkpath(dataDir);
        // Banks of an older make are removed; so is what a stopped run left.
        const QString stamp = bankStamp();
        // Everything in the data directory whose name does not end in the current stamp and ".db"
        // is removed. That covers older banks, leftover .part files and the run directory.
        for (const QFileInfo &entry : QDir(dataDir).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            if (!entry.fileName().endsWith(stamp + QStringLiteral(".db")))
                entry.isDir() ? void(QDir(entry.filePath()).removeRecursively()) : void(QFile::remove(entry.filePath()));
        const QString runDir = dataDir + QStringLiteral("/run");
        QDir().mkpath(runDir + QStringLiteral("/empty"));
        base::setPlayerDataDir(runDir + QStringLiteral("/empty"));

        std::vector<BankResult> results;
        // All banks are made before anything is measured.
        for (const int rows : sizes)
            results.push_back({ensureBank(dataDir, rows, fresh), {}, {}, {}, {}});

        // Memory is measured first, each bank in its own child process.
        for (BankResult &r : results) {
            progress("\nMemory, %s questions (own process)", number(r.files.rows).c_str());
            r.memory = memoryInOwnProcess(r.files.bank, runDir + QStringLiteral("/empty"));
        }

        int failures = 0;
        for (BankResult &r : results) {
            db::setDatabaseFile(r.files.bank);
            base::setPlayerDataDir(runDir + QStringLiteral("/empty"));
            std::vector<QString> texts = agreementTexts(r.files.bank, r.files.rows);
            for (const SearchCase &c : searchCases())
                texts.push_back(c.text);
            if (r.files.rows >= 500000) {
                // Every third text at this size: each one reads the bank twice.
                std::vector<QString> some;
                for (size_t i = 0; i < texts.size(); ++i)
                    if (i % 3 == 0 || i + searchCases().size() >= texts.size())
                        some.push_back(texts[i]);
                texts = std::move(some);
            }
            progress("\nAgreement with the plain LIKE statement, %s questions", number(r.files.rows).c_str());
            failures += checkAgreement(texts);
        }
        // Any disagreement ends the run with status 1 before any timing is done.
        if (failures) {
            std::fprintf(stderr, "\nThe search index disagrees with the plain LIKE statement for %d texts.\n",
                         failures);
            return 1;
        }

        for (BankResult &r : results) {
            progress("\nSearches, %s questions", number(r.files.rows).c_str());
            db::setDatabaseFile(r.files.bank);
            r.searches = measureSearches(r.files);
            progress("Adds, %s questions", number(r.files.rows).c_str());
            // Adds are measured twice: with no other connection, and with the search's reader
            // holding the files open.
            r.adds = {measureAdds(r.files, runDir, false), measureAdds(r.files, runDir, true)};
            r.sizes = measureSizes(r.files);
        }
        // The run directory is removed. The banks themselves stay in the data directory.
        QDir(runDir).removeRecursively();
        printSummary(results);
        std::printf("\nBanks kept for the next run in %s (delete the folder to make them anew).\n",
                    qPrintable(dataDir));
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_questionsearch: %s\n", e.what());
        return 1;
    }
}
