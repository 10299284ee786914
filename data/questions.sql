-- The question bank: the shipped game database and each player's own
-- database hold these same tables, so every question statement reads both.
-- Shipped questions are numbered from 1; a player's own from
-- 1,000,000,001, so the numbers of both stay unique and stable when a newer
-- shipped database is installed.

-- Exam question bank. IDs are assigned on insert and never reused.
-- 题目键 is the question as the bank compares questions for duplicates
-- (blanks and punctuation dropped, full and half width folded); the toolbox
-- fills it, as triggers cannot.
CREATE TABLE 答题库 (
    ID     INTEGER PRIMARY KEY AUTOINCREMENT,
    题目   TEXT,
    答案   TEXT,
    题目键 TEXT
);
CREATE INDEX 答题库_题目键 ON 答题库 (题目键);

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
