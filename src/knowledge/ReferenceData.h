#pragma once

#include "db/Statements.h"

#include <QString>
#include <QStringList>

#include <optional>

// The names the reference windows look up and what they show for them.
namespace knowledge {

// Captions of the Wushuang window's option buttons, by index. Every name
// must have a row in 无双技能 under exactly this spelling.
const QStringList &wushuangSkillNames();
// Captions of the formation window's option buttons, by index; each has a
// row in 阵法简介.
const QStringList &formationNames();

// Shown in place of a text that the database does not hold.
QString noInfo();

// A text shown on its own (a formation, a walkthrough): an absent or blank
// text reads "name：暂无资料" so that nothing stale or empty is left on screen.
QString textOrNoInfo(const QString &name, const QString &text);

// An entry of a list (a scenic spot): unchanged, or 暂无资料 when blank.
QString entryOrNoInfo(const QString &entry);

// The three labels of the Wushuang window for the skill named caption,
// from its row (no value: no row); a blank field reads 暂无资料.
struct SkillLabels
{
    QString name;
    QString rage;
    QString description;
};
SkillLabels skillLabels(const QString &caption, const std::optional<db::WushuangSkill> &row);

} // namespace knowledge
