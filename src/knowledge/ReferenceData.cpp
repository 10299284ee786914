/*
 * Fixed name lists and fallback texts for the reference windows. Each name list is built once, on
 * first call, by splitting a space-separated literal, and is returned by reference. The other
 * functions put noInfo in place of a blank text, where blank means nothing but whitespace.
 */
#include "knowledge/ReferenceData.h"

namespace knowledge {
namespace {

bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

} // namespace

const QStringList &wushuangSkillNames()
{
    // Fifteen to a column of the window; the group versions are written
    // with the middle dot U+00B7.
    static const QStringList names = QStringLiteral(
        "回春术 高级回春术 纳气诀 高级纳气诀 妙手回春·群体 鼓舞·群体 当头棒喝 当头棒喝·群体 神鬼乱舞 力劈华山 "
        "噬血术 吸星功 排山倒海 七伤拳 夺魂 "
        "去烦恼指 裂骨断筋 铁掌功 铁掌功·群体 铁布衫 铁布衫·群体 混元功 混元功·群体 金钟罩 金钟罩·群体 "
        "放下屠刀 放下屠刀·群体 丢盔弃甲 丢盔弃甲·群体 袈裟伏魔功 "
        "袈裟伏魔功·群体 破衲功 破衲功·群体 小挪移 大挪移 绊马索 拒马桩 水上漂 金刚不坏体 金刚不坏体·群体 "
        "怒火燎原 平心静气 起死回生 倒转轮回 狮子吼 "
        "不动禅 阎王敌 五行遁 不屈 必中 狡猾 愤怒 简易 无限 精致 永久 耐用 武神 药师 珍宝")
                                         .split(u' ');
    return names;
}

const QStringList &formationNames()
{
    // Left column 0-4, right column 5-9.
    static const QStringList names = QStringLiteral("一字长蛇阵 二龙出水阵 天地三才阵 四门兜底阵 五虎群羊阵 "
                                                    "六丁六甲阵 北斗七星阵 八门金锁阵 九字连环阵 十面埋伏阵")
                                         .split(u' ');
    return names;
}

QString noInfo()
{
    return QStringLiteral("暂无资料");
}

QString textOrNoInfo(const QString &name, const QString &text)
{
    // textOrNoInfo("一字长蛇阵", " ") gives "一字长蛇阵：暂无资料".
    return blank(text) ? name + QStringLiteral("：") + noInfo() : text;
}

QString entryOrNoInfo(const QString &entry)
{
    return blank(entry) ? noInfo() : entry;
}

SkillLabels skillLabels(const QString &caption, const std::optional<db::WushuangSkill> &row)
{
    // No row reads as a default WushuangSkill, so its fields go through the same blank checks as a
    // row's.
    const db::WushuangSkill skill = row.value_or(db::WushuangSkill{});
    auto orNoInfo = [](const QString &field) { return blank(field) ? noInfo() : field; };
    // A blank or missing name falls back to the button's caption.
    return {blank(skill.name) ? caption : skill.name, QStringLiteral("所需怒气：") + orNoInfo(skill.rage),
            QStringLiteral("技能描述：") + orNoInfo(skill.description)};
}

} // namespace knowledge
