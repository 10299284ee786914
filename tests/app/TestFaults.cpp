/*
 * Starts the whole toolbox on a temporary game database that is seeded with one row in each table
 * it reads. The test then breaks that file under the running program: it deletes it, overwrites it
 * with junk, makes it read-only, holds its lock from a sqlite3 process, kills a writer part way
 * through a transaction, or fills the disk. A HintRecorder collects every message the operation
 * shows. Each test checks that the operation's window stays, that the controller never emits
 * finished, and that the same operation works again once the file is sound. prepare puts the
 * needed page or window on screen before the fault and run performs the operation after it; both
 * go by the same operation names.
 */
#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/WindowController.h"
#include "db/Connection.h"
#include "db/Statements.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTreeView>

#include <memory>

using testsupport::closeNextModal;
using testsupport::HintRecorder;
using testsupport::ReadOnlyFile;
using testsupport::TempDatabase;
using testsupport::typeText;

// The game database going wrong under a running toolbox: every operation
// says why in a "提示" box, and the toolbox carries on.
class TestFaults : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and every data row, so each case starts with a new database and a new
    // toolbox.
    void init();
    // Restores the disk and closes the toolbox before dropping the database.
    void cleanup();

    void databaseFaultWhileRunning_data();
    void databaseFaultWhileRunning();
    void addWhileAnotherProgramHoldsTheLock();
    void writerKilledDuringAnAdd();
    void addOnFullDisk();

private:
    // Can be null while a window replaces the main one, which is why the checks after a fault
    // accept either window.
    MainWindow *main() const { return m_controller->mainWindow(); }
    template <class T>
    T *child(QWidget *window, const char *name, const std::source_location where = std::source_location::current()) const
    {
        // where defaults to the caller's location and is passed on, so a missing child is reported
        // at the line that asked for it.
        return testsupport::child<T>(window, QString::fromUtf8(name), where);
    }
    // Must run while the file is still sound. It leaves on screen whatever run needs for the same
    // operation name.
    void prepare(const QString &operation);
    void run(const QString &operation);
    QWidget *openAddQuestion();
    void fillAndAdd(QWidget *window, const QString &question, const QString &answer);

    // Destroyed after m_controller in cleanup, so the toolbox is closed before its database goes.
    std::unique_ptr<TempDatabase> m_db;
    std::unique_ptr<WindowController> m_controller;
};

void TestFaults::init()
{
    // Some faults are reached by clicking Chinese captions.
    REQUIRE_CJK_FACE(QString());
    // One row in each table read by the operations below, so every read has a row to return.
    m_db = std::make_unique<TempDatabase>();
    m_db->exec(QStringLiteral(
        "INSERT INTO 答题库 (题目, 答案) VALUES ('科举制度创立于哪个朝代？', '隋朝');"
        "INSERT INTO 剧情 (标题, 剧情内容) VALUES ('第一章', '初入江湖');"
        "INSERT INTO 名胜古迹 (名胜地址) VALUES ('泰山 (120,45)');"
        "INSERT INTO 无双技能 (技能名称, 所需怒气, 技能描述) VALUES ('高级回春术', '80', '恢复生命');"
        "INSERT INTO 阵法简介 (阵法名称, 阵法介绍) VALUES ('一字长蛇阵', '速度提高');"
        "INSERT INTO 生活技能 (等级, 帮派经验, 帮派金钱, 需要帮贡, NPC经验, NPC金钱, 需要人气) "
        "VALUES (0, 100, 200, 3, 150, 300, 4)"));
    // Must come before WindowController is created, so the toolbox opens this file.
    m_db->use();
    m_controller = std::make_unique<WindowController>();
    // Fails the test at once if the toolbox cannot start on the seeded file.
    QVERIFY(m_controller->start());
}

void TestFaults::cleanup()
{
    // Comes first, so a failed addOnFullDisk cannot leave the disk full for the next test.
    testsupport::fullDisk(false);
    m_controller.reset();
    m_db.reset();
}

// Returns the add-question window that replaced the main window, or null when none appeared.
QWidget *TestFaults::openAddQuestion()
{
    main()->selectPage(MainWindow::QuestionTab);
    QTest::mouseClick(child<QPushButton>(main(), "Command10"), Qt::LeftButton);
    return m_controller->replacingWindow();
}

