/*
 * Runs the question search on a thread of its own. QuestionSearch, on the window's thread, and
 * SearchWorker share one atomic generation counter. start raises the counter, interrupts the
 * running statement and queues a search tagged with the new value, and both sides drop work or
 * results whose tag is no longer current. A search reads its first page and then counts its
 * matches; fetchMore queues further pages of the same search. Two awaiting flags record whether
 * rows or a count are still due, and isBusy reads them.
 */
#include "knowledge/QuestionSearch.h"

#include "db/QuestionReader.h"

namespace knowledge {

// Lives on the search thread and owns the connections it reads through.
class SearchWorker : public QObject
{
    Q_OBJECT

public:
    explicit SearchWorker(const std::atomic<int> &generation)
        : m_current(generation)
    {
    }

    // From the window's thread: the statement running now stops.
    void interrupt() { m_reader.interrupt(); }

    // Before the first keystroke: the bank read into memory for near matches.
    void prepare()
    {
        // Generation 0 means no search has started yet; if start got in first, the bank is not
        // read in here.
        if (m_current.load() == 0)
            m_reader.prepareNearMatches();
    }

    void search(int generation, const QString &text, const QString &category)
    {
        // Checked on the worker thread, so a search that was superseded while queued never reaches
        // the database.
        if (generation != m_current.load())
            return; // a newer keystroke is queued already
        // Remembered so that more() and readPage know which search the pages belong to.
        m_generation = generation;
        m_reader.start(text, db::QuestionReader::Reading::Indexed, db::QuestionReader::Matches::ExactThenNear,
                       category);
        // After a failed or superseded first page no count is made; onRows then stops waiting for
        // one.
        if (!readPage(QuestionSearch::FirstPageRows, true))
            return;
        QString error;
        const std::optional<qint64> count = m_reader.count(&error);
        // Counting can take a while, so its result is dropped if a newer search began meanwhile.
        if (generation == m_current.load())
            emit counted(generation, count.value_or(-1)); // -1: could not be counted
    }

    void more(int generation)
    {
        // A fetchMore queued for generation 4 behind start for 5 finds the counter at 5 and does
        // nothing.
        if (generation == m_generation && generation == m_current.load())
            readPage(QuestionSearch::MorePageRows, false);
    }

signals:
    void rowsRead(int generation, const db::QuestionRows &rows, bool first, bool atEnd, const QString &error,
                  bool busy);
    void counted(int generation, qint64 count);

private:
    bool readPage(qsizetype limit, bool first)
    {
        db::QuestionReader::Page page = m_reader.next(limit);
        // Checked after the read, because an interrupt from start makes next() return early with a
        // partial page.
        if (m_generation != m_current.load())
            return false; // interrupted for a newer search: nothing to show
        emit rowsRead(m_generation, page.rows, first, page.atEnd, page.error, page.busy);
        // Further work continues only when the page read without error.
        return page.error.isEmpty();
    }

    const std::atomic<int> &m_current;
    int m_generation = 0;
    db::QuestionReader m_reader;
};

QuestionSearch::QuestionSearch(QObject *parent)
    : QObject(parent)
    , m_worker(new SearchWorker(m_generation))
{
    // Registered so that the queued cross-thread signals can carry QuestionRows.
    qRegisterMetaType<db::QuestionRows>();
    // The worker lives on m_thread, so its signals reach onRows and onCount queued on this
    // object's thread.
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &SearchWorker::rowsRead, this, &QuestionSearch::onRows);
    connect(m_worker, &SearchWorker::counted, this, &QuestionSearch::onCount);
    m_thread.setObjectName(QStringLiteral("question search"));
    m_thread.start();
    // Queued to the worker; it runs once the thread's event loop is up.
    QMetaObject::invokeMethod(m_worker, &SearchWorker::prepare);
}

QuestionSearch::~QuestionSearch()
{
    // Raised before the interrupt, so whatever the cut-off statement still emits is already stale.
    ++m_generation; // whatever is queued is dropped
    m_worker->interrupt();
    // quit ends the thread's event loop once the worker's current call returns; wait blocks until
    // then.
    m_thread.quit();
    m_thread.wait();
}

void QuestionSearch::start(const QString &text, const QString &category)
{
    // Raised before the interrupt for the same reason as in the destructor; the queued lambda
    // carries the new value.
    const int generation = ++m_generation;
    m_text = text;
    m_worker->interrupt();
    m_awaitingRows = m_awaitingCount = true;
    // With m_worker as context, the lambda runs on the search thread.
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, generation, text, category] { worker->search(generation, text, category); });
}

void QuestionSearch::fetchMore()
{
    // The counter is not raised: the page belongs to the search already running.
    const int generation = m_generation.load();
    m_awaitingRows = true;
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, generation] { worker->more(generation); });
}

void QuestionSearch::onRows(int generation, const db::QuestionRows &rows, bool first, bool atEnd, const QString &error,
                            bool busy)
{
    if (generation != m_generation.load())
        return;
    m_awaitingRows = false;
    if (!error.isEmpty())
        m_awaitingCount = false; // no count follows a failed read
    emit rowsReady(rows, first, atEnd, error, busy);
}

void QuestionSearch::onCount(int generation, qint64 count)
{
    if (generation != m_generation.load())
        return;
    m_awaitingCount = false;
    // -1 means the count failed: nothing is awaited any more, but nothing is announced.
    if (count >= 0)
        emit countReady(count);
}

} // namespace knowledge

#include "QuestionSearch.moc"
