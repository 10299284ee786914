#!/usr/bin/env python3
"""The shipped game database agrees with its canon; the data check catches
each kind of damage; the build step refuses a seed that breaks a row rule;
the generated game questions carry the figures worked out by hand.

    test_game_data.py SJK.db BUILD-STEP SOURCE-DIR
"""
import pathlib
import sqlite3
import subprocess
import sys
import tempfile
import unittest

DATABASE, BUILD_STEP, SOURCE = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
CHECK = pathlib.Path(__file__).with_name("check_game_data.py")


def run_check(path):
    result = subprocess.run([sys.executable, str(CHECK), str(path)], capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


# A tiny world: two maps, three places, two people, the words and the cap.
TINY_CANON = """
DELETE FROM 人物; DELETE FROM 地点; DELETE FROM 地图; DELETE FROM 禁用词; DELETE FROM 属性词;
INSERT INTO 地图 VALUES ('终南山', 180, 220), ('峨眉山', 180, 220);
INSERT INTO 地点 VALUES ('重阳宫', '终南山', 72, 40, 1), ('华藏寺', '峨眉山', 80, 20, 1), ('报国寺', '峨眉山', 30, 170, 0);
INSERT INTO 人物 VALUES ('清虚真人', '全真教掌教', '重阳宫'), ('静慧师太', '峨眉派师太', '华藏寺');
INSERT INTO 属性词 VALUES ('生命'), ('真气'), ('外功伤害'), ('躲闪'), ('速度');
INSERT INTO 禁用词 VALUES ('气血', '生命'), ('内力', '真气'), ('外功攻击', '外功伤害'), ('闪避', '躲闪'), ('身法', '速度');
INSERT INTO 名胜古迹 VALUES ('重阳宫 — 终南山 (72,40)'), ('华藏寺 — 峨眉山 (80,20)');
INSERT INTO 剧情 VALUES ('第一章', '到终南山(72,40)的重阳宫拜见清虚真人。');
INSERT INTO 无双技能 VALUES ('回春术', 40, '恢复己方指定单位上限6%+300的生命。');
INSERT INTO 答题库 (题目, 答案, 分类) VALUES ('全真教的掌教是谁？', '清虚真人', '门派');
"""


def tiny_database(folder, damage):
    """The tiny world, sound, with damage (SQL) done to it."""
    path = pathlib.Path(folder) / "fixture.db"
    db = sqlite3.connect(path)
    for name in ("data/questions.sql", "data/schema.sql", "data/canon/canon.sql"):
        db.executescript((SOURCE / name).read_text(encoding="utf-8"))
    db.executescript(TINY_CANON + damage)
    db.commit()
    db.close()
    return path


class DataCheck(unittest.TestCase):
    def test_shipped_database_agrees_with_canon(self):
        code, output = run_check(DATABASE)
        self.assertEqual(code, 0, output)

    def test_sound_fixture_passes(self):
        with tempfile.TemporaryDirectory() as folder:
            code, output = run_check(tiny_database(folder, ""))
            self.assertEqual(code, 0, output)

    def test_each_damage_is_named(self):
        cases = [
            # (what is broken, damage, words the report must hold)
            ("scenic spot off its canon position",
             "UPDATE 名胜古迹 SET 名胜地址 = '重阳宫 — 终南山 (96,130)' WHERE 名胜地址 LIKE '重阳宫%'",
             ["名胜古迹", "重阳宫 — 终南山 (96,130)", "终南山(72,40)"]),
            ("walkthrough place off its canon position",
             "INSERT INTO 剧情 VALUES ('第二章', '前往峨眉山(30,170)的华藏寺。')",
             ["剧情 [第二章]", "华藏寺 应在 峨眉山(80,20)"]),
            ("canon place beyond its map's scale",
             "UPDATE 地点 SET x = 214, y = 287 WHERE 名称 = '报国寺'",
             ["地点 [报国寺]", "不在地图 峨眉山 的尺度内"]),
            ("walkthrough position that is no place",
             "INSERT INTO 隐藏任务 VALUES ('迷路', '走到终南山(1,2)附近。')",
             ["隐藏任务 [迷路]", "终南山(1,2) 不是地点表中的位置"]),
            ("canon scenic place missing from the list",
             "DELETE FROM 名胜古迹 WHERE 名胜地址 LIKE '华藏寺%'",
             ["名胜古迹 [华藏寺]", "不在名胜列表中"]),
            ("stat word outside the vocabulary",
             "INSERT INTO 无双技能 VALUES ('纳气诀', 40, '恢复己方指定单位上限6%+200的内力。')",
             ["无双技能 [纳气诀]", "“内力”", "“真气”"]),
            ("drift word in a question",
             "INSERT INTO 答题库 (题目, 答案, 分类) VALUES ('黄宝石加什么？', '气血', '游戏常识')",
             ["答题库", "“气血”"]),
            ("acupoint effect the simulator does not compute",
             "INSERT INTO 任务大全 VALUES ('经脉', '命门每级外功伤害加5；曲池每级外功伤害加1。')",
             ["任务大全 [经脉]", "曲池不加外功伤害"]),
            ("gem synthesis other than the calculator's",
             "INSERT INTO 任务大全 VALUES ('宝石', '三颗同种同级的宝石可以合成一颗高一级的宝石。')",
             ["任务大全 [宝石]", "三颗同种同级"]),
            ("skill above the rage cap",
             "INSERT INTO 无双技能 VALUES ('倒转轮回', 150, '复活己方全体倒地单位。')",
             ["无双技能 [倒转轮回]", "150"]),
            ("skill below no rage",
             "INSERT INTO 无双技能 VALUES ('必中', -5, '装备特技，被动生效。')",
             ["无双技能 [必中]", "-5"]),
            ("person in a second place by name",
             "INSERT INTO 阵法简介 VALUES ('九字连环阵', '可在峨眉山报国寺向静慧师太换取。')",
             ["阵法简介 [九字连环阵]", "静慧师太 站在 华藏寺，文中却在 报国寺"]),
            ("person named without the title in a second place",
             "INSERT INTO 阵法简介 VALUES ('天地三才阵', '可在峨眉山报国寺向知客道长清虚换取。')",
             ["阵法简介 [天地三才阵]", "清虚真人 站在 重阳宫，文中却在 报国寺"]),
            ("person in a second place by position",
             "INSERT INTO 任务大全 VALUES ('拜师', '在峨眉山(30,170)找清虚真人。')",
             ["任务大全 [拜师]", "清虚真人", "峨眉山(30,170)"]),
            ("corner brackets in a title",
             "INSERT INTO 隐藏任务 VALUES ('「断剑」的主人', '拾到断剑。')",
             ["隐藏任务 [「断剑」的主人]", "标题只用“”作引号"]),
            ("straight quotes in a title",
             "INSERT INTO 任务大全 VALUES ('胡商''阿里''的驼队', '护送驼队。')",
             ["任务大全 [胡商'阿里'的驼队]", "标题只用“”作引号"]),
            ("answer carrying an option letter",
             "INSERT INTO 答题库 (题目, 答案, 分类) VALUES ('明朝抗倭名将是？A.戚继光 B.于谦', 'A.戚继光', '历史')",
             ["答题库", "答案带选项字母：A.戚继光"]),
            ("question without a category of the bank",
             "INSERT INTO 答题库 (题目, 答案) VALUES ('没有分类的题', '无')",
             ["答题库", "分类“玩家添加”"]),
        ]
        for what, damage, words in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                code, output = run_check(tiny_database(folder, damage))
                self.assertEqual(code, 1, f"{what}: the check passed\n{output}")
                for word in words:
                    self.assertIn(word, output, f"{what}: the report does not name it")


class BuildStep(unittest.TestCase):
    """A seed that breaks a row rule stops the build, which names the row."""

    def build(self, seed):
        with tempfile.TemporaryDirectory() as folder:
            seed_file = pathlib.Path(folder) / "50_broken.sql"
            seed_file.write_text("-- A seed with one bad row.\n" + seed, encoding="utf-8")
            out = pathlib.Path(folder) / "SJK.db"
            scripts = [SOURCE / "data/questions.sql", SOURCE / "data/question_spelling.sql", SOURCE / "data/schema.sql",
                       *sorted((SOURCE / "data/canon").glob("*.sql")), SOURCE / "data/constraints.sql", seed_file]
            result = subprocess.run([BUILD_STEP, str(out), *map(str, scripts)], capture_output=True, text=True)
            return result.returncode, result.stderr, out.exists()

    def test_sound_seed_builds(self):
        code, errors, made = self.build(
            "INSERT INTO 无双技能 (技能名称, 所需怒气, 技能描述) VALUES ('回春术', 40, '恢复生命。');\n")
        self.assertEqual((code, made), (0, True), errors)

    def test_broken_rows_stop_the_build(self):
        good_skill = "INSERT INTO 无双技能 (技能名称, 所需怒气, 技能描述) VALUES ('回春术', 40, '恢复生命。');\n"
        level = "INSERT INTO 生活技能 (等级, 帮派经验, 帮派金钱, 需要帮贡, NPC经验, NPC金钱, 需要人气) VALUES (3, 1, 1, 1, 1, 1, 1);\n"
        cases = [
            ("rage above the cap", "INSERT INTO 无双技能 (技能名称, 所需怒气, 技能描述) VALUES ('倒转轮回', 150, '复活。');\n",
             "'倒转轮回', 150"),
            ("rage below zero", "INSERT INTO 无双技能 (技能名称, 所需怒气, 技能描述) VALUES ('必中', -1, '被动。');\n",
             "'必中', -1"),
            ("repeated skill name", good_skill + good_skill, ":3:"),
            ("blank title", "INSERT INTO 剧情 (标题, 剧情内容) VALUES ('  ', '正文');\n", "剧情"),
            ("absent text", "INSERT INTO 阵法简介 (阵法名称, 阵法介绍) VALUES ('一字长蛇阵', NULL);\n", "一字长蛇阵"),
            ("repeated quest title", "INSERT INTO 任务大全 (标题, 活动内容) VALUES ('夜袭', '一');\n"
             "INSERT INTO 任务大全 (标题, 活动内容) VALUES ('夜袭', '二');\n", "'夜袭', '二'"),
            ("repeated life-skill level", level + level, ":3:"),
            ("blank category", "INSERT INTO 答题库 (题目, 答案, 分类) VALUES ('空分类', '无', ' ');\n", "空分类"),
            ("blank answer", "INSERT INTO 答题库 (题目, 答案, 分类) VALUES ('空答案', ' ', '历史');\n", "空答案"),
            ("blank scenic spot", "INSERT INTO 名胜古迹 (名胜地址) VALUES ('');\n", "名胜古迹"),
        ]
        for what, seed, named in cases:
            with self.subTest(what):
                code, errors, made = self.build(seed)
                self.assertNotEqual(code, 0, f"{what}: the build succeeded")
                self.assertFalse(made, f"{what}: a database was left behind")
                self.assertIn("50_broken.sql", errors, f"{what}: the seed file is not named\n{errors}")
                self.assertIn(named, errors, f"{what}: the offending row is not named\n{errors}")


class GameQuestions(unittest.TestCase):
    def answer(self, question):
        db = sqlite3.connect(f"file:{DATABASE}?mode=ro", uri=True)
        row = db.execute("SELECT 答案 FROM 答题库 WHERE 题目 = ?", (question,)).fetchone()
        db.close()
        self.assertIsNotNone(row, f"no question {question}")
        return row[0]

    def test_figures_worked_by_hand(self):
        cases = [
            # the first entry of the level table
            ("人物从1级升到2级需要多少经验？", "89"),
            # 89 + 195 + 373 + 650 + 1049 + 1597 + 2318 + 3238 + 4384
            ("人物从1级升到10级共需多少经验？", "13893"),
            # 10 × 10 × 2000 + 10000 and 70 × 70 × 2000 + 10000
            ("10级人物最多可以携带多少金钱？", "210000"),
            ("70级人物最多可以携带多少金钱？", "9810000"),
            ("穴位从0级练到1级需要多少银两？", "6"),
            # 17 + 35 + 55 + 82 + 110 + 154 + 198 + 253 + 319 + 418
            ("穴位从0级练到10级共需多少经验？", "1641"),
            # two gems a level: 2^4 and 2^14
            ("合成一颗5级宝石需要多少颗1级宝石？", "16"),
            ("合成一颗15级宝石需要多少颗1级宝石？", "16384"),
            ("生活技能在帮派从0级学到1级需要多少帮贡？", "3"),
            ("重阳宫的坐标是多少？", "终南山(72,40)"),
            ("静慧师太在哪里？", "华藏寺（峨眉山(80,20)）"),
            ("无双技能“狮子吼”所需怒气是多少？", "80点"),
            ("无双技能“珍宝”所需怒气是多少？", "不耗怒气"),
            ("怒气上限是多少点？", "100点"),
            ("命门穴每练一级加多少外功伤害？", "5"),
        ]
        for question, answer in cases:
            with self.subTest(question):
                self.assertEqual(self.answer(question), answer)

    def test_committed_questions_are_current(self):
        with tempfile.TemporaryDirectory() as folder:
            fresh = pathlib.Path(folder) / "questions.sql"
            subprocess.run([sys.executable, str(SOURCE / "data/tools/make_game_questions.py"), str(fresh)],
                           check=True, capture_output=True)
            committed = (SOURCE / "data/seed/11_game_questions.sql").read_text(encoding="utf-8")
            self.assertEqual(fresh.read_text(encoding="utf-8"), committed,
                             "run data/tools/make_game_questions.py after changing the tables it reads")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
