#include "db/Statements.h"

#include "db/Connection.h"
#include "db/QuestionSearchSql.h"
#include "db/RawQuery.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace db {
namespace {

template <class T>
DbResult<T> failed(const QString &reason)
{
    DbResult<T> r;
    r.error = reason;
    return r;
}

// Runs one prepared statement on conn; returns the error reason or "".
QString run(QSqlQuery &q, const QString &sql, const QVariantList &values = {})
{
    if (!q.prepare(sql))
        return describe(q.lastError());
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        return describe(q.lastError());
    return {};
}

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
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// Lists one text column of every row in stored order.
DbResult<QStringList> listColumn(const QString &sql)
{
    Conn conn;
    if (!conn.isOpen())
        return failed<QStringList>(conn.error());
    QSqlQuery q = conn.query();
    if (const QString e = run(q, sql); !e.isEmpty())
        return failed<QStringList>(e);
    QStringList out;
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
    if (const QString e = run(q, sql, {key}); !e.isEmpty())
        return failed<QString>(e);
    if (!q.next()) {
        if (q.lastError().isValid())
            return failed<QString>(describe(q.lastError()));
        return {};
    }
    return {text(q, 0), {}};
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

struct BookColumns
{
    const char *table;
    const char *textColumn;
};

BookColumns columnsOf(QuestBook book)
{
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
    if (const QString e = run(q, QStringLiteral("SELECT DJ, JN, SHJN FROM 后台系统 WHERE ID = 1")); !e.isEmpty())
        return failed<SettingsRow>(e);
    if (!q.next()) {
        if (q.lastError().isValid())
            return failed<SettingsRow>(describe(q.lastError()));
        return {};
    }
    return {SettingsRow{text(q, 0), text(q, 1), text(q, 2)}, {}};
}

DbResult<qint64> countQuestions()
{
    Conn conn;
    if (!conn.isOpen())
        return failed<qint64>(conn.error());
    QSqlQuery q = conn.query();
    if (const QString e = run(q, QStringLiteral("SELECT count(*) AS ID FROM 答题库")); !e.isEmpty())
        return failed<qint64>(e);
    if (!q.next())
        return failed<qint64>(describe(q.lastError()));
    return {q.value(0).toLongLong(), {}};
}

namespace {

// Runs a search statement and reads its rows; a read that fails part way
// keeps the rows read so far.
DbResult<QuestionRows> readQuestions(RawQuery &q, const char *sql, std::initializer_list<QString> values)
{
    if (!q.run(sql, values))
        return failed<QuestionRows>(q.error());
    QuestionRows rows;
    while (q.next())
        rows.append(q.number(0), q.utf8(1), q.utf8(2));
    return {std::move(rows), q.error()};
}

DbResult<QList<Question>> asList(const DbResult<QuestionRows> &r)
{
    return {r.value ? std::optional(r.value->toList()) : std::nullopt, r.error};
}

// The character to look up for text, or nothing when reading the bank in
// stored order is as quick (or the index is missing).
std::optional<QString> indexCharacter(RawQuery &q, const QString &text)
{
    // A NUL ends the text for SQLite's character functions but not for LIKE.
    if (text.isEmpty() || text.contains(QChar(0)))
        return std::nullopt;
    if (!q.run(questionsearch::RarestCharacterSql, {text}) || !q.next())
        return std::nullopt;
    if (!questionsearch::indexWorthReading(q.number(1), q.number(2)))
        return std::nullopt;
    return q.text(0);
}

} // namespace

DbResult<QuestionRows> listQuestions(const QString &text)
{
    // SQLite's LIKE ends its pattern at a NUL character, which would turn a
    // pasted "\0x" into "match everything". No question holds a NUL.
    if (text.contains(QChar(0)))
        return {QuestionRows{}, {}};
    Conn conn;
    if (!conn.isOpen())
        return failed<QuestionRows>(conn.error());
    RawQuery q(conn);
    if (const auto character = indexCharacter(q, text))
        return readQuestions(q, questionsearch::IndexedSql, {*character, containsPattern(text)});
    return readQuestions(q, questionsearch::PlainSql, {containsPattern(text)});
}

DbResult<QList<Question>> searchQuestions(const QString &text)
{
    return asList(listQuestions(text));
}

DbResult<QList<Question>> scanQuestions(const QString &text)
{
    if (text.contains(QChar(0)))
        return {QList<Question>{}, {}};
    Conn conn;
    if (!conn.isOpen())
        return failed<QList<Question>>(conn.error());
    RawQuery q(conn);
    return asList(readQuestions(q, questionsearch::PlainSql, {containsPattern(text)}));
}

DbResult<Question> questionById(qint64 id)
{
    Conn conn;
    if (!conn.isOpen())
        return failed<Question>(conn.error());
    QSqlQuery q = conn.query();
    if (const QString e = run(q, QStringLiteral("SELECT ID, 题目, 答案 FROM 答题库 WHERE ID = ?"), {id}); !e.isEmpty())
        return failed<Question>(e);
    if (!q.next()) {
        if (q.lastError().isValid())
            return failed<Question>(describe(q.lastError()));
        return {};
    }
    return {Question{q.value(0).toLongLong(), text(q, 1), text(q, 2)}, {}};
}

DbResult<qint64> addQuestion(const QString &question, const QString &answer)
{
    Conn conn;
    if (!conn.isOpen())
        return failed<qint64>(conn.error());
    QSqlDatabase &database = conn.database();
    if (!database.transaction())
        return failed<qint64>(describe(database.lastError()));
    qint64 id = 0;
    {
        QSqlQuery q = conn.query();
        const QString e = run(q, QStringLiteral("INSERT INTO 答题库 (题目, 答案) VALUES (?, ?)"), {question, answer});
        if (!e.isEmpty()) {
            q.finish();
            database.rollback();
            return failed<qint64>(e);
        }
        id = q.lastInsertId().toLongLong();
    }
    if (!database.commit()) {
        const QString e = describe(database.lastError());
        database.rollback();
        return failed<qint64>(e);
    }
    return {id, {}};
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
    const QString sql = teacher == Teacher::Guild
        ? QStringLiteral("SELECT Sum(帮派经验) AS 帮派经验, Sum(帮派金钱) AS 帮派金钱, Sum(需要帮贡) AS 需要帮贡 "
                         "FROM 生活技能 WHERE 等级 BETWEEN ? AND ?")
        : QStringLiteral("SELECT Sum(NPC经验) AS NPC经验, Sum(NPC金钱) AS NPC金钱, Sum(需要人气) AS 需要人气 "
                         "FROM 生活技能 WHERE 等级 BETWEEN ? AND ?");
    if (const QString e = run(q, sql, {fromLevel, toLevel}); !e.isEmpty())
        return failed<LifeSkillCost>(e);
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
    const QString e = run(q, QStringLiteral("SELECT 技能名称, 所需怒气, 技能描述 FROM 无双技能 WHERE 技能名称 = ? LIMIT 1"),
                          {name});
    if (!e.isEmpty())
        return failed<WushuangSkill>(e);
    if (!q.next()) {
        if (q.lastError().isValid())
            return failed<WushuangSkill>(describe(q.lastError()));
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
