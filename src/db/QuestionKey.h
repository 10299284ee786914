#pragma once

#include <QString>

namespace db {

// A question as the bank compares questions for duplicates: blanks and
// punctuation dropped, full-width forms folded to half width (NFKC) and
// letters case-folded. "科举 制度？" and "科举制度?" are the same question.
QString questionKey(const QString &question);

// Shipped questions are numbered below this; a player's own above it, so
// both stay unique and stable when a newer shipped database is installed.
inline constexpr qint64 PlayerQuestionIdBase = 1'000'000'000;

} // namespace db
