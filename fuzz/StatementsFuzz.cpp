// The statements fed arbitrary search texts and titles, against a small
// database made at start. Every search must succeed, return only rows whose
// question holds the text literally, and return exactly the rows of the full
// scan in its order.
#include "base/Paths.h"
#include "db/Connection.h"
#include "db/Statements.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>

namespace {

QTemporaryDir *folder;

void makeDatabase(const QString &path)
{
    QByteArray sql;
    for (const char *file : {TOOLBOX_QUESTION_TABLES_FILE, TOOLBOX_SCHEMA_FILE}) {
        QFile schema(QString::fromUtf8(file));
        if (!schema.open(QIODevice::ReadOnly))
            std::abort();
        sql += schema.readAll();
    }
    sql += "INSERT INTO 后台系统 VALUES (1, 70, 69, 100);"
          "INSERT INTO 答题库 (题目, 答案) VALUES ('科举制度创立于哪个朝代？', '隋朝');"
          "INSERT INTO 答题库 (题目, 答案) VALUES ('上限6%+300', 'a_b');"
          "INSERT INTO 答题库 (题目, 答案) VALUES ('It''s \\ 50%_off ABC', 'x');"
          "INSERT INTO 答题库 (题目, 答案) VALUES ('是？是的，是。', 'y');"
          "INSERT INTO 答题库 (题目, 答案) VALUES ('aAbB 科科举举 𠀀😀', 'z');"
          "INSERT INTO 答题库 (题目, 答案) VALUES ('', 'empty');"
          "INSERT INTO 答题库 (题目, 答案) VALUES (NULL, 'null');"
          "INSERT INTO 剧情 VALUES ('第一章', '内容');"
          "INSERT INTO 隐藏任务 VALUES ('胡商''阿里''的驼队', '内容');";
    sqlite3 *db = nullptr;
    // sqlite3_exec runs the whole script, triggers included.
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK
        || sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
    sqlite3_close(db);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    folder = new QTemporaryDir;
    const QString path = folder->filePath(QStringLiteral("SJK.db"));
    makeDatabase(path);
    db::setDatabaseFile(path);
    // No player's database: only the shipped rows are searched.
    base::setPlayerDataDir(folder->filePath(QStringLiteral("player")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    const auto found = db::searchQuestions(text);
    if (!found.ok() || !found.value)
        std::abort();
    // The index drops no row and adds none: the rows and order of the full scan.
    const auto scanned = db::scanQuestions(text);
    if (!scanned.ok() || !scanned.value || scanned.value->size() != found.value->size())
        std::abort();
    for (qsizetype i = 0; i < found.value->size(); ++i) {
        if (found.value->at(i).id != scanned.value->at(i).id)
            std::abort();
    }
    for (const db::Question &q : *found.value) {
        // SQLite's LIKE folds ASCII letters only.
        if (!q.question.contains(text, Qt::CaseInsensitive))
            std::abort();
    }
    for (auto book : {db::QuestBook::Story, db::QuestBook::Hidden, db::QuestBook::Guide}) {
        if (!db::questText(book, text).ok())
            std::abort();
    }
    if (!db::wushuangSkill(text).ok() || !db::formationText(text).ok())
        std::abort();
    return 0;
}
