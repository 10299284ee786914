#include "TestSupport.h"

#include "db/Statements.h"
#include "knowledge/AnswerFinder.h"
#include "knowledge/QuestionRules.h"
#include "knowledge/QuestionTransfer.h"

#include <QFile>
#include <QTest>

using testsupport::TempDatabase;

// Finding a question however the player has it: Traditional characters,
// pinyin, without punctuation, with wrong or missing characters, read off
// the screen with look-alike characters. The questions are the player's
// own, stored through the toolbox (which spells them); needs OpenCC's data
// (libopencc-data).
class TestLooseSearch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void findAnswers_data();
    void findAnswers();
    void exactThenNear();
    void rowsOfAnotherClientAreSpelled_data();
    void rowsOfAnotherClientAreSpelled();
    void csvImportSpells();
    void highlightSpans_data();
    void highlightSpans();

private:
    std::unique_ptr<TempDatabase> m_db;
};

// Stored in this order: numbers 1,000,000,001 to 1,000,000,010.
static const char *const bank[][2] = {
    {"科举制度创立于哪个朝代？", "隋朝"},         {"重阳节是农历几月几日？", "九月初九"},
    {"长安是哪个朝代的都城？", "多个朝代"},       {"殿试考中的人被称为什么士？", "进士"},
    {"宋朝末年抗元名将文天祥号什么？", "文山"},   {"已经通关的副本还能再打几次？", "三次"},
    {"DNF是哪家公司的游戏？", "腾讯代理"},        {"都能飞的坐骑有哪些？", "仙鹤"},
    {"《三国演义》中，谁被称为卧龙？", "诸葛亮"}, {"霁月寻踪里哪位掌门的武功最高并且收徒众多", "青云掌门"},
};

void TestLooseSearch::init()
{
    m_db = std::make_unique<TempDatabase>();
    m_db->use();
    QList<db::Question> questions;
    for (const auto &q : bank)
        questions.append({0, QString::fromUtf8(q[0]), QString::fromUtf8(q[1])});
    const auto imported = db::importQuestions(questions);
    QVERIFY2(imported.ok(), qPrintable(imported.error));
    QCOMPARE(imported.value->added, 10);
}

void TestLooseSearch::cleanup()
{
    m_db.reset();
}

void TestLooseSearch::findAnswers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("answer"); // of the best match
    QTest::addColumn<bool>("exact");
    QTest::addColumn<double>("score");

    // ---- Traditional, no punctuation: the folded text holds it ----
    QTest::newRow("Traditional") << "科舉制度"
                                 << "隋朝" << false << 0.95;
    QTest::newRow("no punctuation") << "三国演义中谁被称为卧龙"
                                    << "诸葛亮" << false << 0.95;
    // ---- pinyin ----
    QTest::newRow("full pinyin") << "keju"
                                 << "隋朝" << false << 0.9;
    QTest::newRow("pinyin with a blank") << "ke ju"
                                         << "隋朝" << false << 0.9;
    QTest::newRow("initials") << "kj"
                              << "隋朝" << false << 0.9;
    QTest::newRow("重阳 as chong") << "chongyang"
                                   << "九月初九" << false << 0.9;
    QTest::newRow("重阳 as zhong") << "zhongyang"
                                   << "九月初九" << false << 0.9;
    QTest::newRow("长安 as chang") << "changan"
                                   << "多个朝代" << false << 0.9;
    QTest::newRow("长安 as zhang") << "zhangan"
                                   << "多个朝代" << false << 0.9;
    // ---- ASCII: literally first ----
    QTest::newRow("ASCII found literally") << "dnf"
                                           << "腾讯代理" << true << 1.0;
    // ---- wrong and missing characters: 0.85 × the pair similarity ----
    // 哪→那: 8 of 10 pairs shared, found and Dice both 0.8.
    QTest::newRow("one wrong") << "科举制度创立于那个朝代"
                               << "隋朝" << false << 0.85 * 0.8;
    // Three wrong in twenty: 13 of 19 pairs.
    QTest::newRow("three wrong in 20") << "霁月寻宗里哪位掌门地武功最高并切收徒众多"
                                       << "青云掌门" << false << 0.85 * 13 / 19;
    // 里, 最 and 众 left out: 13 of 16 pairs found, Dice 26/35.
    QTest::newRow("three missing in 20") << "霁月寻踪哪位掌门的武功高并且收徒多"
                                         << "青云掌门" << false << 0.85 * (13.0 / 16 + 26.0 / 35) / 2;
    // ---- read off the screen: look-alike characters ----
    // 末→未 breaks two of the 13 pairs.
    QTest::newRow("OCR 末/未") << "宋朝未年抗元名将文天祥号什么"
                               << "文山" << false << 0.85 * 11 / 13;
    // 已→己 at the start: 12 pairs, 11 shared; found 11/12, Dice 22/24.
    QTest::newRow("OCR 己/已") << "己经通关的副本还能再打几次"
                               << "三次" << false << 0.85 * 11 / 12;
    // 士→土 at the end: 10 of 11 pairs.
    QTest::newRow("OCR 土/士") << "殿试考中的人被称为什么土"
                               << "进士" << false << 0.85 * 10 / 11;
}

