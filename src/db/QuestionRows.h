#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace db {

struct Question
{
    qint64 id = 0;
    QString question;
    QString answer;
};

// The rows of a question search, kept as read: numbers and UTF-8 texts in
// one buffer. A search may list the whole bank on one keystroke; a text is
// decoded only when it is shown.
class QuestionRows
{
public:
    qsizetype size() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }

    qint64 id(qsizetype row) const { return m_rows[row].id; }
    // 1 for an exact match; below 1 for a near one (db/LooseBank.h).
    double score(qsizetype row) const { return m_rows[row].score; }
    bool isExact(qsizetype row) const { return m_rows[row].score >= 1; }
    QString question(qsizetype row) const;
    QString answer(qsizetype row) const;
    QString category(qsizetype row) const;
    Question at(qsizetype row) const { return {id(row), question(row), answer(row)}; }
    QList<Question> toList() const;

    void append(qint64 id, QByteArrayView question, QByteArrayView answer, QByteArrayView category, double score = 1);
    // The rows of a later page after these.
    void append(const QuestionRows &more);

private:
    struct Row
    {
        qint64 id;
        qsizetype answer; // where the answer starts in m_text; the question ends there
        qsizetype category; // where the category starts; the answer ends there
        qsizetype end; // where the category ends; the next question starts there
        float score;
    };
    qsizetype questionStart(qsizetype row) const { return row == 0 ? 0 : m_rows[row - 1].end; }

    QByteArray m_text;
    QList<Row> m_rows;
};

} // namespace db
