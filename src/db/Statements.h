#pragma once

#include "db/QuestionRows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Every statement run against the game database. Values from the player or
// from lists are bound parameters; each function is one connection cycle.
namespace db {

// The outcome of one statement: error is the player-readable reason when it
// failed. value is empty on failure, and also for a lookup that found no row.
template <class T>
struct DbResult
{
    std::optional<T> value;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
// A result that failed for reason.
template <class T>
DbResult<T> failed(const QString &reason)
{
    return {std::nullopt, reason};
}

// The settings row (ID 1): level bounds, kept as text exactly as read.
struct SettingsRow
{
    QString DJ;
    QString JN;
    QString SHJN;
};
DbResult<SettingsRow> readSettings();

// ---- question bank ----
// The bank is the shipped questions followed by the player's own, each in
// stored order; a player who has added nothing has no database of their own.
DbResult<qint64> countQuestions();
// Questions whose 题目 contains text, in stored order. Every character of
// text is matched literally: ', % and _ included; ASCII letters match in
// either case. Reads through the character index of 题目 when that is quicker.
DbResult<QList<Question>> searchQuestions(const QString &text);
// The same search, rows kept compact for the question list. A failure part
// way keeps the rows read before it.
DbResult<QuestionRows> listQuestions(const QString &text);
// The same rows by reading every question in stored order: the plain
// statement the index must agree with.
DbResult<QList<Question>> scanQuestions(const QString &text);
DbResult<Question> questionById(qint64 id);
// The categories (分类) the questions of both databases carry, each once,
// in no particular order.
DbResult<QStringList> questionCategories();

// Adding to the player's database. A question whose questionKey() is in the
// bank already is not stored again. Each question is stored with its
// spelling for the loose search.
struct AddedQuestion
{
    qint64 id = 0; // the new question number, 0 when not stored
    std::optional<Question> stored; // the question already in the bank
};
DbResult<AddedQuestion> addQuestion(const QString &question, const QString &answer);

// Adds every new question in one transaction: all or none are stored.
struct ImportCount
{
    int added = 0;
    int duplicates = 0;
};
DbResult<ImportCount> importQuestions(const QList<Question> &questions);

// Gives every question of the player's database its spelling for the loose
// search (table 题目拼写) where it has none: rows another SQLite client
// wrote. Run at start; adding and importing do it too. How many were filled.
DbResult<int> spellPlayerQuestions();

// The player's own questions in stored order (empty before the first add).
DbResult<QList<Question>> playerQuestions();

// ---- walkthroughs ----
enum class QuestBook { Story, Hidden, Guide }; // 剧情, 隐藏任务, 任务大全
DbResult<QStringList> questTitles(QuestBook book);
// The text of the first row with exactly this title (an absent text is "").
DbResult<QString> questText(QuestBook book, const QString &title);

// ---- life skills ----
// Sums over the levels from..to, both included; a sum over no row is empty.
struct LifeSkillCost
{
    std::optional<double> experience;
    std::optional<double> money;
    std::optional<double> third; // guild contribution or popularity
};
enum class Teacher { Guild, Npc };
DbResult<LifeSkillCost> lifeSkillCost(Teacher teacher, double fromLevel, double toLevel);

// ---- reference windows ----
struct WushuangSkill
{
    QString name;
    QString rage;
    QString description;
};
DbResult<WushuangSkill> wushuangSkill(const QString &name);
DbResult<QStringList> scenicSpots();
DbResult<QString> formationText(const QString &name);

} // namespace db
