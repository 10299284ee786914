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
    -- Category of the question; a question the player adds or imports is 玩家添加.
    分类   TEXT NOT NULL DEFAULT '玩家添加',
    题目键 TEXT
);
CREATE INDEX 答题库_题目键 ON 答题库 (题目键);

-- Search index of 题目, kept by the triggers below so that a bank written by
-- any SQLite client stays searchable. Each question is indexed by every
-- character and every pair of neighbouring characters (ASCII letters in
-- lower case, as LIKE compares them), each written as the hex of its UTF-8
-- bytes so that one token is one character or pair whatever the tokenizer
-- makes of punctuation. A search looks up the pairs of the typed text (its
-- one character when it has only one), which narrows the bank to the
-- questions holding all of them, and the same LIKE as a plain search
-- decides. Contentless with no positions and no row sizes: the smallest
-- index that answers "which questions hold this token".
CREATE VIRTUAL TABLE 题目索引 USING fts5(词, content = '', detail = none, columnsize = 0, tokenize = 'ascii');

CREATE TRIGGER 题目索引_新增 AFTER INSERT ON 答题库 WHEN length(NEW.题目) > 0
BEGIN
    INSERT INTO 题目索引 (rowid, 词)
    SELECT NEW.ID, group_concat(词, ' ') FROM (
        WITH RECURSIVE 位置(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM 位置 WHERE n < length(NEW.题目))
        SELECT hex(lower(substr(NEW.题目, n, 1))) AS 词 FROM 位置
        UNION ALL
        SELECT hex(lower(substr(NEW.题目, n, 2))) FROM 位置 WHERE n < length(NEW.题目));
END;

-- A contentless index forgets a question by being told its tokens again.
CREATE TRIGGER 题目索引_删除 AFTER DELETE ON 答题库 WHEN length(OLD.题目) > 0
BEGIN
    INSERT INTO 题目索引 (题目索引, rowid, 词)
    SELECT 'delete', OLD.ID, group_concat(词, ' ') FROM (
        WITH RECURSIVE 位置(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM 位置 WHERE n < length(OLD.题目))
        SELECT hex(lower(substr(OLD.题目, n, 1))) AS 词 FROM 位置
        UNION ALL
        SELECT hex(lower(substr(OLD.题目, n, 2))) FROM 位置 WHERE n < length(OLD.题目));
END;

CREATE TRIGGER 题目索引_修改前 BEFORE UPDATE OF ID, 题目 ON 答题库 WHEN length(OLD.题目) > 0
BEGIN
    INSERT INTO 题目索引 (题目索引, rowid, 词)
    SELECT 'delete', OLD.ID, group_concat(词, ' ') FROM (
        WITH RECURSIVE 位置(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM 位置 WHERE n < length(OLD.题目))
        SELECT hex(lower(substr(OLD.题目, n, 1))) AS 词 FROM 位置
        UNION ALL
        SELECT hex(lower(substr(OLD.题目, n, 2))) FROM 位置 WHERE n < length(OLD.题目));
END;

CREATE TRIGGER 题目索引_修改后 AFTER UPDATE OF ID, 题目 ON 答题库 WHEN length(NEW.题目) > 0
BEGIN
    INSERT INTO 题目索引 (rowid, 词)
    SELECT NEW.ID, group_concat(词, ' ') FROM (
        WITH RECURSIVE 位置(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM 位置 WHERE n < length(NEW.题目))
        SELECT hex(lower(substr(NEW.题目, n, 1))) AS 词 FROM 位置
        UNION ALL
        SELECT hex(lower(substr(NEW.题目, n, 2))) FROM 位置 WHERE n < length(NEW.题目));
END;
