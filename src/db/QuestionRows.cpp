/*
 * Decodes the question, answer and category of a row from one shared UTF-8 buffer, and appends
 * single rows or whole pages to it. A row stores only where its answer, category and end fall. Its
 * question starts where the previous row ended, so rows are only ever appended in order.
 */
#include "db/QuestionRows.h"

namespace db {

QString QuestionRows::question(qsizetype row) const
{
    const qsizetype start = questionStart(row);
    return QString::fromUtf8(m_text.constData() + start, m_rows[row].answer - start);
}

QString QuestionRows::answer(qsizetype row) const
{
    const Row &r = m_rows[row];
    return QString::fromUtf8(m_text.constData() + r.answer, r.category - r.answer);
}

QString QuestionRows::category(qsizetype row) const
{
    const Row &r = m_rows[row];
    return QString::fromUtf8(m_text.constData() + r.category, r.end - r.category);
}

QList<Question> QuestionRows::toList() const
{
    QList<Question> out;
    out.reserve(size());
    for (qsizetype row = 0; row < size(); ++row)
        out.append(at(row));
    return out;
}

void QuestionRows::append(qint64 id, QByteArrayView question, QByteArrayView answer, QByteArrayView category,
                          double score)
{
    m_text.append(question);
    const qsizetype answerStart = m_text.size();
    m_text.append(answer);
    const qsizetype categoryStart = m_text.size();
    m_text.append(category);
    m_rows.append(Row{id, answerStart, categoryStart, m_text.size(), float(score)});
}

void QuestionRows::append(const QuestionRows &more)
{
    // Offsets in more count from the start of its own buffer, so each one is shifted by this
    // buffer's length: after 100 bytes here, a row ending at 12 in more ends at 112.
    const qsizetype offset = m_text.size();
    m_text.append(more.m_text);
    m_rows.reserve(m_rows.size() + more.m_rows.size());
    for (const Row &r : more.m_rows)
        m_rows.append({r.id, r.answer + offset, r.category + offset, r.end + offset, r.score});
}

} // namespace db
