/*
 * Checks the helpers that turn an optional database row into the text a window shows, then checks
 * the shipped game database against the name lists the windows use. The helper tests are
 * data-driven: each _data function adds named rows, and the matching slot fetches them column by
 * column. The database tests make one data row per skill or formation name, so a failure names the
 * entry. They also require well-formed scenic entries, unique walkthrough titles that each have
 * text, and question search hits for common game words. initTestCase copies the game database once
 * for all of these tests.
 */
#include "TestSupport.h"

#include "calc/NumberText.h"
#include "db/Statements.h"
#include "knowledge/ReferenceData.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using testsupport::TempDatabase;

// Lets db::QuestBook serve as a QTest data column in the walkthrough test.
Q_DECLARE_METATYPE(db::QuestBook)

class TestReferenceData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // What the windows show for a row
    void skillLabels_data();
    void skillLabels();
    void textOrNoInfo_data();
    void textOrNoInfo();
    void entryOrNoInfo_data();
    void entryOrNoInfo();

    // The shipped game database
    void everySkillHasARow_data();
    void everySkillHasARow();
    void firstSkillMatchesLaidOutLabels();
    void everyFormationHasARow_data();
    void everyFormationHasARow();
    void scenicSpotsNameMapAndPlace();
    void walkthroughsHaveDistinctTitlesAndTexts_data();
    void walkthroughsHaveDistinctTitlesAndTexts();
    void gameWordsFindQuestions_data();
    void gameWordsFindQuestions();

private:
    std::unique_ptr<TempDatabase> m_game;
};

void TestReferenceData::initTestCase()
{
    // initTestCase runs once before the first test, so all the database tests read the same copy.
    m_game = TempDatabase::copyOfGameDatabase();
    m_game->use();
}

void TestReferenceData::skillLabels_data()
{
    QTest::addColumn<bool>("hasRow");
    QTest::addColumn<QString>("rage");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("labels");

    // The three labels are the bare name, 所需怒气： plus the rage, and 技能描述： plus the description. A
    // missing row or a blank field gives 暂无资料 in place of the value.
    QTest::newRow("row with both fields") << true << "70" << "恢复生命。"
                                          << QStringList{"高级回春术", "所需怒气：70", "技能描述：恢复生命。"};
    // a skill the database does not hold: its name, and 暂无资料 for the rest
    QTest::newRow("no row") << false << "" << ""
                            << QStringList{"高级回春术", "所需怒气：暂无资料", "技能描述：暂无资料"};
    // absent or blank fields of a row
    QTest::newRow("empty description") << true << "70" << ""
                                       << QStringList{"高级回春术", "所需怒气：70", "技能描述：暂无资料"};
    // Whitespace alone counts as blank, the same as an empty string.
    QTest::newRow("blank description") << true << "70" << " \n"
                                       << QStringList{"高级回春术", "所需怒气：70", "技能描述：暂无资料"};
    QTest::newRow("absent rage") << true << "" << "恢复生命。"
                                 << QStringList{"高级回春术", "所需怒气：暂无资料", "技能描述：恢复生命。"};
}

void TestReferenceData::skillLabels()
{
    QFETCH(bool, hasRow);
    QFETCH(QString, rage);
    QFETCH(QString, description);
    QFETCH(QStringList, labels);

    // An empty optional stands for a skill that has no row in the database.
    std::optional<db::WushuangSkill> row;
    if (hasRow)
        row = db::WushuangSkill{QStringLiteral("高级回春术"), rage, description};
    const knowledge::SkillLabels shown = knowledge::skillLabels(QStringLiteral("高级回春术"), row);
    // The extra parentheses keep the commas in the braced list from splitting the macro's
    // arguments.
    QCOMPARE((QStringList{shown.name, shown.rage, shown.description}), labels);
}

void TestReferenceData::textOrNoInfo_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    // Text that is not blank is shown as stored: its leading space and newline are kept.
    QTest::newRow("text shown as stored") << " 五人一字排开。\n首尾相应。" << " 五人一字排开。\n首尾相应。";
    // Empty or blank text becomes the formation's name followed by ：暂无资料.
    QTest::newRow("empty text") << "" << "一字长蛇阵：暂无资料";
    QTest::newRow("blank text") << " \t\n" << "一字长蛇阵：暂无资料";
}

void TestReferenceData::textOrNoInfo()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(knowledge::textOrNoInfo(QStringLiteral("一字长蛇阵"), text), shown);
}

void TestReferenceData::entryOrNoInfo_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("shown");

    QTest::newRow("entry unchanged") << "雁塔晨钟 — 长安城 (135,88)" << "雁塔晨钟 — 长安城 (135,88)";
    // Unlike textOrNoInfo, a blank entry becomes 暂无资料 with no name in front.
    QTest::newRow("empty entry") << "" << "暂无资料";
    QTest::newRow("blank entry") << "  " << "暂无资料";
}

void TestReferenceData::entryOrNoInfo()
{
    QFETCH(QString, entry);
    QFETCH(QString, shown);
    QCOMPARE(knowledge::entryOrNoInfo(entry), shown);
}

