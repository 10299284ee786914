#!/usr/bin/env python3
"""Writes data/seed/11_game_questions.sql: questions about the game itself,
their answers read from the canon (data/canon/), the seed tables and the
growth tables the toolbox carries (src/calc/ExperienceTables.cpp), so a
changed figure changes its answer when this is run again.

    python3 data/tools/make_game_questions.py [OUT.sql]
"""
import pathlib
import re
import sqlite3
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "data/seed/11_game_questions.sql"


def load_database():
    db = sqlite3.connect(":memory:")
    for path in [ROOT / "data/questions.sql", ROOT / "data/schema.sql", *sorted((ROOT / "data/canon").glob("*.sql"))]:
        db.executescript(path.read_text(encoding="utf-8"))
    for name in ("30_life_skills.sql", "40_wushuang.sql", "42_formations.sql"):
        db.executescript((ROOT / "data/seed" / name).read_text(encoding="utf-8"))
    return db


def growth_table(name):
    """One of the int arrays of ExperienceTables.cpp, in order."""
    source = (ROOT / "src/calc/ExperienceTables.cpp").read_text(encoding="utf-8")
    body = re.search(rf"{name} = \{{(.*?)\}};", source, re.S).group(1)
    body = re.sub(r"//[^\n]*", "", body)
    return [int(v) for v in re.findall(r"\d+", body)]


def rule(db, name):
    return db.execute("SELECT 数值 FROM 规则 WHERE 名称 = ?", (name,)).fetchone()[0]


def where(db, place):
    m, x, y = db.execute("SELECT 地图, x, y FROM 地点 WHERE 名称 = ?", (place,)).fetchone()
    return f"{m}({x},{y})"


def number(value):
    return str(int(value)) if float(value).is_integer() else repr(value)


