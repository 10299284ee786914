#pragma once

// The statements of the question search. The benchmark runs the same text
// bare through SQLite to compare.
namespace db::questionsearch {

// The matching rule: 题目 contains the text (?1, a LIKE pattern with \ as
// escape), in stored order; ?2 is the last question number already read
// and ?3 the most rows to read; ?5 the one category (分类) kept, or NULL
// for every category.
inline constexpr char PlainSql[] = "SELECT ID, 题目, 答案, 分类 FROM 答题库 "
                                   "WHERE ID > ?2 AND 题目 LIKE ?1 ESCAPE '\\' AND (?5 IS NULL OR 分类 = ?5) "
                                   "ORDER BY ID LIMIT ?3";

// The same rows read through the search index: ?4 names the tokens the
// question must hold, and the same LIKE decides.
inline constexpr char IndexedSql[]
    = "SELECT q.ID, q.题目, q.答案, q.分类 FROM 题目索引 f CROSS JOIN 答题库 q ON q.ID = f.rowid "
      "WHERE 题目索引 MATCH ?4 AND f.rowid > ?2 AND q.题目 LIKE ?1 ESCAPE '\\' AND (?5 IS NULL OR q.分类 = ?5) "
      "ORDER BY f.rowid LIMIT ?3";

// The counts of the same searches: ?3 is the category, or NULL.
inline constexpr char PlainCountSql[]
    = "SELECT count(*) FROM 答题库 WHERE 题目 LIKE ?1 ESCAPE '\\' AND (?3 IS NULL OR 分类 = ?3)";
inline constexpr char IndexedCountSql[]
    = "SELECT count(*) FROM 题目索引 f CROSS JOIN 答题库 q ON q.ID = f.rowid "
      "WHERE 题目索引 MATCH ?2 AND q.题目 LIKE ?1 ESCAPE '\\' AND (?3 IS NULL OR q.分类 = ?3)";

// The index tokens of a search text (?1), as the triggers of
// data/questions.sql write them: its pairs of neighbouring characters, or
// its one character; nothing for an empty text.
inline constexpr char TokensSql[]
    = "WITH RECURSIVE 文(t) AS (SELECT lower(?1)), "
      "位置(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM 位置, 文 WHERE n < length(t) - 1) "
      "SELECT CASE WHEN length(t) = 1 THEN '\"' || hex(t) || '\"' "
      "ELSE (SELECT group_concat('\"' || hex(substr(t, n, 2)) || '\"', ' ') FROM 位置) END "
      "FROM 文 WHERE length(t) > 0";

} // namespace db::questionsearch
