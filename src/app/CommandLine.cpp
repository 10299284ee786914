/*
 * Runs the toolbox's window-less commands. runCommand checks the first argument against the known
 * command names and passes the rest to one handler per command. Each handler parses its own
 * arguments and returns an exit status from the three constants below. answer takes its question
 * from the words or from a picture's recognised text and prints ranked matches, either as
 * tab-separated lines or as one compact JSON array. import and export share transfer;
 * set-mail-password reads a hidden line into the keyring; build decodes a share code and prints
 * its values. Malformed arguments end in usage.
 */
#include "app/CommandLine.h"

#include "base/Settings.h"
#include "db/Connection.h"
#include "db/Statements.h"
#include "exam/TextRecognition.h"
#include "feedback/MailPassword.h"
#include "feedback/Mailer.h"
#include "knowledge/AnswerFinder.h"
#include "knowledge/QuestionTransfer.h"
#include "simulator/ShareCode.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace app {
namespace {

// Exit statuses: something found or done, nothing found, bad input.
constexpr int Found = 0;
constexpr int NothingFound = 1;
constexpr int BadInput = 2;

// The player is at the terminal and may have to answer the keyring's unlock prompt.
constexpr std::chrono::seconds KeyringPromptDeadline{60};

// Writes the text as UTF-8 and then a newline, so every message ends its line even when the text
// is empty; used for both standard output and standard error.
void print(FILE *stream, const QString &text)
{
    std::fputs(text.toUtf8().constData(), stream);
    std::fputc('\n', stream);
}

int usage()
{
    print(stderr,
          QStringLiteral("用法：jyxz-toolbox answer [--json] [--limit N] 题目文字\n"
                         "      jyxz-toolbox answer --image 图片文件 [--json] [--limit N]\n"
                         "      jyxz-toolbox import 文件.csv\n"
                         "      jyxz-toolbox export 文件.csv\n"
                         "      jyxz-toolbox set-mail-password（从标准输入读密码）\n"
                         "      jyxz-toolbox build [--json] 分享码"));
    // Every handler returns this on malformed arguments, so a script can tell bad input (2) from
    // no match (1).
    return BadInput;
}

// The question text read off a picture file; nothing (the reason printed)
// when the file is no picture or the model is missing.
std::optional<QString> textInPicture(const QString &path)
{
    // Reading the file and recognising its text each report failure as a non-empty error string.
    // Either failure yields nothing, and the caller then exits with BadInput.
    const exam::PictureFile file = exam::readPictureFile(path);
    if (!file.error.isEmpty()) {
        print(stderr, file.error);
        return std::nullopt;
    }
    const exam::Recognition read = exam::recognise(file.picture);
    if (!read.error.isEmpty()) {
        print(stderr, read.error);
        return std::nullopt;
    }
    // May be empty: a readable picture with no recognised text is not an error here, and answer
    // handles that case.
    return read.text;
}

int answer(QStringList arguments)
{
    bool json = false;
    QString picture;
    // Ten matches unless --limit gives another number.
    qsizetype limit = 10;
    QStringList words;
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        if (argument == QLatin1String("--json")) {
            json = true;
        } else if (argument == QLatin1String("--limit")) {
            bool ok = false;
            // With no value after --limit, ok stays false. A value that is not a number, or is
            // zero or negative, also ends in usage: --limit 5 sets 5, while --limit x or --limit 0
            // prints the usage.
            limit = arguments.isEmpty() ? 0 : arguments.takeFirst().toInt(&ok);
            if (!ok || limit < 1)
                return usage();
        } else if (argument == QLatin1String("--image")) {
            // --image needs a following argument; an empty one, or none at all, gives usage.
            picture = arguments.isEmpty() ? QString() : arguments.takeFirst();
            if (picture.isEmpty())
                return usage();
        } else {
            // Anything else, unknown options included, is a word of the question. Words are joined
            // with single spaces, so "answer a b" asks "a b".
            words << argument;
        }
    }
    QString text = words.join(u' ').trimmed();
    if (!picture.isEmpty()) {
        // Question words and --image exclude each other; giving both is bad input.
        if (!text.isEmpty())
            return usage();
        const std::optional<QString> read = textInPicture(picture);
        if (!read)
            return BadInput;
        // A readable picture without text is a question that matched nothing.
        if (read->isEmpty()) {
            print(stderr, QStringLiteral("图片中没有认出文字"));
            // A caller that asked for --json still gets an empty array on standard output, so its
            // parser sees valid JSON.
            if (json)
                print(stdout, QStringLiteral("[]"));
            return NothingFound;
        }
        text = *read;
    }
    // Neither words nor a picture were given.
    if (text.isEmpty())
        return usage();

