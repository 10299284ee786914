#include "app/CommandLine.h"

#include "db/Connection.h"
#include "db/Statements.h"
#include "knowledge/QuestionTransfer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace app {
namespace {

// Exit statuses: something found or done, nothing found, bad input.
constexpr int Found = 0;
constexpr int NothingFound = 1;
constexpr int BadInput = 2;

void print(FILE *stream, const QString &text)
{
    std::fputs(text.toUtf8().constData(), stream);
    std::fputc('\n', stream);
}

int usage()
{
    print(stderr, QStringLiteral("用法：jyxz-toolbox answer [--json] [--limit N] 题目文字\n"
                                 "      jyxz-toolbox import 文件.csv\n"
                                 "      jyxz-toolbox export 文件.csv"));
    return BadInput;
}

int answer(QStringList arguments)
{
    bool json = false;
    qsizetype limit = 10;
    QStringList words;
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        if (argument == QLatin1String("--json")) {
            json = true;
        } else if (argument == QLatin1String("--limit")) {
            bool ok = false;
            limit = arguments.isEmpty() ? 0 : arguments.takeFirst().toInt(&ok);
            if (!ok || limit < 1)
                return usage();
        } else {
            words << argument;
        }
    }
    const QString text = words.join(u' ').trimmed();
    if (text.isEmpty())
        return usage();

    const auto found = db::searchQuestions(text);
    if (!found.ok()) {
        print(stderr, db::readFailure(QStringLiteral("题库"), found.error));
        return BadInput;
    }
    const QList<db::Question> matches = found.value->mid(0, limit);
    if (json) {
        QJsonArray rows;
        for (const db::Question &q : matches)
            rows.append(QJsonObject{{QStringLiteral("id"), q.id},
                                    {QStringLiteral("question"), q.question},
                                    {QStringLiteral("answer"), q.answer},
                                    {QStringLiteral("score"), 1.0},
                                    {QStringLiteral("exact"), true}});
        print(stdout, QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)));
    } else {
        for (const db::Question &q : matches)
            print(stdout, QStringLiteral("%1\t%2\t%3\t1.00\t精确").arg(q.id).arg(q.question, q.answer));
    }
    return matches.isEmpty() ? NothingFound : Found;
}

int transfer(const QStringList &arguments, knowledge::TransferOutcome (*action)(const QString &))
{
    if (arguments.size() != 1 || arguments.first().isEmpty())
        return usage();
    const knowledge::TransferOutcome outcome = action(arguments.first());
    print(outcome.ok ? stdout : stderr, outcome.message);
    return outcome.ok ? Found : BadInput;
}

} // namespace

bool isCommand(const QStringList &arguments)
{
    static const QStringList commands{QStringLiteral("answer"), QStringLiteral("import"), QStringLiteral("export")};
    return !arguments.isEmpty() && commands.contains(arguments.first());
}

std::optional<int> runCommand(const QStringList &arguments)
{
    if (!isCommand(arguments))
        return std::nullopt;
    const QString command = arguments.first();
    const QStringList rest = arguments.mid(1);
    if (command == QLatin1String("answer"))
        return answer(rest);
    if (command == QLatin1String("import"))
        return transfer(rest, knowledge::importQuestionFile);
    return transfer(rest, knowledge::exportPlayerQuestions);
}

} // namespace app
