#include "db/QuestionReader.h"

#include "db/Connection.h"
#include "db/QuestionSearchSql.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <limits>

namespace db {
namespace {

// Pages of the bank stay in memory between keystrokes: a few thousand
// questions' worth.
constexpr char CacheSql[] = "PRAGMA cache_size = -8192";
// A read that meets another program's lock on the player's file gives up
// soon: the search runs again on the next keystroke.
constexpr int ReadBusyTimeoutMs = 200;

// Below every question number: numbers may be 0 or negative.
constexpr qint64 FirstId = std::numeric_limits<qint64>::min();

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size
        && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

QString errorOf(sqlite3 *db)
{
    return describe(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

// LIKE pattern that matches text literally anywhere in the column.
QString containsPattern(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

void bindText(sqlite3_stmt *statement, int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// No category binds NULL: the statement keeps every category.
void bindCategory(sqlite3_stmt *statement, int index, const QString &category)
{
    if (category.isEmpty())
        sqlite3_bind_null(statement, index);
    else
        bindText(statement, index, category);
}

} // namespace

struct QuestionReader::OpenFile
{
    bool player = false;
    sqlite3 *db = nullptr;
    struct stat identity = {};
    bool hasIndex = true;
    QString uri;
    int flags = 0;
    // The questions in memory for the near matches, and the data_version
    // of this connection they were read at (another connection's commit
    // changes it).
    std::shared_ptr<const LooseBank> loose;
    qint64 looseVersion = -1;

    enum class State { Open, Absent, Failed };
    // Opens the file, or opens it anew when it is another file than the one
    // open; error says why it cannot be read.
    State ensureOpen(std::mutex &handles, QString *error);
    void close(std::mutex &handles);
};

void QuestionReader::OpenFile::close(std::mutex &handles)
{
    const std::lock_guard lock(handles);
    sqlite3_close(db);
    db = nullptr;
}

QuestionReader::OpenFile::State QuestionReader::OpenFile::ensureOpen(std::mutex &handles, QString *error)
{
    const QString path = player ? playerDatabaseFile() : databaseFile();
    struct stat now = {};
    if (::stat(QFile::encodeName(path).constData(), &now) != 0 || (player && now.st_size == 0)) {
        close(handles);
        if (player)
            return State::Absent; // nothing added yet
        *error = QStringLiteral("找不到数据库文件");
        return State::Failed;
    }
    if (db && sameFile(now, identity))
        return State::Open;
    close(handles);
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        *error = QStringLiteral("无法读取数据库文件（没有读取权限）");
        return State::Failed;
    }
    // The shipped file is read as it stands (no lock, no journal); the
    // player's is in WAL mode, where reading never waits for a writer.
    const QString uri = QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded)
        + (player ? QStringLiteral("?mode=rw") : QStringLiteral("?mode=ro&immutable=1"));
    const int flags = (player ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_URI;
    sqlite3 *opened = nullptr;
    if (sqlite3_open_v2(uri.toUtf8().constData(), &opened, flags, nullptr) != SQLITE_OK) {
        *error = errorOf(opened);
        sqlite3_close(opened);
        return State::Failed;
    }
    sqlite3_busy_timeout(opened, ReadBusyTimeoutMs);
    sqlite3_exec(opened, CacheSql, nullptr, nullptr, nullptr);
    {
        const std::lock_guard lock(handles);
        db = opened;
    }
    identity = now;
    hasIndex = true;
    this->uri = uri;
    this->flags = flags;
    loose.reset();
    return State::Open;
}

QuestionReader::QuestionReader()
    : m_files{new OpenFile, new OpenFile}
{
    m_files[1]->player = true;
}

QuestionReader::~QuestionReader()
{
    for (OpenFile *file : m_files) {
        file->close(m_handles);
        delete file;
    }
}

void QuestionReader::interrupt()
{
    const std::lock_guard lock(m_handles);
    for (OpenFile *file : m_files) {
        if (file->db)
            sqlite3_interrupt(file->db);
    }
}

void QuestionReader::start(const QString &text, Reading reading, Matches matches, const QString &category)
{
    m_reading = reading;
    m_text = text;
    m_category = category;
    m_matches = matches;
    m_near.reset();
    m_nearRead = false;
    m_store = 0;
    m_lastId = FirstId;
    // SQLite's LIKE ends its pattern at a NUL character, which would turn a
    // pasted "\0x" into "match everything". No question holds a NUL.
    m_nothing = text.contains(QChar(0));
    m_pattern = containsPattern(text);
    m_tokens.clear();
    if (reading == Reading::Scan || text.isEmpty() || m_nothing)
        return;
    // The tokens as SQLite itself cuts and folds the text, like the triggers.
    sqlite3 *memory = nullptr;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(memory, questionsearch::TokensSql, -1, &statement, nullptr) == SQLITE_OK) {
        bindText(statement, 1, text);
        if (sqlite3_step(statement) == SQLITE_ROW)
            m_tokens = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    sqlite3_close(memory);
}

QString QuestionReader::readStore(OpenFile &file, qsizetype limit, QuestionRows &rows, bool *storeDone)
{
    const bool indexed = !m_tokens.isEmpty() && file.hasIndex;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(file.db, indexed ? questionsearch::IndexedSql : questionsearch::PlainSql, -1, &statement,
                           nullptr)
        != SQLITE_OK) {
        const QString error = errorOf(file.db);
        // A bank without the search index (made by another program) is read in full.
        if (indexed && QString::fromUtf8(sqlite3_errmsg(file.db)).contains(QStringLiteral("题目索引"))) {
            file.hasIndex = false;
            return readStore(file, limit, rows, storeDone);
        }
        return error;
    }
    bindText(statement, 1, m_pattern);
    sqlite3_bind_int64(statement, 2, m_lastId);
    sqlite3_bind_int64(statement, 3, limit);
    if (indexed)
        bindText(statement, 4, m_tokens);
    bindCategory(statement, 5, m_category);
    qsizetype read = 0;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto text = [statement](int column) {
            const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
            return utf8 ? QByteArrayView(utf8, sqlite3_column_bytes(statement, column)) : QByteArrayView();
        };
        m_lastId = sqlite3_column_int64(statement, 0);
        rows.append(m_lastId, text(1), text(2), text(3));
        ++read;
    }
    QString error;
    if (rc != SQLITE_DONE)
        error = errorOf(file.db);
    sqlite3_finalize(statement);
    *storeDone = error.isEmpty() && read < limit;
    return error;
}

QuestionReader::Page QuestionReader::next(qsizetype limit)
{
    Page page;
    if (m_nothing)
        m_store = qsizetype(m_files.size());
    while (page.rows.size() < limit && m_store < qsizetype(m_files.size())) {
        OpenFile &file = *m_files[m_store];
        const OpenFile::State state = file.ensureOpen(m_handles, &page.error);
        bool storeDone = state == OpenFile::State::Absent;
        if (state == OpenFile::State::Open) {
            page.error = readStore(file, limit - page.rows.size(), page.rows, &storeDone);
            const int code = sqlite3_errcode(file.db) & 0xff;
            page.busy = !page.error.isEmpty() && (code == SQLITE_BUSY || code == SQLITE_LOCKED);
            // After a failure the next search starts on a fresh connection.
            if (!page.error.isEmpty() && code != SQLITE_INTERRUPT)
                file.close(m_handles);
        }
        if (!page.error.isEmpty()) {
            m_store = qsizetype(m_files.size()); // the search ends here
            break;
        }
        if (storeDone) {
            ++m_store;
            m_lastId = FirstId;
        }
    }
    if (page.error.isEmpty() && m_store >= qsizetype(m_files.size()) && m_matches == Matches::ExactThenNear
        && !m_nearRead) {
        if (const QuestionRows *near = nearRows(&page.error))
            page.rows.append(*near);
        m_nearRead = true;
    }
    page.atEnd = m_store >= qsizetype(m_files.size()) && (m_matches == Matches::Exact || m_nearRead);
    return page;
}

QString QuestionReader::loadLooseBanks()
{
    for (OpenFile *file : m_files) {
        QString error;
        const OpenFile::State state = file->ensureOpen(m_handles, &error);
        if (state == OpenFile::State::Failed)
            return error;
        if (state == OpenFile::State::Absent)
            continue;
        qint64 version = -1;
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(file->db, "PRAGMA data_version", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            version = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        if (file->loose && version == file->looseVersion)
            continue;
        // Read through a connection of its own: a newer keystroke interrupts
        // the search's statements, never this once-only read.
        file->loose = LooseBank::load(file->uri, file->flags, &error);
        file->looseVersion = version;
        if (!file->loose)
            return error;
    }
    return {};
}

void QuestionReader::prepareNearMatches()
{
    loadLooseBanks();
}

const QuestionRows *QuestionReader::nearRows(QString *error)
{
    if (m_near)
        return &*m_near;
    if (m_text.isEmpty() || m_nothing)
        return &m_near.emplace();
    if (const QString e = loadLooseBanks(); !e.isEmpty()) {
        *error = e;
        return nullptr;
    }
    const LooseQuery query = looseQuery(m_text);
    QList<NearMatch> matches;
    for (const OpenFile *file : m_files) {
        if (file->loose)
            matches += file->loose->find(query, NearLimit, m_category);
    }
    // Question numbers follow stored order across both files: the shipped
    // ones first.
    std::stable_sort(matches.begin(), matches.end(), [](const NearMatch &a, const NearMatch &b) {
        return a.score != b.score ? a.score > b.score : a.id < b.id;
    });
    QuestionRows &rows = m_near.emplace();
    for (const NearMatch &m : matches.mid(0, NearLimit))
        rows.append(m.id, m.question.toUtf8(), m.answer.toUtf8(), m.category.toUtf8(), m.score);
    return &rows;
}

std::optional<qint64> QuestionReader::count(QString *error)
{
    if (m_nothing)
        return 0;
    qint64 total = 0;
    for (OpenFile *file : m_files) {
        const OpenFile::State state = file->ensureOpen(m_handles, error);
        if (state == OpenFile::State::Failed)
            return std::nullopt;
        if (state == OpenFile::State::Absent)
            continue;
        bool indexed = !m_tokens.isEmpty() && file->hasIndex;
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(file->db, indexed ? questionsearch::IndexedCountSql : questionsearch::PlainCountSql, -1,
                               &statement, nullptr)
                != SQLITE_OK
            && indexed && QString::fromUtf8(sqlite3_errmsg(file->db)).contains(QStringLiteral("题目索引"))) {
            file->hasIndex = indexed = false;
            sqlite3_prepare_v2(file->db, questionsearch::PlainCountSql, -1, &statement, nullptr);
        }
        if (!statement) {
            *error = errorOf(file->db);
            return std::nullopt;
        }
        bindText(statement, 1, m_pattern);
        if (indexed)
            bindText(statement, 2, m_tokens);
        bindCategory(statement, 3, m_category);
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW)
            total += sqlite3_column_int64(statement, 0);
        else
            *error = errorOf(file->db);
        sqlite3_finalize(statement);
        if (rc != SQLITE_ROW)
            return std::nullopt;
    }
    if (m_matches == Matches::ExactThenNear) {
        const QuestionRows *near = nearRows(error);
        if (!near)
            return std::nullopt;
        total += near->size();
    }
    return total;
}

} // namespace db
