#pragma once

#include <QList>
#include <QString>

namespace knowledge {

// One question that answers a text, with how well it matches: exact
// matches (the text is contained in 题目) score 1; near matches score below.
struct RankedAnswer
{
    qint64 id = 0;
    QString question;
    QString answer;
    double score = 0;
    bool exact = false;
};

struct AnswerFinding
{
    QList<RankedAnswer> answers; // best first
    QString error;               // why the bank could not be read
    bool ok() const { return error.isEmpty(); }
};

// The questions that best answer text, at most limit, best first: the exact
// matches in stored order, then near matches by similarity. Safe to call
// from any thread; used by the command line and the exam window.
AnswerFinding findAnswers(const QString &text, qsizetype limit);

} // namespace knowledge