    // Rows another program wrote get their pinyin first, as at the window's start.
    db::spellPlayerQuestions();
    // A failed lookup prints its error to standard error and exits with BadInput, kept apart from
    // an empty result.
    const knowledge::AnswerFinding found = knowledge::findAnswers(text, limit);
    if (!found.ok()) {
        print(stderr, found.error);
        return BadInput;
    }
    const QList<knowledge::RankedAnswer> &matches = found.answers;
    if (json) {
        QJsonArray rows;
        for (const knowledge::RankedAnswer &match : matches)
            rows.append(QJsonObject{{QStringLiteral("id"), match.id},
                                    {QStringLiteral("question"), match.question},
                                    {QStringLiteral("answer"), match.answer},
                                    {QStringLiteral("score"), match.score},
                                    {QStringLiteral("exact"), match.exact}});
        // Compact output keeps the whole array on one line of standard output.
        print(stdout, QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)));
    } else {
        // Plain form, tab-separated: id, question, answer, the score with two decimals, and an
        // exact-or-similar mark. For example, a score of 0.8 prints as 0.80.
        for (const knowledge::RankedAnswer &match : matches)
            print(stdout, QStringLiteral("%1\t%2\t%3\t%4\t%5")
                              .arg(match.id)
                              .arg(match.question, match.answer)
                              .arg(match.score, 0, 'f', 2)
                              .arg(match.exact ? QStringLiteral("精确") : QStringLiteral("相似")));
    }
    // An empty list exits with NothingFound, whether or not --json was given.
    return matches.isEmpty() ? NothingFound : Found;
}

// Shared by import and export; exactly one non-empty file name is required. The action's message
// goes to standard output on success and to standard error on failure.
int transfer(const QStringList &arguments, knowledge::TransferOutcome (*action)(const QString &))
{
    if (arguments.size() != 1 || arguments.first().isEmpty())
        return usage();
    const knowledge::TransferOutcome outcome = action(arguments.first());
    print(outcome.ok ? stdout : stderr, outcome.message);
    return outcome.ok ? Found : BadInput;
}

// One line of standard input; typed at a terminal, it is not echoed.
QString readSecretLine()
{
    // The prompt and echo suppression happen only when standard input is a terminal whose
    // attributes could be read; piped input is read as it comes, with no prompt.
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal && tcgetattr(STDIN_FILENO, &saved) == 0) {
        std::fputs("邮箱密码：", stderr);
        std::fflush(stderr);
        termios quiet = saved;
        // Only ECHO is cleared, so the saved settings can be put back unchanged afterwards.
        // TCSAFLUSH also discards input typed before the change.
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    // Reads bytes up to a newline or end of input; the newline itself is not kept.
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar())
        line.push_back(char(c));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // The Enter key the player pressed was not echoed, so a newline is written to start the
        // next message on its own line.
        std::fputc('\n', stderr);
    }
    // A trailing carriage return from CRLF input is dropped, so "abc\r" becomes "abc".
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // The bytes are taken as UTF-8.
    return QString::fromStdString(line);
}

int setMailPassword(const QStringList &arguments)
{
    if (!arguments.isEmpty())
        return usage();
    const QString password = readSecretLine();
    // An empty line, or end of input straight away, stores nothing.
    if (password.isEmpty()) {
        print(stderr, QStringLiteral("没有读到密码：请在标准输入给出一行密码"));
        return BadInput;
    }
    const QString file = QDir::toNativeSeparators(base::settingsFile());
    // The store is given KeyringPromptDeadline for an unlock prompt. A failure exits with
    // NothingFound rather than BadInput and names the settings file as the plaintext alternative.
    if (const QString problem = feedback::storeKeyringPassword(password, KeyringPromptDeadline); !problem.isEmpty()) {
        print(stderr,
              QStringLiteral("没有存入：%1。密码也可写在 %2 的 [mail] password 中（明文保存）").arg(problem, file));
        return NothingFound;
    }
    print(stdout, QStringLiteral("邮箱密码已存入系统密钥环"));
    // After a successful store, a plaintext password still left in the settings file is reported
    // so it can be deleted; the exit status stays Found.
    if (feedback::settingsHoldPassword())
        print(stdout, QStringLiteral("%1 的 [mail] 中仍有明文的 password，请删去这一行").arg(file));
    return Found;
}

