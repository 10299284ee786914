-- Game database of the toolbox. The build runs this file and then every
-- file of data/seed/ in name order through sqlite3 to make data/SJK.db.
-- Rows are read back in stored (rowid) order; no list is sorted.

-- Settings row: ID 1 bounds every level picker.
CREATE TABLE 后台系统 (
    ID   INTEGER PRIMARY KEY,
    DJ   INTEGER,   -- highest character level
    JN   INTEGER,   -- highest meridian (acupoint) level
    SHJN INTEGER    -- highest life-skill level
);

-- Exam question bank. IDs are assigned on insert and never reused.
CREATE TABLE 答题库 (
    ID   INTEGER PRIMARY KEY AUTOINCREMENT,
    题目 TEXT,
    答案 TEXT
);

-- Character index of 题目, kept by the triggers below: which questions hold
-- each character (ASCII letters in lower case, as LIKE compares them) and in
-- how many questions each character occurs. A search reads only the
-- questions that hold the rarest character of the typed text and checks
-- those with the same LIKE, instead of reading the whole bank.
CREATE TABLE 题目字 (
    字 TEXT NOT NULL,
    ID INTEGER NOT NULL,
    PRIMARY KEY (字, ID)
) WITHOUT ROWID;
CREATE TABLE 题目字频 (
    字 TEXT PRIMARY KEY,
    数 INTEGER NOT NULL
) WITHOUT ROWID;

CREATE TRIGGER 题目字_新增 AFTER INSERT ON 答题库
BEGIN
    INSERT INTO 题目字 (字, ID)
    WITH RECURSIVE 位置(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM 位置 WHERE n < length(NEW.题目))
    SELECT DISTINCT lower(substr(NEW.题目, n, 1)), NEW.ID FROM 位置 WHERE length(NEW.题目) > 0;
END;

CREATE TRIGGER 题目字_删除 AFTER DELETE ON 答题库
BEGIN
    DELETE FROM 题目字 WHERE ID = OLD.ID AND 字 IN (
        WITH RECURSIVE 位置(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM 位置 WHERE n < length(OLD.题目))
        SELECT lower(substr(OLD.题目, n, 1)) FROM 位置);
END;

-- A changed question leaves the index as a deleted and a new one would.
CREATE TRIGGER 题目字_修改 AFTER UPDATE OF ID, 题目 ON 答题库
BEGIN
    DELETE FROM 题目字 WHERE ID = OLD.ID AND 字 IN (
        WITH RECURSIVE 位置(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM 位置 WHERE n < length(OLD.题目))
        SELECT lower(substr(OLD.题目, n, 1)) FROM 位置);
    INSERT INTO 题目字 (字, ID)
    WITH RECURSIVE 位置(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM 位置 WHERE n < length(NEW.题目))
    SELECT DISTINCT lower(substr(NEW.题目, n, 1)), NEW.ID FROM 位置 WHERE length(NEW.题目) > 0;
END;

CREATE TRIGGER 题目字频_加 AFTER INSERT ON 题目字
BEGIN
    INSERT INTO 题目字频 (字, 数) VALUES (NEW.字, 1) ON CONFLICT (字) DO UPDATE SET 数 = 数 + 1;
END;

CREATE TRIGGER 题目字频_减 AFTER DELETE ON 题目字
BEGIN
    UPDATE 题目字频 SET 数 = 数 - 1 WHERE 字 = OLD.字;
END;

-- Walkthrough collections: titles are matched exactly.
CREATE TABLE 剧情 (
    标题     TEXT,
    剧情内容 TEXT
);
CREATE TABLE 隐藏任务 (
    标题     TEXT,
    活动内容 TEXT
);
CREATE TABLE 任务大全 (
    标题     TEXT,
    活动内容 TEXT
);

-- One row per life-skill level: the cost of training from this level to the next.
CREATE TABLE 生活技能 (
    等级     INTEGER,
    帮派经验 INTEGER,
    帮派金钱 INTEGER,
    需要帮贡 INTEGER,
    NPC经验  INTEGER,
    NPC金钱  INTEGER,
    需要人气 INTEGER
);

CREATE TABLE 无双技能 (
    技能名称 TEXT,
    所需怒气 INTEGER,
    技能描述 TEXT
);

-- One scenic spot per row, "name — map (x,y)" in one text.
CREATE TABLE 名胜古迹 (
    名胜地址 TEXT
);

CREATE TABLE 阵法简介 (
    阵法名称 TEXT,
    阵法介绍 TEXT
);
