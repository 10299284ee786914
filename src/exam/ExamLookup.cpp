/*
 * Runs answer finding and picture recognition on a dedicated thread, so the exam window never
 * waits on them. Each request raises a per-kind atomic counter on the caller's thread and queues
 * the work with that number. The worker compares the number with the counter's current value and
 * skips work a newer request has superseded. Results come back through signals connected across
 * threads to ExamLookup's own signals. The destructor raises both counters before it stops and
 * joins the thread.
 */
#include "exam/ExamLookup.h"

namespace exam {

// Lives on the lookup thread.
class LookupWorker : public QObject
{
    Q_OBJECT

public:
    LookupWorker(const std::atomic<int> &textRequest, const std::atomic<int> &pictureRequest)
        : m_textRequest(textRequest)
        , m_pictureRequest(pictureRequest)
    {
    }

    // Run on the lookup thread; request is the counter value when the call was queued.
    void find(int request, const QString &text)
    {
        if (request != m_textRequest.load())
            return; // a newer keystroke is queued already
        const knowledge::AnswerFinding finding = knowledge::findAnswers(text, ExamLookup::Candidates);
        // A second check after the search, which can take a while: a keystroke during it makes
        // this result stale, so it is not sent.
        if (request == m_textRequest.load())
            emit answersFound(text, finding);
    }

    void recognisePicture(int request, const exam::GreyPicture &picture)
    {
        // Checked only before recognising; a newer picture sent meanwhile is still answered
        // afterwards.
        if (request == m_pictureRequest.load())
            emit pictureRead(recognise(picture));
    }

signals:
    void answersFound(const QString &text, const knowledge::AnswerFinding &finding);
    void pictureRead(const exam::Recognition &recognition);

private:
    // References into ExamLookup; they outlive the worker because the destructor waits for the
    // thread.
    const std::atomic<int> &m_textRequest;
    const std::atomic<int> &m_pictureRequest;
};

ExamLookup::ExamLookup(QObject *parent)
    : QObject(parent)
    , m_worker(new LookupWorker(m_textRequest, m_pictureRequest))
{
    // These types travel in queued signals and calls between threads, which needs them registered.
    qRegisterMetaType<exam::GreyPicture>();
    qRegisterMetaType<exam::Recognition>();
    qRegisterMetaType<knowledge::AnswerFinding>();
    m_worker->moveToThread(&m_thread);
    // The worker is deleted once the thread's event loop ends.
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &LookupWorker::answersFound, this, &ExamLookup::answersFound);
    connect(m_worker, &LookupWorker::pictureRead, this, &ExamLookup::pictureRead);
    m_thread.setObjectName(QStringLiteral("exam lookup"));
    m_thread.start();
}

ExamLookup::~ExamLookup()
{
    // Calls still queued when the loop stops now carry an older number and return without working.
    ++m_textRequest; // whatever is queued is dropped
    ++m_pictureRequest;
    m_thread.quit();
    m_thread.wait();
}

void ExamLookup::findAnswers(const QString &text)
{
    const int request = ++m_textRequest;
    // With m_worker as the context, the lambda runs on the lookup thread; request and text are
    // captured by value.
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, request, text] { worker->find(request, text); });
}

void ExamLookup::readPicture(const exam::GreyPicture &picture)
{
    const int request = ++m_pictureRequest;
    QMetaObject::invokeMethod(m_worker,
                              [worker = m_worker, request, picture] { worker->recognisePicture(request, picture); });
}

} // namespace exam

#include "ExamLookup.moc"
