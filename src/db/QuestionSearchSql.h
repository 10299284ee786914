#pragma once

// The statements of the question search. The benchmark runs the same text
// bare through SQLite to compare.
namespace db::questionsearch {

// The matching rule: 题目 contains the text, in stored order.
inline constexpr char PlainSql[] = "SELECT ID, 题目, 答案 FROM 答题库 WHERE 题目 LIKE ? ESCAPE '\\' ORDER BY ID";

// The same rows read through the character index: only the questions that
// hold the given character are checked with the same LIKE.
inline constexpr char IndexedSql[] = "SELECT q.ID, q.题目, q.答案 FROM 题目字 x CROSS JOIN 答题库 q ON q.ID = x.ID "
                                     "WHERE x.字 = ? AND q.题目 LIKE ? ESCAPE '\\' ORDER BY x.ID";

// The character of the text held by the fewest questions (folded as the
// index folds it), that number of questions, and the span of question
// numbers.
inline constexpr char RarestCharacterSql[]
    = "WITH RECURSIVE 文(t) AS (SELECT ?), "
      "位置(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM 位置, 文 WHERE n < length(t)) "
      "SELECT lower(substr(t, n, 1)) AS c, "
      "coalesce((SELECT 数 FROM 题目字频 WHERE 字 = lower(substr(t, n, 1))), 0) AS k, "
      "(SELECT max(ID) FROM 答题库) - (SELECT min(ID) FROM 答题库) + 1 "
      "FROM 位置, 文 ORDER BY k LIMIT 1";

// The index is used while the character is held by less than a third of
// the bank: beyond that, reading every question in stored order is as quick.
inline constexpr long long IndexWorthShare = 3;
inline bool indexWorthReading(long long questionsWithCharacter, long long numberSpan)
{
    return questionsWithCharacter * IndexWorthShare <= numberSpan;
}

} // namespace db::questionsearch