void TestFaults::fillAndAdd(QWidget *window, const QString &question, const QString &answer)
{
    // Text1 holds the question and Text2 the answer; Command1 adds them.
    testsupport::child<QLineEdit>(window, "Text1")->setText(question);
    testsupport::child<QLineEdit>(window, "Text2")->setText(answer);
    QTest::mouseClick(testsupport::child<QPushButton>(window, "Command1"), Qt::LeftButton);
}


// What must be on screen before the database goes wrong.
void TestFaults::prepare(const QString &operation)
{
    // Only the page is shown here; the search itself is the operation.
    if (operation == QLatin1String("question search")) {
        main()->selectPage(MainWindow::QuestionTab);
    } else if (operation == QLatin1String("show question")) {
        main()->selectPage(MainWindow::QuestionTab);
        // Show question needs a listed row before the fault, so this search runs while the file is
        // sound. 科 is found in the seeded question.
        typeText(child<QLineEdit>(main(), "Text11"), QStringLiteral("科"));
        QVERIFY(testsupport::waitForSearch(main()));
    } else if (operation == QLatin1String("quest text")) {
        main()->selectPage(MainWindow::QuestTab);
    } else if (operation == QLatin1String("life skill") || operation == QLatin1String("scenic spots")
               || operation == QLatin1String("wushuang skill") || operation == QLatin1String("formation")
               || operation == QLatin1String("meridian window")) {
        // Each of these operations is a button on the skill page.
        main()->selectPage(MainWindow::SkillTab);
    } else if (operation == QLatin1String("add question")) {
        // The window is opened while the file is sound. The fault then only hits the add.
        QVERIFY(openAddQuestion());
    }
}

void TestFaults::run(const QString &operation)
{
    // Builds a callback for closeNextModal that clicks the named radio button in the modal before
    // it is closed. name is a string literal, so capturing the pointer is enough.
    auto clickOption = [](const char *name) {
        return [name](QWidget *window) {
            QTest::mouseClick(testsupport::child<QRadioButton>(window, QString::fromUtf8(name)), Qt::LeftButton);
        };
    };
    if (operation == QLatin1String("question count")) {
        // Leaving the page and coming back is how this operation is triggered. The test expects
        // the question bank to be read again at that point.
        main()->selectPage(MainWindow::CharacterTab);
        main()->selectPage(MainWindow::QuestionTab);
    } else if (operation == QLatin1String("question search")) {
        // A text other than the 科 of prepare, so a new search is started.
        typeText(child<QLineEdit>(main(), "Text11"), QStringLiteral("科举"));
        QVERIFY(testsupport::waitForSearch(main()));
    } else if (operation == QLatin1String("show question")) {
        auto *list = child<QTreeView>(main(), "ListView1");
        const QRect cell = list->visualRect(list->model()->index(0, 1));
        // Clicks column 1 of the first listed row, the row prepare's search found.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    } else if (operation == QLatin1String("quest titles")) {
        main()->selectPage(MainWindow::CharacterTab);
        main()->selectPage(MainWindow::QuestTab);
    } else if (operation == QLatin1String("quest text")) {
        auto *list = child<QListWidget>(main(), "List1");
        // Clears the selection before row 0 is made current.
        list->clearSelection();
        list->setCurrentRow(0);
    } else if (operation == QLatin1String("life skill")) {
        QTest::mouseClick(child<QPushButton>(main(), "Command12"), Qt::LeftButton);
    } else if (operation == QLatin1String("scenic spots")) {
        // closeNextModal is armed before the click, because the click does not return until the
        // modal's own exec() has ended.
        closeNextModal();
        QTest::mouseClick(child<QPushButton>(main(), "Command14"), Qt::LeftButton);
    } else if (operation == QLatin1String("wushuang skill")) {
        // The 无双技能 modal is closed only after its second option has been clicked, so reading the
        // skill data is also reached.
        closeNextModal(clickOption("Option1_1"));
        QTest::mouseClick(child<QPushButton>(main(), "Command16"), Qt::LeftButton);
    } else if (operation == QLatin1String("formation")) {
        closeNextModal(clickOption("Option1_0"));
        QTest::mouseClick(child<QPushButton>(main(), "Command17"), Qt::LeftButton);
    } else if (operation == QLatin1String("meridian window")) {
        QTest::mouseClick(child<QPushButton>(main(), "Command5"), Qt::LeftButton);
    } else if (operation == QLatin1String("add question")) {
        // Uses the add-question window that prepare opened before the fault.
        fillAndAdd(m_controller->replacingWindow(), QStringLiteral("王羲之被后世尊为什么？"), QStringLiteral("书圣"));
    }
}

