// The question page at 100,000 questions: each keystroke runs a search
// (statement, reading the rows, filling the list's model) and must stay
// well inside one frame. Every figure is compared with the same query run
// bare through SQLite's C interface on the same file.

#include "base/Paths.h"
#include "db/Connection.h"
#include "db/QuestionSearchSql.h"
#include "db/Statements.h"
#include "knowledge/QuestionPage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int BankSize = 100000;
constexpr int Repetitions = 21;

// ---- the bank ----

// Question texts that read like the shipped ones: an order-2 character chain
// learnt from the shipped questions, cut to 12..40 characters.
class QuestionGenerator
{
public:
    explicit QuestionGenerator(const std::vector<std::u32string> &corpus)
        : m_corpus(corpus)
    {
        for (const std::u32string &q : corpus) {
            const std::u32string s = q + End;
            for (size_t i = 2; i < s.size(); ++i)
                m_next[key(s[i - 2], s[i - 1])].push_back(s[i]);
        }
    }

    std::u32string question(std::mt19937 &rng)
    {
        const size_t length = std::uniform_int_distribution<size_t>(12, 40)(rng);
        std::u32string out;
        while (out.size() < length) {
            // Start from the opening of a shipped question.
            const std::u32string &seed = m_corpus[pick(rng, m_corpus.size())];
            if (!out.empty())
                out += U'，';
            out += seed.substr(0, 2);
            for (;;) {
                const auto &choices = m_next[key(out[out.size() - 2], out[out.size() - 1])];
                const char32_t c = choices[pick(rng, choices.size())];
                if (c == End || out.size() >= length)
                    break;
                out += c;
            }
        }
        out.resize(length - 1);
        out += U'？';
        return out;
    }

private:
    static constexpr char32_t End = 0;
    static uint64_t key(char32_t a, char32_t b) { return (uint64_t(a) << 32) | b; }
    static size_t pick(std::mt19937 &rng, size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); }

    const std::vector<std::u32string> &m_corpus;
    std::map<uint64_t, std::vector<char32_t>> m_next;
};

void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

