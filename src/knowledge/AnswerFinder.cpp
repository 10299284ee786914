#include "knowledge/AnswerFinder.h"

#include "db/Connection.h"
#include "db/QuestionReader.h"

#include <mutex>

namespace knowledge {

AnswerFinding findAnswers(const QString &text, qsizetype limit)
{
    // One reader for every caller: its connections and the questions it
    // holds in memory for the near matches are kept between calls.
    static std::mutex readerInUse;
    static db::QuestionReader reader;
    const std::lock_guard lock(readerInUse);

    AnswerFinding finding;
    reader.start(text, db::QuestionReader::Reading::Indexed, db::QuestionReader::Matches::ExactThenNear);
    db::QuestionReader::Page page;
    // Exact matches come first; the near ones follow once every exact
    // match is read, so read on until limit rows or the end.
    while (!page.atEnd && page.rows.size() < limit) {
        db::QuestionReader::Page more = reader.next(limit - page.rows.size());
        page.rows.append(more.rows);
        page.atEnd = more.atEnd;
        if (!more.error.isEmpty()) {
            finding.error = db::readFailure(QStringLiteral("题库"), more.error);
            return finding;
        }
    }
    for (qsizetype row = 0; row < page.rows.size() && row < limit; ++row)
        finding.answers.append({page.rows.id(row), page.rows.question(row), page.rows.answer(row), page.rows.score(row),
                                page.rows.isExact(row)});
    return finding;
}

} // namespace knowledge
