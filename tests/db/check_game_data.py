#!/usr/bin/env python3
"""Holds every text of a game database against the canon it carries
(tables 地图, 地点, 人物, 属性词, 禁用词, 规则 of data/canon/) and prints each
offending row. Exit status 1 when any row offends.

    check_game_data.py SJK.db
"""
import re
import sqlite3
import sys

# Texts that state facts of the game world, by table and column.
GAME_TEXTS = [
    ("剧情", "标题", "剧情内容"),
    ("隐藏任务", "标题", "活动内容"),
    ("任务大全", "标题", "活动内容"),
    ("阵法简介", "阵法名称", "阵法介绍"),
    ("无双技能", "技能名称", "技能描述"),
]
TITLED = [("剧情", "标题"), ("隐藏任务", "标题"), ("任务大全", "标题"), ("阵法简介", "阵法名称"), ("无双技能", "技能名称")]
CATEGORIES = {"游戏常识", "门派", "武学", "地理", "任务", "古诗词", "历史", "成语", "文学", "传统文化"}

# Titles quote with “” only.
OTHER_QUOTES = re.compile("[「」『』\"'‘’＂＇]")
# "A.戚继光", "Ｂ、石头记", "c) 论语": an answer that is a choice's letter.
OPTION_LETTER = re.compile(r"^\s*[A-Da-dＡ-Ｄ]\s*[.．、:：)）]")
TITLE = re.compile("(真人|师太|法王|婆婆|先生|道人)$")
SCENIC_ENTRY = re.compile(r"^(\S+) — (\S+) \((\d+),(\d+)\)$")
# Where a person's clause begins: the text before them up to the last of these.
CLAUSE_END = re.compile("[。；，、！？：\n]")