std::vector<std::pair<std::u32string, std::string>> shippedQuestions()
{
    sqlite3 *db = nullptr;
    check(sqlite3_open_v2(TOOLBOX_GAME_DB, &db, SQLITE_OPEN_READONLY, nullptr), db, "open game database");
    sqlite3_stmt *st = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT 题目, 答案 FROM 答题库", -1, &st, nullptr), db, "read questions");
    std::vector<std::pair<std::u32string, std::string>> out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString q = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        out.emplace_back(q.toStdU32String(), reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// A game database holding BankSize questions, made like the shipped one.
void buildBank(const QString &path)
{
    QByteArray schema;
    for (const char *file : {TOOLBOX_QUESTION_TABLES_FILE, TOOLBOX_SCHEMA_FILE}) {
        QFile schemaFile(QString::fromUtf8(file));
        if (!schemaFile.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read the schema");
        schema += schemaFile.readAll();
    }

    const auto shipped = shippedQuestions();
    std::vector<std::u32string> corpus;
    for (const auto &q : shipped)
        if (q.first.size() >= 4)
            corpus.push_back(q.first.substr(0, q.first.size() - 1)); // without the question mark
    QuestionGenerator generator(corpus);
    std::mt19937 rng(20130301);

    sqlite3 *db = nullptr;
    check(sqlite3_open(path.toUtf8().constData(), &db), db, "create bank");
    check(sqlite3_exec(db, schema.constData(), nullptr, nullptr, nullptr), db, "schema");
    // Room for the character index while the bank is written at once.
    check(sqlite3_exec(db, "PRAGMA cache_size = -262144; PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF",
                       nullptr, nullptr, nullptr),
          db, "cache");
    check(sqlite3_exec(db, "INSERT INTO 后台系统 VALUES (1, 70, 69, 100); BEGIN", nullptr, nullptr, nullptr), db,
          "settings");
    sqlite3_stmt *st = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO 答题库 (题目, 答案) VALUES (?, ?)", -1, &st, nullptr), db, "insert");
    for (int i = 0; i < BankSize; ++i) {
        const std::string question = QString::fromStdU32String(generator.question(rng)).toStdString();
        const std::string &answer = shipped[std::uniform_int_distribution<size_t>(0, shipped.size() - 1)(rng)].second;
        sqlite3_bind_text(st, 1, question.c_str(), int(question.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, answer.c_str(), int(answer.size()), SQLITE_TRANSIENT);
        check(sqlite3_step(st), db, "insert row");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}

// ---- the index gives the rows of the plain statement ----

// Search texts of every kind: frequent and random single characters,
// pieces of questions of 2 to 6 characters, and texts no question holds.
std::vector<QString> proofTexts(const QString &path)
{
    sqlite3 *db = nullptr;
    check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), db, "open bank");
    std::vector<QString> characters;
    std::vector<QString> questions;
    sqlite3_stmt *st = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT 字 FROM 题目字频 ORDER BY 数 DESC", -1, &st, nullptr), db, "characters");
    while (sqlite3_step(st) == SQLITE_ROW)
        characters.push_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    check(sqlite3_prepare_v2(db, "SELECT 题目 FROM 答题库", -1, &st, nullptr), db, "questions");
    while (sqlite3_step(st) == SQLITE_ROW)
        questions.push_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    sqlite3_close(db);

    std::mt19937 rng(1905);
    auto pick = [&rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    std::vector<QString> texts;
    for (size_t i = 0; i < 40 && i < characters.size(); ++i)
        texts.push_back(characters[i]); // the most frequent, read in stored order
    for (int i = 0; i < 60; ++i)
        texts.push_back(characters[pick(characters.size())]);
    for (int length = 2; length <= 6; ++length) {
        for (int i = 0; i < 30; ++i) {
            const QString &q = questions[pick(questions.size())];
            texts.push_back(q.mid(qsizetype(pick(size_t(q.size() - length))), length));
        }
    }
    for (const char *absent : {"没有这种题", "ABC", "6%+300", "Tom's"})
        texts.push_back(QString::fromUtf8(absent));
    return texts;
}

// Stops the benchmark when the indexed search and the plain statement
// disagree on any text.
void proveSameRows(const QString &path)
{
    const std::vector<QString> texts = proofTexts(path);
    size_t rows = 0;
    for (const QString &text : texts) {
        const auto listed = db::listQuestions(text); // what the page shows
        const auto plain = db::scanQuestions(text);
        if (!listed.ok() || !plain.ok())
            throw std::runtime_error("search failed: " + listed.error.toStdString() + plain.error.toStdString());
        bool same = listed.value->size() == plain.value->size();
        for (qsizetype i = 0; same && i < plain.value->size(); ++i) {
            const db::Question a = listed.value->at(i);
            const db::Question &b = plain.value->at(i);
            same = a.id == b.id && a.question == b.question && a.answer == b.answer;
        }
        if (!same)
            throw std::runtime_error("the index gives other rows than the plain statement for " + text.toStdString());
        rows += size_t(plain.value->size());
    }
    std::printf("Same rows, same order as the plain LIKE statement for %zu search texts (%zu rows).\n", texts.size(),
                rows);
}

// ---- what is measured ----

struct Setup
{
    QTemporaryDir dir;
    QString path;
    QuestionPage *page = nullptr;
    QLineEdit *text11 = nullptr;
};
Setup *setup = nullptr;

// A text that matches no question: the list is empty before each timed search.
const QString NoMatch = QStringLiteral("\u0001");

void pageSearch(benchmark::State &state, const QString &text)
{
    for (auto _ : state) {
        state.PauseTiming();
        setup->text11->setText(NoMatch);
        state.ResumeTiming();
        setup->text11->setText(text); // the page's own change handling: statement, rows, model
    }
}

// The same, with the list laid out and painted as the player sees it.
void pagePaintedSearch(benchmark::State &state, const QString &text)
{
    for (auto _ : state) {
        state.PauseTiming();
        setup->text11->setText(NoMatch);
        setup->page->repaint();
        state.ResumeTiming();
        setup->text11->setText(text);
        setup->page->repaint();
    }
}

void pageCount(benchmark::State &state)
{
    for (auto _ : state)
        setup->page->showCount();
}

// ---- the same statements, bare ----

class BareConnection
{
public:
    BareConnection()
    {
        check(sqlite3_open_v2(setup->path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr), m_db, "open");
    }
    ~BareConnection() { sqlite3_close(m_db); }

    // Runs sql with text parameters and reads every column of every row.
    size_t read(const char *sql, const std::vector<std::string> &values)
    {
        sqlite3_stmt *st = prepare(sql, values);
        size_t bytes = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            bytes += size_t(sqlite3_column_int64(st, 0));
            for (int c = 1; c < sqlite3_column_count(st); ++c) {
                sqlite3_column_text(st, c);
                bytes += size_t(sqlite3_column_bytes(st, c));
            }
        }
        sqlite3_finalize(st);
        return bytes;
    }

    // The index character for text, or "" to read every question.
    std::string indexCharacter(const std::string &text)
    {
        sqlite3_stmt *st = prepare(db::questionsearch::RarestCharacterSql, {text});
        std::string character;
        if (sqlite3_step(st) == SQLITE_ROW
            && db::questionsearch::indexWorthReading(sqlite3_column_int64(st, 1), sqlite3_column_int64(st, 2)))
            character = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return character;
    }

private:
    sqlite3_stmt *prepare(const char *sql, const std::vector<std::string> &values)
    {
        sqlite3_stmt *st = nullptr;
        check(sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr), m_db, "prepare");
        for (size_t i = 0; i < values.size(); ++i)
            sqlite3_bind_text(st, int(i + 1), values[i].c_str(), int(values[i].size()), SQLITE_STATIC);
        return st;
    }

    sqlite3 *m_db = nullptr;
};

std::string likePattern(const std::string &text)
{
    std::string pattern;
    pattern.reserve(text.size() + 2);
    pattern += '%';
    pattern += text;
    pattern += '%';
    return pattern;
}

// What the toolbox runs for a search, without Qt: choose, then read.
void bareSearch(benchmark::State &state, const std::string &text)
{
    const std::string pattern = likePattern(text);
    for (auto _ : state) {
        BareConnection conn;
        const std::string character = text.empty() ? std::string() : conn.indexCharacter(text);
        if (character.empty())
            benchmark::DoNotOptimize(conn.read(db::questionsearch::PlainSql, {pattern}));
        else
            benchmark::DoNotOptimize(conn.read(db::questionsearch::IndexedSql, {character, pattern}));
    }
}

// The plain LIKE statement over the whole bank, for reference.
void barePlainSearch(benchmark::State &state, const std::string &text)
{
    const std::string pattern = likePattern(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(BareConnection().read(db::questionsearch::PlainSql, {pattern}));
}

void bareCount(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(BareConnection().read("SELECT count(*) AS ID FROM 答题库", {}));
}

// Single timed runs, repeated; the report gives their median in ms.
template <class... Args>
void add(const std::string &name, Args &&...args)
{
    benchmark::RegisterBenchmark(name.c_str(), std::forward<Args>(args)...)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(Repetitions)
        ->ReportAggregatesOnly(true)
        ->UseRealTime();
}

// ---- report ----

struct Case
{
    std::string label;
    double targetMs; // 0: no target, shown for information
};

// Display width of a label: CJK characters take two columns.
std::string padded(const std::string &label, int width)
{
    int columns = 0;
    for (const char32_t c : QString::fromStdString(label).toStdU32String())
        columns += c >= 0x1100 ? 2 : 1;
    return label + std::string(size_t(std::max(0, width - columns)), ' ');
}

std::string figure(const std::map<std::string, double> &medians, const std::string &name)
{
    const auto found = medians.find(name);
    return found == medians.end() ? std::string("-") : QString::number(found->second, 'f', 2).toStdString();
}

// Console output as usual, then one table of medians with the bare ratio.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_median[run.run_name.function_name] = run.GetAdjustedRealTime();
    }

    void printSummary(const std::vector<Case> &cases) const
    {
        std::printf("\n%d questions, median of %d runs, milliseconds\n", BankSize, Repetitions);
        std::printf("%s %9s %9s %6s %11s %7s\n", padded("", 42).c_str(), "toolbox", "bare", "ratio", "plain LIKE",
                    "target");
        for (const Case &c : cases) {
            const std::string page = figure(m_median, "toolbox/" + c.label);
            const std::string bare = figure(m_median, "bare/" + c.label);
            const std::string ratio = bare == "-" || page == "-"
                ? std::string("-")
                : QString::number(std::stod(page) / std::stod(bare), 'f', 2).toStdString();
            std::printf("%s %9s %9s %6s %11s %7s\n", padded(c.label, 42).c_str(), page.c_str(), bare.c_str(),
                        ratio.c_str(), figure(m_median, "plain LIKE, bare/" + c.label).c_str(),
                        c.targetMs > 0 ? QString::number(c.targetMs).toStdString().c_str() : "-");
        }
        std::printf("toolbox: the page's search (statement, rows, model); bare: the same statements through SQLite's\n"
                    "C interface, reading every column; plain LIKE: the plain statement over the whole bank.\n");
    }

private:
    std::map<std::string, double> m_median;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    Setup s;
    setup = &s;
    s.path = s.dir.filePath(QStringLiteral("SJK.db"));
    // TOOLBOX_BENCH_KEEP=1 leaves the bank behind for a look with sqlite3.
    s.dir.setAutoRemove(qEnvironmentVariableIntValue("TOOLBOX_BENCH_KEEP") == 0);
    QElapsedTimer built;
    built.start();
    buildBank(s.path);
    std::printf("Built a bank of %d questions in %lld ms: %s\n", BankSize, built.elapsed(), qPrintable(s.path));
    db::setDatabaseFile(s.path);
    base::setPlayerDataDir(QFileInfo(s.path).absoluteDir().filePath(QStringLiteral("player")));
    proveSameRows(s.path);

    QuestionPage page;
    page.setUpColumns();
    page.show();
    s.page = &page;
    s.text11 = page.findChild<QLineEdit *>(QStringLiteral("Text11"));

    // A keystroke must stay within a frame; a text held by most questions
    // lists about as much as the empty search.
    const std::vector<std::pair<Case, QString>> searches = {
        {{"search, 1 character 科", 16}, QStringLiteral("科")},
        {{"search, 2 characters 科举", 16}, QStringLiteral("科举")},
        {{"search, 1 character 的", 100}, QStringLiteral("的")},
        {{"list all (empty search)", 100}, QString()},
    };
    std::vector<Case> cases;
    for (auto [c, text] : searches) {
        c.label += " (" + std::to_string(db::listQuestions(text).value->size()) + " rows)";
        cases.push_back(c);
        add("toolbox/" + c.label, pageSearch, text);
        add("bare/" + c.label, bareSearch, text.toStdString());
        add("plain LIKE, bare/" + c.label, barePlainSearch, text.toStdString());
    }
    const Case painted{"list all, laid out and painted", 0};
    cases.push_back(painted);
    add("toolbox/" + painted.label, pagePaintedSearch, QString());
    const Case count{"count", 16};
    cases.push_back(count);
    add("toolbox/" + count.label, pageCount);
    add("bare/" + count.label, bareCount);

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary(cases);
    benchmark::Shutdown();
    return 0;
}
