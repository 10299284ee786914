/*
 * Tests the loose-matching functions of db one at a time with data-driven rows. spellQuestion
 * turns a question into folded text, a pinyin line and an initials line. looseQuery turns typed
 * text into letters, and pinyinMatches checks letters against a pinyin line. pairSimilarity scores
 * two texts by the neighbouring-character pairs they share. The pinyin lines checked in spelling
 * have the form pinyinMatches reads: syllables split by blanks, and the readings of one character
 * split by slashes. initTestCase stops the whole run when Traditional folding is not available,
 * before any row can fail for that reason.
 */
#include "db/LooseBank.h"
#include "db/QuestionSpelling.h"

#include <QTest>

// The rules of loose matching on their own: how a question is spelled for
// it, how typed letters are read as pinyin, and how near two texts are.
// Needs OpenCC's data (libopencc-data) and ICU's transliteration data.
class TestLooseMatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void spelling_data();
    void spelling();
    void lettersOfSearchText_data();
    void lettersOfSearchText();
    void pinyinMatches_data();
    void pinyinMatches();
    void pairSimilarity_data();
    void pairSimilarity();
};

void TestLooseMatch::initTestCase()
{
    // A failing initTestCase makes QtTest skip every test function, and the problem text becomes
    // the failure message.
    QVERIFY2(db::traditionalFoldingProblem().isEmpty(), qPrintable(db::traditionalFoldingProblem()));
}

void TestLooseMatch::spelling_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("folded");
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<QString>("initials");

    // ---- folding ----
    QTest::newRow("blanks and punctuation dropped") << "科举 制度？"
                                                    << "科举制度"
                                                    << "ke ju zhi du"
                                                    << "k j z d";
    // Folding to Simplified comes before spelling, so 舉 gives the same pinyin as 举.
    QTest::newRow("Traditional read as Simplified") << "科舉制度"
                                                    << "科举制度"
                                                    << "ke ju zhi du"
                                                    << "k j z d";
    // Each Latin letter or digit stands as a syllable of its own, with itself as its initial.
    QTest::newRow("full width and case folded") << "ＤＮＦ游戏"
                                                << "dnf游戏"
                                                << "d n f you xi"
                                                << "d n f y x";
    QTest::newRow("digits stand for themselves") << "3级"
                                                 << "3级"
                                                 << "3 ji"
                                                 << "3 j";
    // Text made only of punctuation and blanks folds to nothing, and all three lines come out
    // empty.
    QTest::newRow("nothing left") << "？！ "
                                  << ""
                                  << ""
                                  << "";
    // ---- polyphones: every common reading, the most common first ----
    QTest::newRow("重阳") << "重阳"
                          << "重阳"
                          << "zhong/chong yang"
                          << "z/c y";
    QTest::newRow("长安") << "长安"
                          << "长安"
                          << "chang/zhang an"
                          << "c/z a";
    // The folded 银行 is spelled, and 行 keeps both of its readings.
    QTest::newRow("銀行 (Traditional, 行 xing/hang)") << "銀行"
                                                      << "银行"
                                                      << "yin xing/hang"
                                                      << "y x/h";
    QTest::newRow("音乐") << "音乐"
                          << "音乐"
                          << "yin le/yue"
                          << "y l/y";
    // The letter v stands for ü in both lines.
    QTest::newRow("ü written v") << "绿"
                                 << "绿"
                                 << "lv"
                                 << "l";
}

void TestLooseMatch::spelling()
{
    QFETCH(QString, question);
    const db::QuestionSpelling spelling = db::spellQuestion(question);
    QTEST(spelling.folded, "folded");
    QTEST(spelling.pinyin, "pinyin");
    QTEST(spelling.initials, "initials");
}

void TestLooseMatch::lettersOfSearchText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("letters");

    QTest::newRow("full pinyin") << "keju" << QByteArray("keju");
    QTest::newRow("with blanks") << "ke ju" << QByteArray("keju");
    // Apostrophes and blanks are dropped and letters lower-cased.
    QTest::newRow("apostrophe") << "Xi'an" << QByteArray("xian");
    // A single letter, any digit or any Chinese character yields no letters at all, an empty
    // array.
    QTest::newRow("one letter is no pinyin") << "k" << QByteArray();
    QTest::newRow("digits are no pinyin") << "a1" << QByteArray();
    QTest::newRow("Chinese is no pinyin") << "科举" << QByteArray();
}

void TestLooseMatch::lettersOfSearchText()
{
    QFETCH(QString, text);
    QTEST(db::looseQuery(text).letters, "letters");
}

