#pragma once

#include "db/QuestionRows.h"

#include <QObject>
#include <QThread>

#include <atomic>

namespace knowledge {

class SearchWorker;

// The question search off the window's thread, so typing never waits for
// the bank: start() begins a search and stops the one still running (SQLite
// is interrupted), the first page of rows arrives as soon as it is read, the
// number of matches a moment later, and further pages on request.
class QuestionSearch : public QObject
{
    Q_OBJECT

public:
    // Rows in the first page, and in each further one.
    static constexpr qsizetype FirstPageRows = 300;
    static constexpr qsizetype MorePageRows = 1000;

    explicit QuestionSearch(QObject *parent = nullptr);
    ~QuestionSearch() override;

    // category: only the questions of that 分类; empty for every one.
    void start(const QString &text, const QString &category = {});
    // The text of the search whose rows arrive (older searches' are dropped).
    const QString &text() const { return m_text; }
    // The next page of the current search (after its first has arrived).
    void fetchMore();
    // A search has been started whose rows or count have not arrived yet.
    bool isBusy() const { return m_awaitingRows || m_awaitingCount; }

signals:
    // first: the rows start the list anew; atEnd: no more pages. error: why
    // reading failed (the rows read before it are given); busy: because
    // another program holds the bank.
    void rowsReady(const db::QuestionRows &rows, bool first, bool atEnd, const QString &error, bool busy);
    void countReady(qint64 count);

private:
    void onRows(int generation, const db::QuestionRows &rows, bool first, bool atEnd, const QString &error, bool busy);
    void onCount(int generation, qint64 count);

    QThread m_thread;
    SearchWorker *m_worker;
    // The search whose results still count; older results are dropped.
    std::atomic<int> m_generation{0};
    QString m_text;
    bool m_awaitingRows = false;
    bool m_awaitingCount = false;
};

} // namespace knowledge