class Checker:
    def __init__(self, path):
        self.db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
        self.faults = []
        q = self.db.execute
        self.map_sizes = {name: (w, h) for name, w, h in q("SELECT 名称, 宽, 高 FROM 地图")}
        self.maps = set(self.map_sizes)
        self.places = {n: (m, x, y) for n, m, x, y in q("SELECT 名称, 地图, x, y FROM 地点")}
        self.scenic = {n for (n,) in q("SELECT 名称 FROM 地点 WHERE 名胜 = 1")}
        self.people = {n: p for n, p in q("SELECT 名称, 地点 FROM 人物")}
        self.drift = dict(q("SELECT 词, 应作 FROM 禁用词"))
        self.stat_words = {w for (w,) in q("SELECT 词 FROM 属性词")}
        self.acupoint_effects = {(p, w) for p, w in q("SELECT 穴位, 属性 FROM 穴位效果")}
        gems = q("SELECT 数值 FROM 规则 WHERE 名称 = '宝石合成颗数'").fetchone()
        self.gems_per_level = gems[0] if gems else None
        cap = q("SELECT 数值 FROM 规则 WHERE 名称 = '怒气上限'").fetchone()
        self.rage_cap = cap[0] if cap else None
        maps = "|".join(sorted(map(re.escape, self.maps), key=len, reverse=True)) or "(?!)"
        self.position = re.compile(rf"({maps})\((\d+),(\d+)\)")
        names = sorted(self.places, key=len, reverse=True)
        self.place_name = re.compile("|".join(map(re.escape, names)) or "(?!)")

    def fault(self, table, row, message):
        self.faults.append(f"{table} [{row}]: {message}")

    def texts(self):
        for table, key, column in GAME_TEXTS:
            for name, text in self.db.execute(f"SELECT {key}, {column} FROM {table}"):
                yield table, name, text or ""

    def check_canon(self):
        # One scale: every place inside its map; every person at a known place.
        for name, (map_name, x, y) in self.places.items():
            width, height = self.map_sizes.get(map_name, (-1, -1))
            if not (0 <= x <= width and 0 <= y <= height):
                self.fault("地点", name, f"{map_name}({x},{y}) 不在地图 {map_name} 的尺度内")
        for name, place in self.people.items():
            if place not in self.places:
                self.fault("人物", name, f"站在地点表中没有的 {place}")

    def check_scenic_list(self):
        listed = set()
        for (entry,) in self.db.execute("SELECT 名胜地址 FROM 名胜古迹"):
            m = SCENIC_ENTRY.match(entry or "")
            if not m:
                self.fault("名胜古迹", entry, "不是“名称 — 地图 (x,y)”的形式")
                continue
            name, map_name, x, y = m.group(1), m.group(2), int(m.group(3)), int(m.group(4))
            listed.add(name)
            if self.places.get(name) != (map_name, x, y):
                self.fault("名胜古迹", entry, f"与地点表不符：{name} 应为 {self.where(name)}")
        for name in sorted(self.scenic - listed):
            self.fault("名胜古迹", name, f"名胜 {name}（{self.where(name)}）不在名胜列表中")
        visited = {m.group(1) for _, _, text in self.texts() for m in self.position.finditer(text)}
        listed_maps = {self.places[n][0] for n in listed if n in self.places}
        for map_name in sorted(visited - listed_maps):
            self.fault("名胜古迹", map_name, f"攻略去往的地图 {map_name} 在名胜列表中没有一处")

    def where(self, place):
        if place not in self.places:
            return "不在地点表中"
        m, x, y = self.places[place]
        return f"{m}({x},{y})"

    def check_positions(self):
        known = {v for v in self.places.values()}
        for table, name, text in self.texts():
            for m in self.position.finditer(text):
                point = (m.group(1), int(m.group(2)), int(m.group(3)))
                if point not in known:
                    self.fault(table, name, f"{m.group(0)} 不是地点表中的位置")
                    continue
                # "长安城(156,102)的四海镖局": the place named right after a position lies there.
                after = text[m.end():]
                after = after[1:] if after.startswith("的") else after
                named = self.place_name.match(after)
                if named and self.places[named.group(0)] != point:
                    self.fault(table, name, f"{m.group(0)}{named.group(0)}：{named.group(0)} 应在 {self.where(named.group(0))}")

    def check_people(self):
        # A person is also named without the title: 清虚 for 清虚真人.
        names = {}
        for who in self.people:
            names[who] = who
            short = TITLE.sub("", who)
            if len(short) >= 2:
                names.setdefault(short, who)
        if not names:
            return
        person = re.compile("|".join(map(re.escape, sorted(names, key=len, reverse=True))))
        for table, name, text in self.texts():
            for m in person.finditer(text):
                who = names[m.group(0)]
                home = self.people[who]
                clause = CLAUSE_END.split(text[: m.start()])[-1]
                for p in self.position.finditer(clause):
                    point = (p.group(1), int(p.group(2)), int(p.group(3)))
                    if point != self.places.get(home):
                        self.fault(table, name, f"{who} 站在 {home}（{self.where(home)}），文中却在 {p.group(0)}")
                for p in self.place_name.finditer(clause):
                    if p.group(0) != home:
                        self.fault(table, name, f"{who} 站在 {home}，文中却在 {p.group(0)}")

    def check_words(self):
        if not self.drift:
            return
        drift = re.compile("|".join(map(re.escape, sorted(self.drift, key=len, reverse=True))))
        rows = list(self.texts())
        rows += [("答题库", i, f"{q or ''} {a or ''}") for i, q, a in self.db.execute("SELECT ID, 题目, 答案 FROM 答题库")]
        for table, name, text in rows:
            for word in sorted({m.group(0) for m in drift.finditer(text)}):
                self.fault(table, name, f"属性词“{word}”不在词表中，应作“{self.drift[word]}”")

    def check_rules(self):
        # An acupoint's clause names only the stats the simulator lets it add.
        acupoints = {p for p, _ in self.acupoint_effects} | {"血海"}
        clause = re.compile(f"({'|'.join(sorted(acupoints))})([^；。，]*)")
        words = re.compile("|".join(sorted(self.stat_words, key=len, reverse=True)) or "(?!)")
        gem_count = re.compile("([一二两三四五六七八九十]|\\d+)颗同种同级")
        numbers = {"一": 1, "二": 2, "两": 2, "三": 3, "四": 4, "五": 5, "六": 6, "七": 7, "八": 8, "九": 9, "十": 10}
        for table, name, text in self.texts():
            for m in clause.finditer(text):
                point, rest = m.group(1), re.split("|".join(sorted(acupoints)), m.group(2))[0]
                for word in words.findall(rest):
                    if (point, word) not in self.acupoint_effects:
                        self.fault(table, name, f"{point}不加{word}（见穴位效果表）")
            for m in gem_count.finditer(text):
                count = numbers.get(m.group(1)) or int(m.group(1))
                if self.gems_per_level is not None and count != self.gems_per_level:
                    self.fault(table, name, f"宝石合成用{self.gems_per_level}颗同级宝石，文中却是{m.group(0)}")

    def check_rage(self):
        for name, rage in self.db.execute("SELECT 技能名称, 所需怒气 FROM 无双技能"):
            if not isinstance(rage, int) or rage < 0 or (self.rage_cap is not None and rage > self.rage_cap):
                self.fault("无双技能", name, f"所需怒气 {rage} 不在 0 到怒气上限 {self.rage_cap} 之间")

    def check_titles(self):
        for table, column in TITLED:
            for (title,) in self.db.execute(f"SELECT {column} FROM {table}"):
                if OTHER_QUOTES.search(title or ""):
                    self.fault(table, title, "标题只用“”作引号")

    def check_questions(self):
        for i, question, answer, category in self.db.execute("SELECT ID, 题目, 答案, 分类 FROM 答题库"):
            if OPTION_LETTER.match(answer or ""):
                self.fault("答题库", i, f"答案带选项字母：{answer}（{question}）")
            if category not in CATEGORIES:
                self.fault("答题库", i, f"分类“{category}”不是题库的分类（{question}）")

    def run(self):
        for check in (self.check_canon, self.check_scenic_list, self.check_positions, self.check_people, self.check_words,
                      self.check_rules, self.check_rage, self.check_titles, self.check_questions):
            check()
        return self.faults


def main():
    if len(sys.argv) != 2:
        print("usage: check_game_data.py SJK.db", file=sys.stderr)
        return 2
    faults = Checker(sys.argv[1]).run()
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
