#pragma once

#include "exam/TextRecognition.h"
#include "knowledge/AnswerFinder.h"

#include <QObject>
#include <QThread>

#include <atomic>

namespace exam {

class LookupWorker;

// The exam window's work off its thread: finding the answers to a text, and
// reading the text of a picture of the screen. Only the latest request of
// each kind is answered; older ones still queued are dropped.
class ExamLookup : public QObject
{
    Q_OBJECT

public:
    // The best answer and the two after it.
    static constexpr qsizetype Candidates = 3;

    explicit ExamLookup(QObject *parent = nullptr);
    ~ExamLookup() override;

    void findAnswers(const QString &text);
    void readPicture(const exam::GreyPicture &picture);

signals:
    void answersFound(const QString &text, const knowledge::AnswerFinding &finding);
    void pictureRead(const exam::Recognition &recognition);

private:
    QThread m_thread;
    LookupWorker *m_worker;
    std::atomic<int> m_textRequest{0};
    std::atomic<int> m_pictureRequest{0};
};

} // namespace exam

Q_DECLARE_METATYPE(exam::GreyPicture)
Q_DECLARE_METATYPE(exam::Recognition)
Q_DECLARE_METATYPE(knowledge::AnswerFinding)
