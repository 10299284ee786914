-- Loose matching of 答题库.题目: for each question its text folded for
-- comparison (blanks and punctuation dropped, full and half width folded,
-- letters in lower case, Traditional characters as Simplified), its pinyin
-- and its pinyin initials. 拼音 and 首字母 give one entry per character of
-- 折叠, separated by blanks; a character with several common readings lists
-- them all, joined by '/' ("chong/zhong yang"); a character that is no
-- Chinese character stands for itself.
--
-- Triggers cannot compute pinyin or fold Traditional characters: the build
-- step fills these rows for the shipped database, and the toolbox for every
-- question it adds or imports and, at start, for any question that lacks
-- one. Every statement may run again on a bank that has them already.
CREATE TABLE IF NOT EXISTS 题目拼写 (
    ID     INTEGER PRIMARY KEY,
    折叠   TEXT NOT NULL,
    拼音   TEXT NOT NULL,
    首字母 TEXT NOT NULL
);

-- A question removed or changed by any client loses its row here, so the
-- next start spells it afresh instead of matching stale text.
CREATE TRIGGER IF NOT EXISTS 题目拼写_删除 AFTER DELETE ON 答题库
BEGIN
    DELETE FROM 题目拼写 WHERE ID = OLD.ID;
END;

CREATE TRIGGER IF NOT EXISTS 题目拼写_修改 AFTER UPDATE OF ID, 题目 ON 答题库
BEGIN
    DELETE FROM 题目拼写 WHERE ID = OLD.ID;
END;