// A shared build and the values it gives, as the simulator shows them.
int build(const QStringList &arguments)
{
    // --json may appear anywhere. Every copy is removed, and exactly one remaining argument must
    // be left as the share code.
    const bool json = arguments.contains(QLatin1String("--json"));
    QStringList codes = arguments;
    codes.removeAll(QStringLiteral("--json"));
    if (codes.size() != 1)
        return usage();
    const simulator::SharedBuild shared = simulator::buildFromShareCode(codes.first());
    if (!shared.build) {
        print(stderr, shared.error); // no build found in the code
        return NothingFound;
    }
    const simulator::Build &b = *shared.build;
    if (!json) {
        // Without --json, each build line prints as its name, a tab, and its text.
        for (const simulator::BuildLine &line : simulator::buildLines(b))
            print(stdout, line.name + u'\t' + line.text);
        return Found;
    }
    // Grouped as the window groups them; a value that is no number is null.
    const simulator::BuildValues values = simulator::buildValues(b);
    const auto name = [](const char *text) { return QString::fromUtf8(text); };
    QJsonObject points, attributes, derived, acupoints;
    // points holds the raw assigned points and attributes the computed attribute values, both
    // keyed by the same attribute names.
    for (int i = 0; i < simulator::AttributeCount; ++i) {
        points.insert(name(simulator::AttributeNames[i]), b.points[i]);
        attributes.insert(name(simulator::AttributeNames[i]), values.points.attributes[i].toDouble());
    }
    for (int k = 0; k < simulator::StatCount; ++k)
        derived.insert(name(simulator::StatNames[k]), values.stats[k] ? QJsonValue(*values.stats[k]) : QJsonValue());
    for (int j = 0; j < simulator::AcupointCount; ++j) {
        const auto &level = b.acupoints[j];
        // An acupoint with no level set becomes null rather than zero.
        acupoints.insert(name(simulator::AcupointNames[j]), level ? QJsonValue(*level) : QJsonValue());
    }
    // "code" is the share code encoded again from the decoded build.
    const QJsonObject reply{{QStringLiteral("code"), simulator::shareCode(b)},
                            {QStringLiteral("role"), simulator::roleName(b.role)},
                            {QStringLiteral("sect"), b.sect},
                            {QStringLiteral("level"), b.level},
                            {QStringLiteral("points"), points},
                            {QStringLiteral("attributes"), attributes},
                            {QStringLiteral("potential"), values.points.potential.toDouble()},
                            {QStringLiteral("derived"), derived},
                            {QStringLiteral("acupoints"), acupoints}};
    print(stdout, QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
    return Found;
}

} // namespace

bool isCommand(const QStringList &arguments)
{
    // Built once; only the first argument is compared, and the comparison is exact and
    // case-sensitive.
    static const QStringList commands{QStringLiteral("answer"), QStringLiteral("import"), QStringLiteral("export"),
                                      QStringLiteral("set-mail-password"), QStringLiteral("build")};
    return !arguments.isEmpty() && commands.contains(arguments.first());
}

std::optional<int> runCommand(const QStringList &arguments)
{
    // Not a command, so the caller goes on to start the windows.
    if (!isCommand(arguments))
        return std::nullopt;
    const QString command = arguments.first();
    const QStringList rest = arguments.mid(1);
    if (command == QLatin1String("answer"))
        return answer(rest);
    if (command == QLatin1String("import"))
        return transfer(rest, knowledge::importQuestionFile);
    if (command == QLatin1String("set-mail-password"))
        return setMailPassword(rest);
    if (command == QLatin1String("build"))
        return build(rest);
    // Once isCommand has passed and the four names above are ruled out, export is the only command
    // left.
    return transfer(rest, knowledge::exportPlayerQuestions);
}

} // namespace app
