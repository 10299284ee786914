// Reading exam questions off the screen: 200 shipped questions drawn as the
// game shows them (tests/support/QuestionPicture), each recognised with the
// model already loaded, then searched as the exam window searches.
//
// Figures: time per picture (preparation and recognition), characters read
// right (1 - edit distance / length), and how often the right question comes
// first: with the bank's search as it is, and with a plain character-pair
// similarity over the whole bank (what a near-match search can reach from
// the same text). Exit status 1 when the right question comes first for
// fewer than 95 % with the bank's search.

#include "QuestionPicture.h"

#include "base/Paths.h"
#include "db/Connection.h"
#include "db/Statements.h"
#include "exam/ScreenCapture.h"
#include "exam/TextRecognition.h"
#include "knowledge/AnswerFinder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Pictures = 200;

int editDistance(const QString &a, const QString &b)
{
    std::vector<int> row(size_t(b.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[size_t(j)];
            row[size_t(j)] = std::min({above + 1, row[size_t(j - 1)] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[size_t(b.size())];
}

QSet<QString> pairs(const QString &text)
{
    QSet<QString> set;
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        set.insert(text.mid(i, 2));
    return set;
}

// The question sharing the largest part of its character pairs with text (Dice).
qint64 mostAlike(const QString &text, const QList<db::Question> &bank)
{
    const QSet<QString> read = pairs(text);
    double best = -1;
    qint64 bestId = 0;
    for (const db::Question &q : bank) {
        const QSet<QString> own = pairs(q.question);
        const double score = 2.0 * double(QSet<QString>(read).intersect(own).size()) / double(read.size() + own.size());
        if (score > best) {
            best = score;
            bestId = q.id;
        }
    }
    return bestId;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QString problem;
    if (testsupport::questionFont(&problem).isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 2;
    }
    QTemporaryDir home;
    db::setDatabaseFile(QString::fromUtf8(TOOLBOX_GAME_DB));
    base::setPlayerDataDir(home.path());
    const auto bank = db::scanQuestions(QString());
    if (!bank.ok() || bank.value->size() < Pictures) {
        std::fprintf(stderr, "the shipped bank cannot be read\n");
        return 2;
    }
    const QList<db::Question> &questions = *bank.value;

    QElapsedTimer clock;
    clock.start();
    const exam::Recognition warmUp
        = exam::recognise(exam::greyOf(testsupport::drawQuestion(questions.first().question, 0)));
    if (!warmUp.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(warmUp.error));
        return 2;
    }
    std::printf("model loaded and first picture read: %lld ms\n", qint64(clock.elapsed()));

    std::vector<double> times;
    double characters = 0, charactersRight = 0;
    int firstBySearch = 0, firstBySimilarity = 0, readExactly = 0;
    const bool verbose = qEnvironmentVariableIsSet("EXAM_BENCH_VERBOSE");
    for (int i = 0; i < Pictures; ++i) {
        // Spread over the whole bank, each picture its own look.
        const db::Question &question = questions[qsizetype(i) * questions.size() / Pictures];
        const exam::GreyPicture picture = exam::greyOf(testsupport::drawQuestion(question.question, quint32(1000 + i)));
        clock.restart();
        const exam::Recognition read = exam::recognise(picture);
        times.push_back(double(clock.nsecsElapsed()) / 1e6);

        characters += double(question.question.size());
        charactersRight
            += double(std::max<qsizetype>(0, question.question.size() - editDistance(read.text, question.question)));
        readExactly += read.text == question.question;
        const knowledge::AnswerFinding found = knowledge::findAnswers(read.text, 3);
        const bool first = !found.answers.isEmpty() && found.answers.first().id == question.id;
        firstBySearch += first;
        firstBySimilarity += mostAlike(read.text, questions) == question.id;
        if (verbose && !first)
            std::printf("  %s\n  %s\n", qPrintable(question.question), qPrintable(read.text));
    }
    std::sort(times.begin(), times.end());
    double total = 0;
    for (const double t : times)
        total += t;
    std::printf("pictures: %d\n", Pictures);
    std::printf("time per picture: mean %.0f ms, median %.0f ms, 95th percentile %.0f ms, slowest %.0f ms\n",
                total / Pictures, times[Pictures / 2], times[Pictures * 95 / 100], times.back());
    std::printf("characters read right: %.1f %%; questions read exactly: %.1f %%\n", 100 * charactersRight / characters,
                100.0 * readExactly / Pictures);
    std::printf("right question first, bank's search: %.1f %%\n", 100.0 * firstBySearch / Pictures);
    std::printf("right question first, character-pair similarity: %.1f %%\n", 100.0 * firstBySimilarity / Pictures);
    return firstBySearch * 100 >= Pictures * 95 ? 0 : 1;
}
