#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace db {

// A search text as the loose search reads it.
struct LooseQuery
{
    QString literal; // as typed: what the exact search looks for
    QString folded; // foldedText()
    // The text as pinyin: its ASCII letters in lower case, when it holds
    // nothing else but blanks and apostrophes (xi'an) and at least two of
    // them; empty otherwise.
    QByteArray letters;
};
LooseQuery looseQuery(const QString &text);

// Whether pinyin (题目拼写.拼音 of a question) holds letters typed the way
// an input method takes them: from some character on, each character by a
// whole reading or its initial (zh, ch and sh count as initials too), the
// last one typed possibly only in part. "keju", "kj", "kju" and "kej" all
// find "ke ju".
bool pinyinMatches(const QByteArray &pinyin, const QByteArray &letters);

// How near two folded texts are, from the pairs of neighbouring characters
// they share: 0 when the query shares fewer than two pairs or fewer than
// half of its own, else the mean of the share of the query's pairs found and
// of the pairs of both (Dice), so that a question with a wrong character or
// three in twenty stays near and a longer question ranks below a question of
// the query's own length.
double pairSimilarity(const QString &query, const QString &question);

// How near matches score (exact matches score 1): the folded text holds the
// folded query; the pinyin holds the letters; at most this times the pair
// similarity.
inline constexpr double FoldedMatchScore = 0.95;
inline constexpr double PinyinMatchScore = 0.9;
inline constexpr double SimilarityScoreScale = 0.85;

struct NearMatch
{
    qint64 id = 0;
    QString question;
    QString answer;
    QString category;
    double score = 0;
};

// The questions of one database with their spelling (table 题目拼写), held
// in memory with an index of the character pairs of their folded texts, so
// a keystroke costs a pass in memory and no statement.
class LooseBank
{
public:
    // Reads the questions of the database at uri (an SQLite URI) through a
    // connection of its own. A bank without 题目拼写 (a player's file of an
    // older toolbox, before the start fills it) is empty.
    static std::shared_ptr<const LooseBank> load(const QString &uri, int openFlags, QString *error);

    // The questions that match q loosely and not exactly, best first, ties
    // in stored order; at most limit. Only those of category (分类) when it
    // is not empty.
    QList<NearMatch> find(const LooseQuery &q, qsizetype limit, const QString &category = {}) const;

    qsizetype size() const { return qsizetype(m_entries.size()); }

private:
    struct Entry
    {
        qint64 id;
        QString question;
        QString answer;
        QString category;
        QString lowered; // 题目 with ASCII letters in lower case, as LIKE compares
        qsizetype foldedStart; // in m_folded
        qsizetype foldedLength;
        QByteArray pinyin;
        quint32 letterMask; // the first letters of every reading
        quint32 pairCount; // distinct pairs of folded
    };
    QStringView foldedOf(const Entry &e) const { return QStringView(m_folded).mid(e.foldedStart, e.foldedLength); }
    // The entry whose folded text holds position at of m_folded.
    size_t entryAt(qsizetype at) const;

    std::vector<Entry> m_entries;
    // Every folded text, one after the other: one character is looked for
    // in all of them in one pass.
    QString m_folded;
    // pair → where its entries (in stored order) stand in m_pairEntries,
    // and how many there are.
    QHash<quint32, std::pair<quint32, quint32>> m_pairs;
    std::vector<quint32> m_pairEntries;
    // Initials of two neighbouring characters (a…z each) → entries, and
    // every reading in the bank: what narrows a pinyin search down.
    std::vector<std::vector<quint32>> m_initialPairs = std::vector<std::vector<quint32>>(26 * 26);
    QList<QByteArray> m_readings;
};

// The distinct pairs of neighbouring characters of a folded text.
std::vector<quint32> characterPairs(QStringView folded);

} // namespace db