void TestLooseMatch::pinyinMatches_data()
{
    QTest::addColumn<QByteArray>("pinyin");
    QTest::addColumn<QByteArray>("letters");
    QTest::addColumn<bool>("matches");

    const QByteArray keju = "ke ju zhi du";
    QTest::newRow("full pinyin") << keju << QByteArray("keju") << true;
    // Each syllable may be typed as its initial alone.
    QTest::newRow("initials") << keju << QByteArray("kj") << true;
    QTest::newRow("all initials") << keju << QByteArray("kjzd") << true;
    QTest::newRow("zh as an initial") << keju << QByteArray("kjzhd") << true;
    QTest::newRow("mixed") << keju << QByteArray("kejuzd") << true;
    // Only the last syllable matched may be typed in part.
    QTest::newRow("last one typed in part") << keju << QByteArray("kejuzh") << true;
    // The letters may start at any syllable, as long as the matched syllables follow one another.
    QTest::newRow("from the middle") << keju << QByteArray("juzhi") << true;
    // k and d name the first and last syllables, which are not neighbours.
    QTest::newRow("not neighbours") << keju << QByteArray("kd") << false;
    QTest::newRow("wrong syllable") << keju << QByteArray("kaju") << false;
    // Letters left over after the last syllable fail the match.
    QTest::newRow("beyond the end") << keju << QByteArray("zhidua") << false;
    // ---- polyphones ----
    const QByteArray chongyang = "zhong/chong yang";
    // Either reading of 重, written zhong/chong, may be typed, in full or as its initial.
    QTest::newRow("重阳 as chong") << chongyang << QByteArray("chongyang") << true;
    QTest::newRow("重阳 as zhong") << chongyang << QByteArray("zhongyang") << true;
    QTest::newRow("重阳 cy") << chongyang << QByteArray("cy") << true;
    QTest::newRow("重阳 zy") << chongyang << QByteArray("zy") << true;
    // zho is part of a syllable that is not the last one typed, so the match fails.
    QTest::newRow("a first character in part") << chongyang << QByteArray("zhoyang") << false;
    // shong is not one of the readings given for the syllable.
    QTest::newRow("重阳 not shong") << chongyang << QByteArray("shongyang") << false;
    const QByteArray changan = "chang/zhang an";
    QTest::newRow("长安 as chang") << changan << QByteArray("changan") << true;
    QTest::newRow("长安 as zhang") << changan << QByteArray("zhangan") << true;
}

void TestLooseMatch::pinyinMatches()
{
    QFETCH(QByteArray, pinyin);
    QFETCH(QByteArray, letters);
    QTEST(db::pinyinMatches(pinyin, letters), "matches");
}

void TestLooseMatch::pairSimilarity_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("question");
    QTest::addColumn<double>("similarity");

    // Twenty different characters: 19 pairs, none twice.
    const QString twenty = QStringLiteral("甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉");
    // All 19 of 19 pairs are shared, so the found share and Dice are both 1.
    QTest::newRow("the same text") << twenty << twenty << 1.0;
    // A wrong character inside breaks its two pairs: 17 of 19 shared, and
    // 2·17 of 38 (Dice) is the same share.
    QString oneWrong = twenty;
    // 中 is not among the twenty, so the pairs around it cannot match anywhere else.
    oneWrong[10] = u'中';
    QTest::newRow("one wrong in 20") << oneWrong << twenty << 17.0 / 19;
    QString threeWrong = twenty;
    // Positions 3, 10 and 16 are apart from one another, so each breaks two pairs of its own: 6
    // are broken and 13 of 19 are left.
    threeWrong[3] = u'中';
    threeWrong[10] = u'中';
    threeWrong[16] = u'中';
    QTest::newRow("three wrong in 20") << threeWrong << twenty << 13.0 / 19;
    // Three characters left out: 16 pairs, 13 of them in the question;
    // found 13/16, Dice 26/35.
    QString threeMissing = twenty;
    // Removed from the back first, so each later index still points at the intended character.
    threeMissing.remove(16, 1).remove(10, 1).remove(3, 1);
    // The expected value is the mean of the found share and Dice; in the rows above the two are
    // equal.
    QTest::newRow("three missing in 20") << threeMissing << twenty << (13.0 / 16 + 26.0 / 35) / 2;
    // The first half: all 9 pairs found, Dice 18/28.
    QTest::newRow("the first half") << twenty.left(10) << twenty << (1.0 + 18.0 / 28) / 2;
    // 甲乙中 has 2 pairs and shares 1, which is half, yet it scores 0, so one shared pair is not
    // enough. 甲乙丙中国 below shares 甲乙 and 乙丙 of its 4 pairs, for a found share of 2/4 and Dice 2·2
    // over 4+19 = 4/23.
    QTest::newRow("one pair shared is not near") << QStringLiteral("甲乙中") << twenty << 0.0;
    // 4 pairs, 1 shared: below half.
    QTest::newRow("under half shared") << QStringLiteral("甲乙中国人") << twenty << 0.0;
    // 4 pairs, 2 shared: half.
    QTest::newRow("half shared") << QStringLiteral("甲乙丙中国") << twenty << (2.0 / 4 + 4.0 / 23) / 2;
}

void TestLooseMatch::pairSimilarity()
{
    QFETCH(QString, query);
    QFETCH(QString, question);
    QFETCH(double, similarity);
    // QCOMPARE compares doubles fuzzily, so 17.0 / 19 need not equal the computed value to the
    // last bit.
    QCOMPARE(db::pairSimilarity(query, question), similarity);
}

QTEST_GUILESS_MAIN(TestLooseMatch)
#include "TestLooseMatch.moc"
