#pragma once

#include "db/LooseBank.h"
#include "db/QuestionRows.h"

#include <QString>

#include <array>
#include <mutex>
#include <optional>

struct sqlite3;

namespace db {

// Reads the questions of one search a page at a time, through connections
// it keeps open between pages and searches: the shipped questions, then the
// player's own, each in stored order. A file replaced or deleted while it
// is open is noticed before the next statement and opened anew (or
// reported). Used by one thread at a time; interrupt() from any thread.
class QuestionReader
{
public:
    // Through the search index, or by reading every question (the plain
    // statement the index must agree with).
    enum class Reading { Indexed, Scan };
    // The exact matches alone, or followed by the near ones (ranked, at
    // most NearLimit), which come after every exact match is read.
    enum class Matches { Exact, ExactThenNear };
    static constexpr qsizetype NearLimit = 200;

    QuestionReader();
    ~QuestionReader();
    QuestionReader(const QuestionReader &) = delete;
    QuestionReader &operator=(const QuestionReader &) = delete;

    // Starts a search for the questions whose 题目 contains text: every
    // character literally (', % and _ included), ASCII letters in either case;
    // only those of category (分类) when it is not empty.
    void start(const QString &text, Reading reading = Reading::Indexed, Matches matches = Matches::Exact,
               const QString &category = {});

    struct Page
    {
        QuestionRows rows;
        bool atEnd = false; // no more rows after these (also after a failure)
        QString error; // why reading failed; the rows read before stay
        bool busy = false; // it failed because another program holds the file
    };
    // The next rows of the search, at most limit.
    Page next(qsizetype limit);
    // How many questions the search finds, counted without reading them.
    std::optional<qint64> count(QString *error);

    // Reads the questions of both files into memory for the near matches
    // now, so that the first keystroke does not wait for it.
    void prepareNearMatches();

    // Stops the statement running now; it ends with an error.
    void interrupt();

private:
    struct OpenFile;
    QString readStore(OpenFile &file, qsizetype limit, QuestionRows &rows, bool *storeDone);
    // The near matches of the current search, read once per search.
    const QuestionRows *nearRows(QString *error);
    QString loadLooseBanks();

    std::array<OpenFile *, 2> m_files; // shipped, player's
    std::mutex m_handles; // guards opening and closing against interrupt()
    Reading m_reading = Reading::Indexed;
    bool m_nothing = false; // the text can match no question
    QString m_pattern;
    QString m_tokens;
    qsizetype m_store = 0;
    qint64 m_lastId = 0; // the last question number read from the current file
    QString m_text;
    QString m_category; // empty: every category
    Matches m_matches = Matches::Exact;
    std::optional<QuestionRows> m_near;
    bool m_nearRead = false; // the near rows have been handed out
};

} // namespace db