# Facts the walkthroughs tell, asked in the words the walkthroughs use.
STORY_FACTS = [
    ("任务", "师门任务从多少级开始可以领取？", "18级"),
    ("任务", "师门任务每天可以做几环？", "十环"),
    ("任务", "师门任务第十环额外奖励当环经验的几倍？", "三倍"),
    ("任务", "夜袭雁门关每天几点开放？", "20点到21点"),
    ("任务", "夜袭雁门关要找谁报名？", "统领秦烈"),
    ("任务", "夜袭雁门关需要多少级以上？", "30级"),
    ("任务", "夜袭雁门关中烧掉一处粮草得多少战功？", "10点"),
    ("任务", "夜袭雁门关中击败守将得多少战功？", "50点"),
    ("任务", "玄冥会的会主是谁？", "厉无咎"),
    ("任务", "剧情中玄冥会的印记是什么字？", "玄"),
    ("任务", "《玄冥真经》分为几卷？", "三卷"),
    ("任务", "《玄冥真经》中卷是击败谁得到的？", "多吉"),
    ("任务", "《玄冥真经》下卷藏在哪座城附近？", "大理城"),
    ("任务", "主线第一章的任务是谁发布的？", "柳老汉"),
    ("任务", "主线最后一章的决战在哪里进行？", "华山之巅"),
    ("任务", "四海镖局的总镖头是谁？", "韩镇岳"),
    ("任务", "运镖每天最多可以运几趟？", "三趟"),
    ("任务", "科举分为哪三级？", "乡试、会试、殿试"),
    ("任务", "科举会试每周哪天晚上开放？", "周六"),
    ("任务", "科举会试要找谁报名？", "温良弼"),
    ("任务", "商会跑商要找谁领取商票？", "钱满仓"),
    ("任务", "江湖悬赏令要找哪位捕头领取？", "雷震"),
    ("任务", "帮派任务每天可以做多少环？", "二十环"),
    ("任务", "隐藏任务“断剑”的主人中，断剑原是谁的佩剑？", "卓一寒"),
    ("任务", "隐藏任务“苍山雪夜白鹿”奖励什么坐骑？", "白鹿"),
    ("任务", "隐藏任务“峨眉金顶佛光”给哪种无双技能的残卷？", "回春术"),
    ("任务", "隐藏任务“雁门关外孤坟”给哪种无双技能的残卷？", "金钟罩"),
    ("任务", "主线第八章桑吉法王送的是哪种无双技能的残卷？", "狮子吼"),
    ("武学", "领悟一种无双技能要集齐几卷残卷？", "三卷"),
    ("武学", "领悟无双技能要到哪里找无名老僧？", "嵩山(66,30)的达摩洞"),
    ("武学", "同一时间最多可以装备几种无双技能？", "两种"),
    ("武学", "施展无双技能消耗的是什么？", "怒气"),
    ("武学", "装备特技施展时需要多少怒气？", "不耗怒气"),
    ("武学", "阵法要几人都在阵中才能生效？", "五人"),
    ("武学", "游戏中共有几种阵法？", "十种"),
    ("武学", "每个阵法最高可以修炼到几级？", "十级"),
    ("武学", "十面埋伏阵由谁传授？", "花弄影"),
    ("武学", "十面埋伏阵在主线第几章学会？", "第十一章"),
    ("武学", "阵法修炼要到桃花岛的哪里找花弄影？", "试剑亭"),
    ("门派", "拜入门派需要多少级？", "18级"),
    ("门派", "改投他派要向原门派缴纳多少银子？", "50两"),
    ("门派", "丐帮的帮主是谁？", "鲁长风"),
    ("门派", "全真教的掌教是谁？", "清虚真人"),
    ("门派", "古墓派的掌门是谁？", "林素衣"),
    ("门派", "西域密宗在雪山寺由谁主持？", "桑吉法王"),
    ("门派", "白驼山庄的庄主是谁？", "贺兰朔"),
    ("门派", "绝情谷的谷主是谁？", "冷孤芳"),
    ("门派", "桃花岛的岛主是谁？", "花弄影"),
    ("门派", "百花谷的谷主是谁？", "百花婆婆"),
    ("门派", "大理段氏的家主是谁？", "段正轩"),
    ("门派", "拜入丐帮要找哪位长老？", "传功长老吴老丐"),
    ("门派", "全真教的入门考验是在哪里静坐？", "重阳宫后山"),
    ("游戏常识", "宝石共有几种？", "五种"),
    ("游戏常识", "宝石合成要到哪里找苏玉娘？", "苏州城(90,72)的珍宝阁"),
    ("游戏常识", "经脉修炼要找哪位药王？", "孙青囊"),
    ("游戏常识", "可以修炼的穴位共有几个？", "七个"),
    ("游戏常识", "装备打造要找哪位铁匠？", "欧阳铁"),
    ("游戏常识", "装备品质分哪四种？", "白、蓝、紫、橙"),
    ("游戏常识", "橙色品质的装备有几个宝石孔？", "四孔"),
    ("游戏常识", "生活技能共有几种？", "六种"),
]

SECTS = [
    ("丐帮", "传功堂"), ("全真教", "重阳宫"), ("古墓", "活死人墓"), ("西域密宗", "雪山寺大殿"),
    ("白驼山庄", "白驼山庄"), ("绝情谷", "绝情谷口"), ("桃花岛", "试剑亭"), ("百花谷", "百花坞"), ("大理段氏", "天龙寺"),
]

ACUPOINT_WORDS = {"命门": "外功伤害", "百会": "真气", "曲池": "内功防御", "承山": "躲闪", "阳谷": "外功防御"}


