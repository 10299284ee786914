#include "knowledge/AnswerFinder.h"

#include "db/Connection.h"
#include "db/Statements.h"

namespace knowledge {

AnswerFinding findAnswers(const QString &text, qsizetype limit)
{
    AnswerFinding finding;
    const auto found = db::searchQuestions(text);
    if (!found.ok()) {
        finding.error = db::readFailure(QStringLiteral("题库"), found.error);
        return finding;
    }
    for (const db::Question &q : found.value->mid(0, limit))
        finding.answers.append({q.id, q.question, q.answer, 1.0, true});
    return finding;
}

} // namespace knowledge