void TestLooseSearch::findAnswers()
{
    QFETCH(QString, text);
    QFETCH(QString, answer);
    QFETCH(bool, exact);
    QFETCH(double, score);
    const knowledge::AnswerFinding found = knowledge::findAnswers(text, 5);
    QVERIFY2(found.ok(), qPrintable(found.error));
    QVERIFY2(!found.answers.isEmpty(), qPrintable(text));
    const knowledge::RankedAnswer &best = found.answers.first();
    QCOMPARE(best.answer, answer);
    QCOMPARE(best.exact, exact);
    QVERIFY2(qAbs(best.score - score) < 1e-4, qPrintable(QString::number(best.score)));
}

void TestLooseSearch::exactThenNear()
{
    // dnf: the question holding it literally, then the one whose initials
    // are d n f (都 du, 能 neng, 飞 fei).
    const knowledge::AnswerFinding found = knowledge::findAnswers(QStringLiteral("dnf"), 10);
    QVERIFY2(found.ok(), qPrintable(found.error));
    QCOMPARE(found.answers.size(), 2);
    QCOMPARE(found.answers.at(0).id, 1'000'000'007);
    QCOMPARE(found.answers.at(0).exact, true);
    QCOMPARE(found.answers.at(1).id, 1'000'000'008);
    QCOMPARE(found.answers.at(1).exact, false);

    // Nothing near a text that shares no two neighbouring characters.
    QVERIFY(knowledge::findAnswers(QStringLiteral("完全无关的文字"), 10).answers.isEmpty());
}

void TestLooseSearch::rowsOfAnotherClientAreSpelled_data()
{
    QTest::addColumn<QString>("before"); // what else the other client did

    QTest::newRow("a row written by another client") << QString();
    QTest::newRow("a file of an older toolbox, without the table") << QStringLiteral("DROP TABLE 题目拼写");
}

void TestLooseSearch::rowsOfAnotherClientAreSpelled()
{
    QFETCH(QString, before);
    if (!before.isEmpty())
        TempDatabase::execOn(m_db->playerPath(), before);
    TempDatabase::execOn(m_db->playerPath(),
                         QStringLiteral("INSERT INTO 答题库 (题目, 答案) VALUES ('重阳登高', '九九')"));
    QVERIFY(knowledge::findAnswers(QStringLiteral("cydg"), 10).answers.isEmpty());

    const auto spelled = db::spellPlayerQuestions();
    QVERIFY2(spelled.ok(), qPrintable(spelled.error));
    QCOMPARE(*spelled.value, before.isEmpty() ? 1 : 11);
    QCOMPARE(TempDatabase::firstRow(m_db->playerPath(),
                                    QStringLiteral("SELECT s.折叠, s.拼音, s.首字母 FROM 题目拼写 s "
                                                   "JOIN 答题库 q USING (ID) WHERE q.题目 = '重阳登高'")),
             (QStringList{"重阳登高", "zhong/chong yang deng gao", "z/c y d g"}));
    const knowledge::AnswerFinding found = knowledge::findAnswers(QStringLiteral("cydg"), 10);
    QCOMPARE(found.answers.size(), 1);
    QCOMPARE(found.answers.first().answer, QStringLiteral("九九"));
    // Nothing is left to fill.
    QCOMPARE(*db::spellPlayerQuestions().value, 0);
}

void TestLooseSearch::csvImportSpells()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("题目.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("题目,答案\n長安城的別稱？,西京\n");
    file.close();
    QVERIFY(knowledge::importQuestionFile(path).ok);
    QCOMPARE(TempDatabase::firstRow(m_db->playerPath(),
                                    QStringLiteral("SELECT s.折叠, s.拼音, s.首字母 FROM 题目拼写 s "
                                                   "JOIN 答题库 q USING (ID) WHERE q.答案 = '西京'")),
             (QStringList{"长安城的别称", "chang/zhang an cheng de/di bie cheng", "c/z a c d b c"}));
}

void TestLooseSearch::highlightSpans_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<knowledge::TextSpan>>("spans");

    using Spans = QList<knowledge::TextSpan>;
    QTest::newRow("the typed text") << "科举制度"
                                    << "举制" << Spans{{1, 2}};
    QTest::newRow("each typed character") << "科举制度"
                                          << "科度" << Spans{{0, 1}, {3, 1}};
    QTest::newRow("Traditional typed") << "科举制度"
                                       << "舉" << Spans{{1, 1}};
    QTest::newRow("ASCII as a whole, either case") << "DNF是游戏"
                                                   << "dnf" << Spans{{0, 3}};
    QTest::newRow("pinyin letters light nothing") << "DNF是游戏"
                                                  << "keju" << Spans{};
    QTest::newRow("nothing typed") << "科举"
                                   << "" << Spans{};
}

void TestLooseSearch::highlightSpans()
{
    QFETCH(QString, question);
    QFETCH(QString, typed);
    QTEST(knowledge::highlightSpans(question, typed), "spans");
}

QTEST_GUILESS_MAIN(TestLooseSearch)
#include "TestLooseSearch.moc"