void TestFaults::databaseFaultWhileRunning_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("operation");
    // When the message column is empty, the operation must show no message at all.
    QTest::addColumn<QString>("message"); // {reason} stands for the fault's reason; empty: none

    const struct
    {
        const char *fault;
        const char *reason;
    } faults[] = {{"deleted", "找不到数据库文件"}, {"garbage", "文件不是有效的数据库"}};
    const struct
    {
        const char *operation;
        const char *message;
    } operations[] = {
        {"question count", "无法读取题库：{reason}"},
        {"question search", "无法读取题库：{reason}"},
        {"show question", "无法读取题库：{reason}"},
        {"quest titles", "无法读取任务攻略：{reason}"},
        {"quest text", "无法读取任务攻略：{reason}"},
        {"life skill", "无法读取生活技能数据：{reason}"},
        {"scenic spots", "无法读取名胜坐标：{reason}"},
        {"wushuang skill", "无法读取无双技能资料：{reason}"},
        {"formation", "无法读取阵法介绍：{reason}"},
        {"meridian window", "无法读取游戏数据库的设置行，经脉等级将不按最高等级修正。\n\n原因：{reason}"},
        {"add question", "新题目没有保存：{reason}"},
    };
    // Every operation is paired with every fault, and {reason} is replaced by that fault's reason.
    for (const auto &f : faults) {
        for (const auto &o : operations) {
            QTest::addRow("%s: %s", f.fault, o.operation)
                << QString::fromUtf8(f.fault) << QString::fromUtf8(o.operation)
                << QString::fromUtf8(o.message).replace(QLatin1String("{reason}"), QString::fromUtf8(f.reason));
        }
    }
    // The shipped file read-only is how it is installed: everything works,
    // and a new question goes to the player's own database.
    for (const auto &o : operations) {
        // Only the add writes. With a read-only game database it must still succeed, while every
        // other operation shows nothing.
        const bool writes = qstrcmp(o.operation, "add question") == 0;
        QTest::addRow("read-only: %s", o.operation)
            << "read-only" << QString::fromUtf8(o.operation)
            << (writes ? QStringLiteral("添加新题目成功!") : QString());
    }
}

