/*
 * Stores and reads named character builds in the player's database, in table 人物方案, one row per
 * name. Reads use the read store, and treat an absent database or a missing table as having no
 * builds. Writes go through inTransaction: it opens the write store, takes the write lock with
 * BEGIN IMMEDIATE, runs the write, then commits or rolls back. Each write first creates the table
 * if it is missing. The position of a value in Columns fixes where it is bound on save and where
 * it is read on load.
 */
#include "db/SavedBuilds.h"

#include "db/Connection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace db {
namespace {

// Made by the first save, so that a player database of an older toolbox
// gains it then and is read as having no builds before.
const char *const CreateTable = "CREATE TABLE IF NOT EXISTS 人物方案 ("
                                "名称 TEXT PRIMARY KEY NOT NULL, 职业 INTEGER NOT NULL, 门派 TEXT NOT NULL, "
                                "等级 INTEGER NOT NULL, 体质 INTEGER NOT NULL, 内力 INTEGER NOT NULL, "
                                "力量 INTEGER NOT NULL, 耐力 INTEGER NOT NULL, 敏捷 INTEGER NOT NULL, "
                                "命门 INTEGER, 璇玑 INTEGER, 百会 INTEGER, 曲池 INTEGER, 承山 INTEGER, "
                                "血海 INTEGER, 阳谷 INTEGER, 备注 TEXT NOT NULL DEFAULT '')";
// These positions are the SELECT indexes: 0 name, 1 role, 2 sect, 3 level, then attributes from 4,
// acupoints from 4+5=9, and the note at 9+7=16.
const char *const Columns = "名称, 职业, 门派, 等级, 体质, 内力, 力量, 耐力, 敏捷, "
                            "命门, 璇玑, 百会, 曲池, 承山, 血海, 阳谷, 备注";

// One write in one transaction; a failure rolls everything back.
template <class Write>
DbResult<bool> inTransaction(Write write)
{
    Conn conn(Store::PlayerWrite);
    if (!conn.isOpen())
        return failed<bool>(conn.error());
    QSqlQuery q = conn.query();
    if (const QString e = runStatement(q, QStringLiteral("BEGIN IMMEDIATE")); !e.isEmpty())
        return failed<bool>(e);
    bool changed = false;
    // The callback reports failure through the returned string and says through changed whether
    // anything was altered.
    QString e = write(conn, &changed);
    if (e.isEmpty())
        e = runStatement(q, QStringLiteral("COMMIT"));
    if (!e.isEmpty()) {
        // Rolls back after either a failed write or a failed COMMIT. The rollback's own result is
        // ignored, so the first error is the one returned.
        q.exec(QStringLiteral("ROLLBACK"));
        return failed<bool>(e);
    }
    return {changed, {}};
}

} // namespace

DbResult<QList<NamedBuild>> savedBuilds()
{
    Conn conn(Store::PlayerRead);
    if (conn.isAbsent())
        return {QList<NamedBuild>{}, {}};
    if (!conn.isOpen())
        return failed<QList<NamedBuild>>(conn.error());
    QSqlQuery q = conn.query();
    // Checking sqlite_master first lets a database without the table read as empty rather than as
    // an error.
    if (const QString e
        = runStatement(q, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '人物方案'"));
        !e.isEmpty())
        return failed<QList<NamedBuild>>(e);
    if (!q.next() || q.value(0).toInt() == 0)
        return {QList<NamedBuild>{}, {}};
    if (const QString e
        = runStatement(q, QStringLiteral("SELECT %1 FROM 人物方案 ORDER BY 名称").arg(QString::fromUtf8(Columns)));
        !e.isEmpty())
        return failed<QList<NamedBuild>>(e);
    QList<NamedBuild> out;
    while (q.next()) {
        NamedBuild row;
        row.name = q.value(0).toString();
        row.build.role = q.value(1).toInt();
        row.build.sect = q.value(2).toString();
        row.build.level = q.value(3).toInt();
        for (int i = 0; i < BuildAttributeCount; ++i)
            row.build.points[i] = q.value(4 + i).toInt();
        for (int j = 0; j < BuildAcupointCount; ++j) {
            const QVariant v = q.value(4 + BuildAttributeCount + j);
            // A NULL column means no level, which stays distinct from level 0.
            row.build.acupoints[j] = v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
        }
        row.build.note = q.value(4 + BuildAttributeCount + BuildAcupointCount).toString();
        out.append(row);
    }
    // The loop stops both at the last row and on an error; lastError tells the two apart.
    if (q.lastError().isValid())
        return failed<QList<NamedBuild>>(describe(q.lastError()));
    return {out, {}};
}

DbResult<bool> saveBuild(const QString &name, const Build &build)
{
    return inTransaction([&](Conn &conn, bool *changed) {
        QSqlQuery q = conn.query();
        if (const QString e = runStatement(q, QString::fromUtf8(CreateTable)); !e.isEmpty())
            return e;
        // Four leading values, then 5 points, 7 acupoint levels and the note make 17 values.
        QVariantList values{name, build.role, build.sect, build.level};
        for (int points : build.points)
            values << points;
        for (const auto &level : build.acupoints)
            values << (level ? QVariant(*level) : QVariant(QMetaType(QMetaType::Int)));
        values << build.note;
        *changed = true;
        // One "?" plus ", ?" repeated 16 times gives 17 placeholders, one for each value.
        return runStatement(q,
                   QStringLiteral("INSERT OR REPLACE INTO 人物方案 (%1) VALUES (?%2)")
                       .arg(QString::fromUtf8(Columns), QStringLiteral(", ?").repeated(values.size() - 1)),
                   values);
    });
}

DbResult<bool> deleteBuild(const QString &name)
{
    return inTransaction([&](Conn &conn, bool *changed) {
        QSqlQuery q = conn.query();
        // The table is created before deleting, so a database that never saved a build can run the
        // DELETE without an error.
        if (const QString e = runStatement(q, QString::fromUtf8(CreateTable)); !e.isEmpty())
            return e;
        const QString e = runStatement(q, QStringLiteral("DELETE FROM 人物方案 WHERE 名称 = ?"), {name});
        *changed = e.isEmpty() && q.numRowsAffected() > 0;
        return e;
    });
}

} // namespace db