void TestReferenceData::everySkillHasARow_data()
{
    // There is one row per name the window lists, with the name as the row's tag.
    QTest::addColumn<QString>("name");
    for (const QString &name : knowledge::wushuangSkillNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TestReferenceData::everySkillHasARow()
{
    QFETCH(QString, name);
    const auto row = db::wushuangSkill(name);
    // ok() fails when the read itself failed; the error text is printed.
    QVERIFY2(row.ok(), qPrintable(row.error));
    // A read can succeed yet find nothing: value is empty when no row has exactly this name.
    QVERIFY2(row.value, "no row under exactly this name");
    QCOMPARE(row.value->name, name);
    // Between no rage (a passive equipment trait) and the cap of 100.
    const auto rage = calc::wholeNumber(row.value->rage);
    // wholeNumber gives no value for text that is not a whole number, so a rage such as 40.5 or an
    // empty rage fails here.
    QVERIFY2(rage && *rage >= 0 && *rage <= 100, qPrintable(row.value->rage));
    QVERIFY(!row.value->description.trimmed().isEmpty());
    // Every description ends with the full-width stop 。.
    QVERIFY2(row.value->description.endsWith(QStringLiteral("。")), qPrintable(row.value->description));
}

void TestReferenceData::firstSkillMatchesLaidOutLabels()
{
    // These are the same rage and description that WushuangWindow shows before it reads anything,
    // so the laid-out labels agree with the shipped row.
    const auto row = db::wushuangSkill(QStringLiteral("回春术"));
    QVERIFY(row.value);
    QCOMPARE(row.value->rage, QStringLiteral("40"));
    QCOMPARE(row.value->description, QStringLiteral("恢复己方指定单位上限6%+300的生命。"));
}

void TestReferenceData::everyFormationHasARow_data()
{
    // Formation names come from the same list the formation window uses.
    QTest::addColumn<QString>("name");
    for (const QString &name : knowledge::formationNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TestReferenceData::everyFormationHasARow()
{
    QFETCH(QString, name);
    const auto text = db::formationText(name);
    QVERIFY2(text.ok(), qPrintable(text.error));
    QVERIFY2(text.value, "no row under exactly this name");
    QVERIFY(!text.value->trimmed().isEmpty());
}

void TestReferenceData::scenicSpotsNameMapAndPlace()
{
    const auto spots = db::scenicSpots();
    QVERIFY2(spots.ok(), qPrintable(spots.error));
    QVERIFY(!spots.value->isEmpty());
    // "name — map (x,y)"
    static const QRegularExpression form(QStringLiteral("^\\S.* — \\S.* \\(\\d+,\\d+\\)$"));
    // Each entry must have a non-blank name, the dash, a non-blank map name and two whole-number
    // coordinates at the very end.
    for (const QString &spot : *spots.value)
        QVERIFY2(form.match(spot).hasMatch(), qPrintable(spot));
    // A set drops duplicates, so equal sizes mean no entry appears twice.
    QCOMPARE(QSet<QString>(spots.value->cbegin(), spots.value->cend()).size(), spots.value->size());
}

void TestReferenceData::walkthroughsHaveDistinctTitlesAndTexts_data()
{
    QTest::addColumn<db::QuestBook>("book");
    // Each row is tagged with the book's own name and feeds one QuestBook value.
    QTest::newRow("剧情") << db::QuestBook::Story;
    QTest::newRow("隐藏任务") << db::QuestBook::Hidden;
    QTest::newRow("任务大全") << db::QuestBook::Guide;
}

void TestReferenceData::walkthroughsHaveDistinctTitlesAndTexts()
{
    QFETCH(db::QuestBook, book);
    const auto titles = db::questTitles(book);
    QVERIFY2(titles.ok(), qPrintable(titles.error));
    QVERIFY(!titles.value->isEmpty());
    // A title is looked up by exact match: a repeated title would hide the later text.
    QCOMPARE(QSet<QString>(titles.value->cbegin(), titles.value->cend()).size(), titles.value->size());
    // Every listed title must open to text that is not blank.
    for (const QString &title : *titles.value) {
        const auto text = db::questText(book, title);
        QVERIFY2(text.ok(), qPrintable(text.error));
        QVERIFY2(text.value && !text.value->trimmed().isEmpty(), qPrintable(title));
    }
}

void TestReferenceData::gameWordsFindQuestions_data()
{
    QTest::addColumn<QString>("word");
    // the search box's own hint words, then names of the game
    for (const char *word : {"师门", "夜袭", "玄冥", "回春术", "狮子吼", "阵"})
        QTest::newRow(word) << QString::fromUtf8(word);
}

void TestReferenceData::gameWordsFindQuestions()
{
    QFETCH(QString, word);
    // The search must find at least one question, and every hit must contain the word in its
    // question text.
    const auto found = db::searchQuestions(word);
    QVERIFY2(found.ok(), qPrintable(found.error));
    QVERIFY2(!found.value->isEmpty(), "no question holds the word");
    for (const db::Question &question : *found.value)
        QVERIFY2(question.question.contains(word), qPrintable(question.question));
}

QTEST_GUILESS_MAIN(TestReferenceData)
#include "TestReferenceData.moc"