void TestFaults::databaseFaultWhileRunning()
{
    QFETCH(QString, fault);
    QFETCH(QString, operation);
    QFETCH(QString, message);

    // finished must never be emitted here, because the toolbox carries on after every fault.
    QSignalSpy finished(m_controller.get(), &WindowController::finished);
    prepare(operation);
    // A sound copy of the game database, kept to restore the file afterwards.
    const QString kept = m_db->path() + QStringLiteral(".kept");
    QVERIFY(QFile::copy(m_db->path(), kept));

    HintRecorder hints;
    std::unique_ptr<ReadOnlyFile> readOnly;
    if (fault == QLatin1String("deleted")) {
        QVERIFY(QFile::remove(m_db->path()));
    } else if (fault == QLatin1String("garbage")) {
        QFile file(m_db->path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 4096 bytes of x, with no database header, replace the file's content.
        file.write(QByteArray(4096, 'x'));
    } else {
        // The file stays read-only for as long as readOnly is held.
        readOnly = std::make_unique<ReadOnlyFile>(m_db->path());
        QVERIFY2(readOnly->isReadOnly(), "the game database could not be made read-only");
    }

    run(operation);
    // Either exactly the one expected message or none at all.
    QCOMPARE(hints.messages, message.isEmpty() ? QStringList() : QStringList{message});
    // The toolbox carries on: the window the operation ran in is still there.
    QVERIFY(main() || m_controller->replacingWindow());
    // Whichever window was on screen must still be visible.
    QVERIFY((main() ? static_cast<QWidget *>(main()) : m_controller->replacingWindow())->isVisible());
    QCOMPARE(finished.count(), 0);
    // True only for the read-only add, the one case in which the first attempt stores the
    // question.
    const bool stored = message == QStringLiteral("添加新题目成功!");
    if (operation == QLatin1String("add question")) {
        // A question not stored stays in the boxes for another try.
        QCOMPARE(child<QLineEdit>(m_controller->replacingWindow(), "Text1")->text(),
                 stored ? QString() : QStringLiteral("王羲之被后世尊为什么？"));
    }

    // Once the file is sound again, the same operation works without a word.
    readOnly.reset();
    // A read-only run never changed the file, so there is nothing to restore.
    if (fault != QLatin1String("read-only")) {
        // QFile::rename does not overwrite an existing file, so the broken file is removed first.
        // After the deleted fault this remove simply finds nothing.
        QFile::remove(m_db->path());
        QVERIFY(QFile::rename(kept, m_db->path()));
    }
    hints.messages.clear();
    // The meridian window from the first run is still open. Closing it brings the main window
    // back, which QTRY_VERIFY waits for, and prepare shows the skill page again so run can click
    // Command5.
    if (operation == QLatin1String("meridian window")) {
        m_controller->replacingWindow()->close();
        QTRY_VERIFY(main());
        prepare(operation);
    }
    // After a stored add, the same question again must be refused as a duplicate. Otherwise the
    // retry must store it.
    if (stored)
        fillAndAdd(m_controller->replacingWindow(), QStringLiteral("王羲之被后世尊为什么？"), QStringLiteral("书圣"));
    else
        run(operation);
    QStringList expected;
    if (operation == QLatin1String("add question"))
        expected << (stored ? QStringLiteral("这道题已经在题库中了：\n题目：王羲之被后世尊为什么？\n答案：书圣")
                            : QStringLiteral("添加新题目成功!"));
    // For any operation other than the add, the retry must show no message.
    QCOMPARE(hints.messages, expected);
}

void TestFaults::addWhileAnotherProgramHoldsTheLock()
{
    QWidget *window = openAddQuestion();
    QVERIFY(window);
    HintRecorder hints;
    // The first add creates the player's database before the other program opens it.
    fillAndAdd(window, QStringLiteral("第一道自己的题"), QStringLiteral("一"));
    QCOMPARE(hints.messages, QStringList{QStringLiteral("添加新题目成功!")});

    // Another program writes to the player's database and keeps its lock.
    QProcess other;
    // holdLock feeds these statements to sqlite3 on the player's file. BEGIN IMMEDIATE takes the
    // write lock, and the transaction stays open while the process's input stays open.
    QVERIFY2(testsupport::holdLock(other, m_db->playerPath(),
                           "BEGIN IMMEDIATE;\nINSERT INTO 答题库 (题目, 答案) VALUES ('未完成', '未完成');"),
             qPrintable(QStringLiteral("sqlite3 (%1) did not take the lock: ").arg(SQLITE3_EXECUTABLE)
                        + QString::fromUtf8(other.readAllStandardError())));

    hints.messages.clear();
    fillAndAdd(window, QStringLiteral("王羲之被后世尊为什么？"), QStringLiteral("书圣"));
    // The toolbox must report the busy database rather than wait for it or show some other error.
    QCOMPARE(hints.messages, QStringList{QStringLiteral("新题目没有保存：数据库正被其他程序占用，请稍后再试")});
    QCOMPARE(testsupport::child<QLineEdit>(window, "Text1")->text(), QStringLiteral("王羲之被后世尊为什么？"));
    QCOMPARE(testsupport::child<QLineEdit>(window, "Text2")->text(), QStringLiteral("书圣"));
    // Reading never waits for the writer.
    QCOMPARE(testsupport::storedQuestions(),
             (QStringList{QStringLiteral("科举制度创立于哪个朝代？|隋朝"), QStringLiteral("第一道自己的题|一")}));

    // The other program gives up its work; nothing of ours was stored.
    other.closeWriteChannel();
    QVERIFY(other.waitForFinished());
    QCOMPARE(testsupport::storedQuestions(),
             (QStringList{QStringLiteral("科举制度创立于哪个朝代？|隋朝"), QStringLiteral("第一道自己的题|一")}));

    // The boxes still hold the question: the next press stores it.
    QTest::mouseClick(testsupport::child<QPushButton>(window, "Command1"), Qt::LeftButton);
    QCOMPARE(hints.messages.last(), QStringLiteral("添加新题目成功!"));
    QCOMPARE(testsupport::storedQuestions(), (QStringList{QStringLiteral("科举制度创立于哪个朝代？|隋朝"),
                                             QStringLiteral("第一道自己的题|一"), QStringLiteral("王羲之被后世尊为什么？|书圣")}));
}

void TestFaults::writerKilledDuringAnAdd()
{
    QWidget *window = openAddQuestion();
    QVERIFY(window);
    HintRecorder hints;
    // The first add creates the player's database. The toolbox is then closed so that only the
    // writer touches the file.
    fillAndAdd(window, QStringLiteral("第一道自己的题"), QStringLiteral("一"));
    m_controller.reset();

    // A writer of the player's database dies half way through a large add.
    QProcess writer;
    // A five-page cache makes sqlite3 write changed pages into the file before the commit. 2000
    // rows, each carrying 400 hex characters from 200 random bytes, ensure this happens, so the
    // kill leaves a half-written file with its rollback journal.
    QVERIFY2(testsupport::holdLock(writer, m_db->playerPath(),
                           "PRAGMA cache_size = 5;\nBEGIN IMMEDIATE;\n"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                           "INSERT INTO 答题库 (题目, 答案) SELECT '半途而废的题' || i || hex(randomblob(200)), '无' FROM n;"),
             writer.readAllStandardError().constData());
    // Killed while its transaction is still open.
    writer.kill();
    QVERIFY(writer.waitForFinished());

    // The toolbox starts, finds what was stored and nothing of the dead add,
    // and adds again.
    m_controller = std::make_unique<WindowController>();
    QVERIFY(m_controller->start());
    QCOMPARE(testsupport::storedQuestions(),
             (QStringList{QStringLiteral("科举制度创立于哪个朝代？|隋朝"), QStringLiteral("第一道自己的题|一")}));
    window = openAddQuestion();
    QVERIFY(window);
    hints.messages.clear();
    fillAndAdd(window, QStringLiteral("王羲之被后世尊为什么？"), QStringLiteral("书圣"));
    QCOMPARE(hints.messages, QStringList{QStringLiteral("添加新题目成功!")});
}

void TestFaults::addOnFullDisk()
{
    QWidget *window = openAddQuestion();
    QVERIFY(window);
    HintRecorder hints;
    QStringList stored{QStringLiteral("科举制度创立于哪个朝代？|隋朝")};
    // Three successful adds. stored tracks what the player's file must hold afterwards.
    for (int i = 1; i <= 3; ++i) {
        fillAndAdd(window, QStringLiteral("第%1题").arg(i), QStringLiteral("答%1").arg(i));
        stored << QStringLiteral("第%1题|答%1").arg(i);
    }
    QCOMPARE(hints.messages.size(), 3);

    // The file may not grow by a single page: the disk is full.
    testsupport::fullDisk();
    // As long as a question may be: new pages of the bank and of its index.
    QString question;
    // 500 consecutive characters from U+4E00, a question unlike any stored one.
    for (int i = 0; i < 500; ++i)
        question += QChar(0x4e00 + i);
    hints.messages.clear();
    fillAndAdd(window, question, QStringLiteral("长"));
    QCOMPARE(hints.messages, QStringList{QStringLiteral("新题目没有保存：磁盘空间不足")});
    // The refused question stays in the box for another try.
    QCOMPARE(testsupport::child<QLineEdit>(window, "Text1")->text(), question);
    testsupport::fullDisk(false);

    // The player's file is sound and holds every earlier question, and nothing else.
    {
        // A separate named connection, used only for the integrity check.
        QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        check.setDatabaseName(m_db->playerPath());
        QVERIFY(check.open());
        QSqlQuery q(check);
        // integrity_check returns a single row reading ok when the file is sound.
        QVERIFY(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
    }
    // Runs after the block, once check and q have been destroyed, so the connection is no longer
    // in use when it is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    QCOMPARE(testsupport::storedQuestions(), stored);
    // The seeded question and the three added ones: 1 + 3 = 4. The 500-character question is not
    // counted.
    QCOMPARE(*db::countQuestions().value, 4);
}

QTEST_MAIN(TestFaults)
#include "TestFaults.moc"
