#pragma once

#include "db/QuestionRows.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Questions as a CSV file (RFC 4180, UTF-8): the header 题目,答案 and one
// question per record. Players pass their own questions on this way.
namespace knowledge {

struct CsvQuestions
{
    QList<db::Question> questions; // blanks trimmed, both texts filled
    int invalidRows = 0;           // records without exactly a question and an answer
    QString error;                 // why the file is no question file; nothing is read then
};
CsvQuestions readQuestionCsv(const QByteArray &bytes);

QByteArray writeQuestionCsv(const QList<db::Question> &questions);

} // namespace knowledge