def questions(db):
    out = []

    def add(category, question, answer):
        out.append((question, answer, category))

    for category, question, answer in STORY_FACTS:
        add(category, question, answer)

    for sect, place in SECTS:
        add("门派", f"拜入{sect}要去哪里？", f"{place}（{where(db, place)}）")

    # Places and where they lie.
    for name, map_name, x, y in db.execute("SELECT 名称, 地图, x, y FROM 地点 ORDER BY rowid"):
        add("地理", f"{name}在哪张地图上？", map_name)
        add("地理", f"{name}的坐标是多少？", f"{map_name}({x},{y})")

    # People and where they stand.
    for name, role, place in db.execute("SELECT 名称, 身份, 地点 FROM 人物 ORDER BY rowid"):
        add("任务", f"{name}在哪里？", f"{place}（{where(db, place)}）")
        add("任务", f"{role}叫什么名字？", name)

    # Wushuang skills.
    for name, rage in db.execute("SELECT 技能名称, 所需怒气 FROM 无双技能 ORDER BY rowid"):
        add("武学", f"无双技能“{name}”所需怒气是多少？", f"{rage}点" if rage else "不耗怒气")
    add("武学", "怒气上限是多少点？", f"{rule(db, '怒气上限')}点")

    # Formations: who teaches them.
    for name, text in db.execute("SELECT 阵法名称, 阵法介绍 FROM 阵法简介 ORDER BY rowid"):
        teacher = re.search(r"向(?:[^，。]*?)(秦怀远|清虚真人|赵虎臣|马云鹤|静慧师太)", text) or re.search(
            r"由[^，。]*?(周定川|吕振|守经道人|诸葛先生|花弄影)", text)
        add("武学", f"阵法“{name}”的阵法书向谁求取？", teacher.group(1))

    # Acupoints, as the simulator computes them.
    for point, word in ACUPOINT_WORDS.items():
        each = db.execute("SELECT 每级加成 FROM 穴位效果 WHERE 穴位 = ? AND 属性 = ?", (point, word)).fetchone()[0]
        add("游戏常识", f"{point}穴每练一级加多少{word}？", number(each))
    add("游戏常识", "璇玑穴每练一级加多少命中？", number(
        db.execute("SELECT 每级加成 FROM 穴位效果 WHERE 穴位 = '璇玑' AND 属性 = '命中'").fetchone()[0]))

    # Experience to rise one level, and from level 1 to every tenth.
    level = growth_table("LevelExperienceTable")
    for lv in range(1, len(level) + 1):
        add("游戏常识", f"人物从{lv}级升到{lv + 1}级需要多少经验？", str(level[lv - 1]))
    for to in range(10, len(level) + 2, 10):
        add("游戏常识", f"人物从1级升到{to}级共需多少经验？", str(sum(level[: to - 1])))

    # Meridian costs: one level, and from 0 to every tenth.
    experience = growth_table("MeridianExperienceTable")
    money = growth_table("MeridianMoneyTable")
    for k in range(len(experience)):
        add("游戏常识", f"穴位从{k}级练到{k + 1}级需要多少经验？", str(experience[k]))
        add("游戏常识", f"穴位从{k}级练到{k + 1}级需要多少银两？", str(money[k]))
    for to in range(10, len(experience) + 1, 10):
        add("游戏常识", f"穴位从0级练到{to}级共需多少经验？", str(sum(experience[:to])))

    # Money a character may carry.
    factor, base = rule(db, "金钱上限系数"), rule(db, "金钱上限基数")
    for lv in range(1, rule(db, "人物最高等级") + 1):
        add("游戏常识", f"{lv}级人物最多可以携带多少金钱？", str(lv * lv * factor + base))

    # Gems: two of one level make one of the next.
    per = rule(db, "宝石合成颗数")
    for lv in range(2, rule(db, "宝石最高等级") + 1):
        add("游戏常识", f"合成一颗{lv}级宝石需要多少颗1级宝石？", str(per ** (lv - 1)))

    # Life skills: the guild's cost of one level, every tenth level.
    for lv, guild, npc in db.execute("SELECT 等级, 需要帮贡, 需要人气 FROM 生活技能 WHERE 等级 % 10 = 0 ORDER BY 等级"):
        add("游戏常识", f"生活技能在帮派从{lv}级学到{lv + 1}级需要多少帮贡？", str(guild))
        if lv < rule(db, "生活技能NPC教授上限"):
            add("游戏常识", f"生活技能向NPC从{lv}级学到{lv + 1}级需要多少人气？", str(npc))
    return out


def quoted(text):
    return "'" + text.replace("'", "''") + "'"


def main():
    rows = questions(load_database())
    lines = [
        "-- Questions about the game itself. Written by data/tools/make_game_questions.py",
        "-- from the canon, the seed tables and the growth tables; run it again after",
        "-- changing any of them instead of editing this file.",
    ]
    lines += [f"INSERT INTO 答题库 (题目, 答案, 分类) VALUES ({quoted(q)}, {quoted(a)}, {quoted(c)});" for q, a, c in rows]
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else OUT
    out.write_text("\n".join(lines) + "\n", encoding="utf-8")
    print(f"{len(rows)} questions written to {out}")


if __name__ == "__main__":
    main()
