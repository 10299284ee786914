/*
 * Moves question CSV files in and out of the player's database. Each operation returns a
 * TransferOutcome whose message is ready to show. Every failure goes through one formatter that
 * names the action, the path in native form and the reason. Import checks the path and size,
 * parses with readQuestionCsv and hands the questions to db::importQuestions. Export reads
 * db::playerQuestions and writes through QSaveFile.
 */
#include "knowledge/QuestionTransfer.h"

#include "db/Statements.h"
#include "knowledge/QuestionCsv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace knowledge {
namespace {

// A question file is a few thousand questions at most; the cap keeps a
// wrong file (a device, a disk image) from being read into memory.
constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;

TransferOutcome failure(const char *action, const QString &path, const QString &reason)
{
    // On Windows, failure("导入", "C:/a.csv", "文件太大") reads 无法导入“C:\a.csv”：文件太大.
    return {false, QStringLiteral("无法%1“%2”：%3").arg(QString::fromUtf8(action), QDir::toNativeSeparators(path), reason)};
}

} // namespace

TransferOutcome importQuestionFile(const QString &path)
{
    const QFileInfo info(path);
    // Directories and paths that do not exist stop here.
    if (!info.isFile())
        return failure("导入", path, QStringLiteral("不是一个文件"));
    if (info.size() > MaxFileBytes)
        return failure("导入", path, QStringLiteral("文件太大"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure("导入", path, file.errorString());
    // The read is capped as well, in case the file grew after its size was checked.
    const CsvQuestions read = readQuestionCsv(file.read(MaxFileBytes));
    if (!read.error.isEmpty())
        return failure("导入", path, QStringLiteral("这不是题目文件（CSV，第一行为“题目,答案”）。") + read.error);
    const auto imported = db::importQuestions(read.questions);
    if (!imported.ok())
        return failure("导入", path, imported.error);
    // Added and duplicate counts come from the database; invalid rows come from the parse.
    return {true, QStringLiteral("导入 %1 道，跳过重复 %2 道，无效 %3 行")
                      .arg(imported.value->added)
                      .arg(imported.value->duplicates)
                      .arg(read.invalidRows)};
}

TransferOutcome exportPlayerQuestions(const QString &path)
{
    // The database is read before the file is opened, so a failed read creates or replaces no
    // file.
    const auto questions = db::playerQuestions();
    if (!questions.ok())
        return failure("导出到", path, questions.error);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure("导出到", path, file.errorString());
    file.write(writeQuestionCsv(*questions.value));
    // commit replaces the target only now; if writing or committing fails, the old file stays as
    // it was.
    if (!file.commit())
        return failure("导出到", path, file.errorString());
    return {true, QStringLiteral("已导出 %1 道题目到“%2”").arg(questions.value->size()).arg(QDir::toNativeSeparators(path))};
}

} // namespace knowledge
