/*
 * Answers the toolbox's reads from the shipped game database and from the player's own, and writes
 * the player's questions. Most reads open a Conn, run one statement through runStatement, and
 * return a DbResult whose error is set on failure; an absent player database reads as empty.
 * Question searches go through QuestionReader and are read as one page. Adding and importing go
 * through PlayerWrite, which takes the write lock, fills missing keys and spellings, and rolls
 * back unless commit() succeeds. Duplicates are found by 题目键, looking first in the shipped bank
 * and then in the player's.
 */
#include "db/Statements.h"

#include "db/Connection.h"
#include "db/QuestionKey.h"
#include "db/QuestionReader.h"
#include "db/QuestionSpelling.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <limits>

#include <sqlite3.h>

namespace db {
namespace {

// A field read as text; an absent (NULL) value reads as "".
QString text(const QSqlQuery &q, int column)
{
    const QVariant v = q.value(column);
    return v.isNull() ? QString() : v.toString();
}

std::optional<double> number(const QSqlQuery &q, int column)
{
    const QVariant v = q.value(column);
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    // A value that does not convert to a number gives no value, the same as NULL.
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// Lists one text column of every row in stored order, read from store; a
// player's database that does not exist has no rows.
DbResult<QStringList> listColumn(const QString &sql, Store store = Store::Game)
{
    Conn conn(store);
    if (conn.isAbsent())
        return {QStringList(), {}};
    if (!conn.isOpen())
        return failed<QStringList>(conn.error());
    QSqlQuery q = conn.query();
    if (const QString e = runStatement(q, sql); !e.isEmpty())
        return failed<QStringList>(e);
    QStringList out;
    // next() is false both at the end and on an error; lastError after the loop tells which.
    while (q.next())
        out << text(q, 0);
    if (q.lastError().isValid())
        return failed<QStringList>(describe(q.lastError()));
    return {out, {}};
}

// The first row's text column for an exact key, or no value when no row.
DbResult<QString> lookupText(const QString &sql, const QString &key)
{
    Conn conn;
    if (!conn.isOpen())
        return failed<QString>(conn.error());
    QSqlQuery q = conn.query();
    if (const QString e = runStatement(q, sql, {key}); !e.isEmpty())
        return failed<QString>(e);
    if (!q.next()) {
        if (q.lastError().isValid())
            return failed<QString>(describe(q.lastError()));
        // No row and no error gives a result with no value and an empty error.
        return {};
    }
    return {text(q, 0), {}};
}

struct BookColumns

{
    const char *table;
    const char *textColumn;
};

BookColumns columnsOf(QuestBook book)
{
    // Guide, and any value not listed, falls through to 任务大全.
    switch (book) {
    case QuestBook::Story:
        return {"剧情", "剧情内容"};
    case QuestBook::Hidden:
        return {"隐藏任务", "活动内容"};
    case QuestBook::Guide:
        break;
    }
    return {"任务大全", "活动内容"};
}

} // namespace

DbResult<SettingsRow> readSettings()
{
    Conn conn;
    if (!conn.isOpen())
        return failed<SettingsRow>(conn.error());
    QSqlQuery q = conn.query();
    // Only the row with ID 1 is read; if it is missing, the result has no value and no error.
    if (const QString e = runStatement(q, QStringLiteral("SELECT DJ, JN, SHJN FROM 后台系统 WHERE ID = 1")); !e.isEmpty())
        return failed<SettingsRow>(e);
    if (!q.next()) {
        if (q.lastError().isValid())
            return failed<SettingsRow>(describe(q.lastError()));
        return {};
    }
    return {SettingsRow{text(q, 0), text(q, 1), text(q, 2)}, {}};
}

namespace {

// The number of questions in one database; none when it does not exist.
DbResult<qint64> countIn(Store store)
{
    Conn conn(store);
    if (conn.isAbsent())
        return {0, {}};
    if (!conn.isOpen())
        return failed<qint64>(conn.error());
    QSqlQuery q = conn.query();
    if (const QString e = runStatement(q, QStringLiteral("SELECT count(*) AS ID FROM 答题库")); !e.isEmpty())
        return failed<qint64>(e);
    // count(*) always yields one row, so no row at all can only mean a failure.
    if (!q.next())
        return failed<qint64>(describe(q.lastError()));
    return {q.value(0).toLongLong(), {}};
}

// The categories of one database's questions; none when it does not exist.
DbResult<QStringList> categoriesIn(Store store)
{
    return listColumn(QStringLiteral("SELECT DISTINCT 分类 FROM 答题库"), store);
}

DbResult<QList<Question>> asList(const DbResult<QuestionRows> &r)
{
    // toList decodes every row up front. The error is passed on even when some rows were read.
    return {r.value ? std::optional(r.value->toList()) : std::nullopt, r.error};
}

DbResult<QuestionRows> allMatches(const QString &text, QuestionReader::Reading reading)
{
    QuestionReader reader;
    reader.start(text, reading);
    // An unbounded limit reads the whole search in one page. On failure, page.rows keeps the rows
    // read before it, and they are returned together with the error.
    QuestionReader::Page page = reader.next(std::numeric_limits<qsizetype>::max());
    return {std::move(page.rows), page.error};
}

// The first question of conn's database where column (ID or 题目键) is value.
DbResult<Question> questionWhere(Conn &conn, const char *column, const QVariant &value)
{
    QSqlQuery q = conn.query();
    // The column name is pasted into the SQL; only the fixed names "ID" and "题目键" are passed here.
    // The value itself is bound.
    const QString sql
        = QStringLiteral("SELECT ID, 题目, 答案 FROM 答题库 WHERE %1 = ? LIMIT 1").arg(QString::fromUtf8(column));
    if (const QString e = runStatement(q, sql, {value}); !e.isEmpty())
        return failed<Question>(e);
    if (!q.next()) {
        if (q.lastError().isValid())
            return failed<Question>(describe(q.lastError()));
        return {};
    }
    return {Question{q.value(0).toLongLong(), text(q, 1), text(q, 2)}, {}};
}

DbResult<Question> questionWithKey(Conn &conn, const QString &key)
{
    return questionWhere(conn, "题目键", key);
}

using QuestionTexts = QList<std::pair<qint64, QString>>;

// ID and 题目 of the rows a query selects; error says why it failed.
QuestionTexts questionTexts(Conn &conn, const QString &sql, QString *error)
{
    QSqlQuery q = conn.query();
    QuestionTexts out;
    // error is written only on failure, so the caller passes an empty string and checks it
    // afterwards.
    if (const QString e = runStatement(q, sql); !e.isEmpty()) {
        *error = e;
        return out;
    }
    while (q.next())
        out.append({q.value(0).toLongLong(), text(q, 1)});
    if (q.lastError().isValid())
        *error = describe(q.lastError());
    return out;
}

// Rows written by another SQLite client carry no key: compare them too.
QString fillMissingKeys(Conn &conn)
{
    QString error;
    // Every row is collected before any update runs, so no update executes while this SELECT is
    // still stepping.
    const QuestionTexts missing
        = questionTexts(conn, QStringLiteral("SELECT ID, 题目 FROM 答题库 WHERE 题目键 IS NULL"), &error);
    if (!error.isEmpty())
        return error;
    for (const auto &[id, question] : missing) {
        QSqlQuery update = conn.query();
        // The key is questionKey() of the stored text, the same kind insertQuestion writes, so
        // later duplicate checks can find these rows. The first error stops the loop, and
        // PlayerWrite then rolls back the whole transaction.
        if (const QString e
            = runStatement(update, QStringLiteral("UPDATE 答题库 SET 题目键 = ? WHERE ID = ?"), {questionKey(question), id});
            !e.isEmpty())
            return e;
    }
    return {};
}

QString storeSpelling(Conn &conn, qint64 id, const QString &question)
{
    const QuestionSpelling spelling = spellQuestion(question);
    QSqlQuery q = conn.query();
    // INSERT OR REPLACE lets spelling the same ID again overwrite the old row instead of failing.
    return runStatement(q, QStringLiteral("INSERT OR REPLACE INTO 题目拼写 (ID, 折叠, 拼音, 首字母) VALUES (?, ?, ?, ?)"),
               {id, spelling.folded, spelling.pinyin, spelling.initials});
}

// Rows written by another SQLite client (or by an older toolbox, before
// the table was there) have no spelling: the loose search would miss them.
QString fillMissingSpellings(Conn &conn, int *filled)
{
    sqlite3 *db = conn.handle();
    if (!db)
        return QStringLiteral("无法打开数据库文件");
    // The whole text of questionSpellingSql() runs on the raw handle (sqlite3_exec runs each
    // statement in it) before 题目拼写 is queried below.
    if (sqlite3_exec(db, questionSpellingSql().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return describe(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
    QString error;
    const QuestionTexts missing = questionTexts(
        conn,
        QStringLiteral("SELECT ID, 题目 FROM 答题库 q WHERE NOT EXISTS (SELECT 1 FROM 题目拼写 s WHERE s.ID = q.ID)"),
        &error);
    if (!error.isEmpty())
        return error;
    for (const auto &[id, question] : missing) {
        if (const QString e = storeSpelling(conn, id, question); !e.isEmpty())
            return e;
    }
    // filled is set only on success, to the number of questions spelled in this call.
    if (filled)
        *filled = int(missing.size());
    return {};
}

// A write to the player's database: BEGIN IMMEDIATE takes the write lock
// first (waiting for another writer), so the duplicate check and the insert
// see the same bank.
class PlayerWrite
{
public:
    PlayerWrite()
        : m_conn(Store::PlayerWrite)
    {
        if (!m_conn.isOpen()) {
            m_error = m_conn.error();
            return;
        }
        QSqlQuery q = m_conn.query();
        // If BEGIN fails, m_begun stays false, and the destructor issues no ROLLBACK.
        m_error = runStatement(q, QStringLiteral("BEGIN IMMEDIATE"));
        m_begun = m_error.isEmpty();
        // The key and spelling fills run inside the caller's transaction, so they are committed
        // only together with the caller's write.
        if (m_begun)
            m_error = fillMissingKeys(m_conn);
        if (m_error.isEmpty() && m_begun)
            m_error = fillMissingSpellings(m_conn, &m_spellingsFilled);
    }
    ~PlayerWrite()
    {
        // Any path that leaves without a successful commit() rolls back here, including early
        // returns on error.
        if (m_begun) {
            QSqlQuery q = m_conn.query();
            q.exec(QStringLiteral("ROLLBACK"));
        }
    }
    Conn &conn() { return m_conn; }
    const QString &error() const { return m_error; }
    int spellingsFilled() const { return m_spellingsFilled; }
    QString commit()
    {
        QSqlQuery q = m_conn.query();
        const QString e = runStatement(q, QStringLiteral("COMMIT"));
        // m_begun is cleared only when COMMIT succeeds, so after a failed COMMIT the destructor
        // still rolls back.
        if (e.isEmpty())
            m_begun = false;
        return e;
    }

private:
    Conn m_conn;
    QString m_error;
    bool m_begun = false;
    int m_spellingsFilled = 0;
};

// The question of the bank (shipped or the player's) with key, if any.
DbResult<Question> storedQuestion(Conn &game, PlayerWrite &player, const QString &key)
{
    // The shipped bank is asked first; an error or a match there ends the lookup.
    const auto shipped = questionWithKey(game, key);
    if (!shipped.ok() || shipped.value)
        return shipped;
    return questionWithKey(player.conn(), key);
}

QString insertQuestion(Conn &conn, const QString &question, const QString &answer, const QString &key, qint64 *id)
{
    QSqlQuery q = conn.query();
    const QString e
        = runStatement(q, QStringLiteral("INSERT INTO 答题库 (题目, 答案, 分类, 题目键) VALUES (?, ?, '玩家添加', ?)"),
              {question, answer, key});
    if (!e.isEmpty())
        return e;
    // The new row's ID becomes the ID of its spelling row, which is written in the same
    // transaction.
    const qint64 newId = q.lastInsertId().toLongLong();
    if (id)
        *id = newId;
    return storeSpelling(conn, newId, question);
}

} // namespace

DbResult<qint64> countQuestions()
{
    const auto shipped = countIn(Store::Game);
    if (!shipped.ok())
        return shipped;
    const auto own = countIn(Store::PlayerRead);
    if (!own.ok())
        return own;
    // Both lookups succeeded, so both values are present and the two counts are summed.
    return {*shipped.value + *own.value, {}};
}

DbResult<QStringList> questionCategories()
{
    auto shipped = categoriesIn(Store::Game);
    if (!shipped.ok())
        return shipped;
    const auto own = categoriesIn(Store::PlayerRead);
    if (!own.ok())
        return own;
    // The player's categories are appended after the shipped ones, each only once, keeping the
    // order they were read in.
    for (const QString &category : *own.value) {
        if (!shipped.value->contains(category))
            shipped.value->append(category);
    }
    return shipped;
}

DbResult<QuestionRows> listQuestions(const QString &text)
{
    return allMatches(text, QuestionReader::Reading::Indexed);
}

DbResult<QList<Question>> searchQuestions(const QString &text)
{
    return asList(listQuestions(text));
}

DbResult<QList<Question>> scanQuestions(const QString &text)
{
    return asList(allMatches(text, QuestionReader::Reading::Scan));
}

DbResult<Question> questionById(qint64 id)
{
    // IDs above PlayerQuestionIdBase are read from the player's database; an ID equal to it or
    // lower is read from the game database.
    Conn conn(id > PlayerQuestionIdBase ? Store::PlayerRead : Store::Game);
    // Without a player database, the result is no question and no error.
    if (conn.isAbsent())
        return {};
    if (!conn.isOpen())
        return failed<Question>(conn.error());
    return questionWhere(conn, "ID", id);
}

DbResult<AddedQuestion> addQuestion(const QString &question, const QString &answer)
{
    Conn game;
    if (!game.isOpen())
        return failed<AddedQuestion>(game.error());
    PlayerWrite player;
    if (!player.error().isEmpty())
        return failed<AddedQuestion>(player.error());
    const QString key = questionKey(question);
    const auto stored = storedQuestion(game, player, key);
    if (!stored.ok())
        return failed<AddedQuestion>(stored.error);
    // An existing question is returned with id 0. Nothing is committed, and PlayerWrite's
    // destructor rolls back.
    if (stored.value)
        return {AddedQuestion{0, stored.value}, {}};
    AddedQuestion added;
    if (const QString e = insertQuestion(player.conn(), question, answer, key, &added.id); !e.isEmpty())
        return failed<AddedQuestion>(e);
    if (const QString e = player.commit(); !e.isEmpty())
        return failed<AddedQuestion>(e);
    return {added, {}};
}

DbResult<ImportCount> importQuestions(const QList<Question> &questions)
{
    Conn game;
    if (!game.isOpen())
        return failed<ImportCount>(game.error());
    PlayerWrite player;
    if (!player.error().isEmpty())
        return failed<ImportCount>(player.error());
    ImportCount count;
    // storedQuestion reads through the same connection that inserts, so rows added earlier in this
    // import count too. Two identical questions in one list therefore give one added and one
    // duplicate.
    for (const Question &q : questions) {
        const QString key = questionKey(q.question);
        const auto stored = storedQuestion(game, player, key);
        // Any error abandons the whole import, and none of it is committed.
        if (!stored.ok())
            return failed<ImportCount>(stored.error);
        if (stored.value) {
            ++count.duplicates;
            continue;
        }
        if (const QString e = insertQuestion(player.conn(), q.question, q.answer, key, nullptr); !e.isEmpty())
            return failed<ImportCount>(e);
        ++count.added;
    }
    if (const QString e = player.commit(); !e.isEmpty())
        return failed<ImportCount>(e);
    return {count, {}};
}

DbResult<int> spellPlayerQuestions()
{
    {
        // Looked for without the write lock: on most starts nothing lacks one.
        Conn probe(Store::PlayerRead);
        if (probe.isAbsent())
            return {0, {}};
        QSqlQuery q = probe.query();
        if (probe.isOpen()
            && runStatement(q,
                   QStringLiteral("SELECT 1 FROM 答题库 q WHERE NOT EXISTS "
                                  "(SELECT 1 FROM 题目拼写 s WHERE s.ID = q.ID) LIMIT 1"))
                   .isEmpty()
            && !q.next() && !q.lastError().isValid())
            return {0, {}};
    }
    // PlayerWrite's constructor does the filling; the commit below keeps it.
    PlayerWrite player;
    if (!player.error().isEmpty())
        return failed<int>(player.error());
    if (const QString e = player.commit(); !e.isEmpty())
        return failed<int>(e);
    return {player.spellingsFilled(), {}};
}

DbResult<QList<Question>> playerQuestions()
{
    Conn conn(Store::PlayerRead);
    if (conn.isAbsent())
        return {QList<Question>{}, {}};
    if (!conn.isOpen())
        return failed<QList<Question>>(conn.error());
    QSqlQuery q = conn.query();
    if (const QString e = runStatement(q, QStringLiteral("SELECT ID, 题目, 答案 FROM 答题库 ORDER BY ID")); !e.isEmpty())
        return failed<QList<Question>>(e);
    QList<Question> out;
    while (q.next())
        out.append(Question{q.value(0).toLongLong(), text(q, 1), text(q, 2)});
    if (q.lastError().isValid())
        return failed<QList<Question>>(describe(q.lastError()));
    return {out, {}};
}

DbResult<QStringList> questTitles(QuestBook book)
{
    return listColumn(QStringLiteral("SELECT 标题 FROM %1").arg(QString::fromUtf8(columnsOf(book).table)));
}

DbResult<QString> questText(QuestBook book, const QString &title)
{
    const BookColumns c = columnsOf(book);
    return lookupText(QStringLiteral("SELECT %1 FROM %2 WHERE 标题 = ? LIMIT 1")
                          .arg(QString::fromUtf8(c.textColumn), QString::fromUtf8(c.table)),
                      title);
}

DbResult<LifeSkillCost> lifeSkillCost(Teacher teacher, double fromLevel, double toLevel)
{
    Conn conn;
    if (!conn.isOpen())
        return failed<LifeSkillCost>(conn.error());
    QSqlQuery q = conn.query();
    // Sums over every level from fromLevel to toLevel, both ends included. A range with no rows
    // sums to NULL, which number() turns into no value.
    const QString sql = teacher == Teacher::Guild
        ? QStringLiteral("SELECT Sum(帮派经验) AS 帮派经验, Sum(帮派金钱) AS 帮派金钱, Sum(需要帮贡) AS 需要帮贡 "
                         "FROM 生活技能 WHERE 等级 BETWEEN ? AND ?")
        : QStringLiteral("SELECT Sum(NPC经验) AS NPC经验, Sum(NPC金钱) AS NPC金钱, Sum(需要人气) AS 需要人气 "
                         "FROM 生活技能 WHERE 等级 BETWEEN ? AND ?");
    if (const QString e = runStatement(q, sql, {fromLevel, toLevel}); !e.isEmpty())
        return failed<LifeSkillCost>(e);
    // An aggregate without GROUP BY always yields one row, so no row means a failure.
    if (!q.next())
        return failed<LifeSkillCost>(describe(q.lastError()));
    return {LifeSkillCost{number(q, 0), number(q, 1), number(q, 2)}, {}};
}

DbResult<WushuangSkill> wushuangSkill(const QString &name)
{
    Conn conn;
    if (!conn.isOpen())
        return failed<WushuangSkill>(conn.error());
    QSqlQuery q = conn.query();
    const QString e = runStatement(
        q, QStringLiteral("SELECT 技能名称, 所需怒气, 技能描述 FROM 无双技能 WHERE 技能名称 = ? LIMIT 1"), {name});
    if (!e.isEmpty())
        return failed<WushuangSkill>(e);
    if (!q.next()) {
        if (q.lastError().isValid())
            return failed<WushuangSkill>(describe(q.lastError()));
        // A skill name that is not found gives no value and no error.
        return {};
    }
    return {WushuangSkill{text(q, 0), text(q, 1), text(q, 2)}, {}};
}

DbResult<QStringList> scenicSpots()
{
    return listColumn(QStringLiteral("SELECT 名胜地址 FROM 名胜古迹"));
}

DbResult<QString> formationText(const QString &name)
{
    return lookupText(QStringLiteral("SELECT 阵法介绍 FROM 阵法简介 WHERE 阵法名称 = ? LIMIT 1"), name);
}

} // namespace db
