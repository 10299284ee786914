/*
 * Loads every question with its folded text and pinyin from one SQLite database into memory once,
 * then answers loose searches from that copy. load appends each folded text to one string and
 * indexes the distinct neighbour-character pairs of each text in a pair-to-entries table. It also
 * lists entries under each pair of initials of neighbouring characters and gathers every distinct
 * reading. find scores entries by folded containment or pair similarity, then by pinyin over the
 * candidates those indexes allow, drops what the exact search would find and returns the best,
 * ties in stored order.
 */
#include "db/LooseBank.h"

#include "db/Connection.h"
#include "db/QuestionSpelling.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>

namespace db {
namespace {

// Longest pinyin text tried: one bit per letter typed.
constexpr qsizetype MaxPinyinLetters = 63;

// load reads the columns by position (0 ID, 1 题目, 2 答案, 3 折叠, 4 拼音, 5 分类); ORDER BY q.ID makes
// stored order ascending ID, which find's tie-breaks and the early stop of its pinyin pass depend
// on.
constexpr char BankSql[]
    = "SELECT q.ID, q.题目, q.答案, s.折叠, s.拼音, q.分类 FROM 答题库 q JOIN 题目拼写 s ON s.ID = q.ID "
      "ORDER BY q.ID";

// As LIKE compares: ASCII letters in either case, everything else as it is.
QString asciiLowered(const QString &text)
{
    // Only A to Z change, so "ABC科" gives "abc科" while full-width letters stay as they are.
    QString out = text;
    for (QChar &c : out) {
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return out;
}

// True when the reading begins with zh, ch or sh, so those two letters count as one initial:
// "zhong" (length 5) gives true, "z" alone gives false.
bool startsWithInitialPair(const char *reading, qsizetype length)
{
    return length >= 2 && reading[1] == 'h' && (reading[0] == 'z' || reading[0] == 'c' || reading[0] == 's');
}

// Calls f(begin, length) for each reading of each character entry of a
// 拼音 value, with the character's index; f returns false to stop.
template <class F>
void forEachReading(const QByteArray &pinyin, F f)
{
    // The value holds one entry per character, separated by single spaces, with a character's
    // readings separated by '/': "zhong/chong guo" calls f(0, "zhong"), f(0, "chong"), f(1,
    // "guo"). An empty entry between two spaces calls nothing but still advances the character
    // index.
    const char *p = pinyin.constData();
    const char *end = p + pinyin.size();
    int character = 0;
    while (p < end) {
        const char *entryEnd = static_cast<const char *>(std::memchr(p, ' ', size_t(end - p)));
        if (!entryEnd)
            entryEnd = end;
        for (const char *r = p; r < entryEnd;) {
            const char *readingEnd = static_cast<const char *>(std::memchr(r, '/', size_t(entryEnd - r)));
            if (!readingEnd)
                readingEnd = entryEnd;
            if (!f(character, r, qsizetype(readingEnd - r)))
                return;
            r = readingEnd + 1;
        }
        p = entryEnd + 1;
        ++character;
    }
}

int letterIndex(char c)
{
    // Only lower-case a to z give 0 to 25, the bit in letterMask and the row or column of the 26
    // by 26 table of initial pairs; anything else, upper case included, gives -1.
    return c >= 'a' && c <= 'z' ? c - 'a' : -1;
}

double similarityOf(qsizetype shared, qsizetype queryPairs, qsizetype questionPairs)
{
    // A query of 10 pairs sharing 8 with a question of 12 gives found 0.8 and Dice 16/22 ≈ 0.727,
    // so about 0.764; sharing 4 of 10 gives 0 since 8 < 10, while 5 of 10 passes. At least 2
    // shared also keeps both divisors above zero.
    if (shared < 2 || 2 * shared < queryPairs)
        return 0;
    const double found = double(shared) / double(queryPairs);
    const double dice = 2.0 * double(shared) / double(queryPairs + questionPairs);
    return (found + dice) / 2;
}

QString fieldText(sqlite3_stmt *statement, int column)
{
    const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    // A NULL column gives an empty QString; the byte count is read after the text, so it measures
    // the UTF-8 form.
    return utf8 ? QString::fromUtf8(utf8, sqlite3_column_bytes(statement, column)) : QString();
}

} // namespace

LooseQuery looseQuery(const QString &text)
{
    // literal and folded are always filled; letters only when the whole text is ASCII letters,
    // blanks, apostrophes or tabs with 2 to 63 letters, so "Xi'an" gives "xian" while "xi安" or a
    // lone "a" gives none.
    LooseQuery q;
    q.literal = text;
    q.folded = foldedText(text);
    QByteArray letters;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Setting bit 0x20 lowers an ASCII capital and leaves a small letter as it is; the first
        // other character returns the query with letters still empty.
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'))
            letters += char(u | 0x20);
        else if (u != u' ' && u != u'\'' && u != u'\t')
            return q;
    }
    if (letters.size() >= 2 && letters.size() <= MaxPinyinLetters)
        q.letters = letters;
    return q;
}

bool pinyinMatches(const QByteArray &pinyin, const QByteArray &letters)
{
    const qsizetype n = letters.size();
    if (n == 0 || n > MaxPinyinLetters)
        return false;
    // n is at most 63, so bit n, which marks every letter matched, still fits in 64 bits.
    const quint64 done = quint64(1) << n;
    // Bit k: the first k letters are matched by the characters so far.
    quint64 before = 1;
    quint64 after = 0;
    int current = 0;
    bool found = false;
    // Worked case, "kj" against "ke ju": at "ke" only position 0 is live, 'k' matches and 'e' does
    // not, so bit 1 is set; at "ju" positions 0 and 1 are live, 0 fails on 'j' against 'k', 1
    // matches 'j' and reaches n, setting done.
    forEachReading(pinyin, [&](int character, const char *reading, qsizetype length) {
        // On reaching a new character, done left by the previous one means a complete match, which
        // ends the walk early.
        if (character != current) {
            if (after & done)
                return !(found = true);
            before = (after & ~done) | 1; // a match may also start at this character
            after = 0;
            current = character;
        }
        // Each live position is tried against this reading, lowest first; clearing the lowest bit
        // steps to the next.
        for (quint64 bits = before; bits; bits &= bits - 1) {
            const int pos = std::countr_zero(bits);
            qsizetype k = 0;
            while (k < length && pos + k < n && reading[k] == letters[pos + k])
                ++k;
            if (k == 0)
                continue;
            after |= quint64(1) << (pos + 1); // the initial
            // "zhg" finds "zhong guo" only through this bit, since its second character must start
            // at position 2.
            if (k >= 2 && startsWithInitialPair(reading, length))
                after |= quint64(1) << (pos + 2);
            if (k == length)
                after |= quint64(1) << (pos + length); // the whole reading
            if (pos + k == n)
                after |= done; // the last character, typed in part
        }
        return true;
    });
    // found covers a match completed before the last character, after & done one completed by it.
    return found || (after & done);
}

std::vector<quint32> characterPairs(QStringView folded)
{
    std::vector<quint32> pairs;
    pairs.reserve(size_t(std::max<qsizetype>(folded.size() - 1, 0)));
    // Each pair packs two UTF-16 units into 32 bits, the first in the high half; sorting and
    // dropping duplicates lets the pairs act as a set, so "aaa" has one pair and a text under two
    // units none.
    for (qsizetype i = 0; i + 1 < folded.size(); ++i)
        pairs.push_back(quint32(folded[i].unicode()) << 16 | folded[i + 1].unicode());
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return pairs;
}

double pairSimilarity(const QString &query, const QString &question)
{
    const std::vector<quint32> q = characterPairs(query);
    const std::vector<quint32> d = characterPairs(question);
    std::vector<quint32> shared;
    // Both lists come sorted and distinct from characterPairs, which set_intersection needs.
    std::set_intersection(q.begin(), q.end(), d.begin(), d.end(), std::back_inserter(shared));
    return similarityOf(qsizetype(shared.size()), qsizetype(q.size()), qsizetype(d.size()));
}

std::shared_ptr<const LooseBank> LooseBank::load(const QString &uri, int openFlags, QString *error)
{
    // error must point to a QString, since each failure writes it; failure returns null, a
    // database without 题目拼写 an empty bank.
    auto bank = std::make_shared<LooseBank>();
    sqlite3 *db = nullptr;
    sqlite3_stmt *statement = nullptr;
    // The code and message are taken before db is closed, and sqlite3_finalize and sqlite3_close
    // accept null handles, so fail serves every stage, a failed open included.
    const auto fail = [&] {
        *error = describe(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return nullptr;
    };
    if (sqlite3_open_v2(uri.toUtf8().constData(), &db, openFlags | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
        return fail();
    // Waits up to 200 ms on another connection's lock before a step reports SQLITE_BUSY.
    sqlite3_busy_timeout(db, 200);
    if (sqlite3_prepare_v2(db, BankSql, -1, &statement, nullptr) != SQLITE_OK) {
        // Not spelled yet: no near matches until the toolbox fills it.
        if (QString::fromUtf8(sqlite3_errmsg(db)).contains(QStringLiteral("题目拼写"))) {
            sqlite3_close(db);
            return bank;
        }
        return fail();
    }
    // Looked up by view: most readings are met many times over.
    struct ViewHash
    {
        using is_transparent = void;
        // is_transparent with std::equal_to<> lets contains look up a string_view without building
        // a std::string, so a reading is copied only the first time it is met.
        size_t operator()(std::string_view v) const { return std::hash<std::string_view>()(v); }
    };
    std::unordered_set<std::string, ViewHash, std::equal_to<>> readings;
    // The pair sits in the high 32 bits and the entry index in the low ones, so one sort groups
    // items by pair and, within a pair, by ascending index.
    std::vector<quint64> pairOfEntry; // pair << 32 | entry
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        Entry e;
        e.id = sqlite3_column_int64(statement, 0);
        e.question = fieldText(statement, 1);
        e.answer = fieldText(statement, 2);
        e.category = fieldText(statement, 5);
        e.lowered = asciiLowered(e.question);
        const QString folded = fieldText(statement, 3);
        // Entries are appended in order, so foldedStart never decreases along m_entries, which
        // entryAt's binary search needs.
        e.foldedStart = bank->m_folded.size();
        e.foldedLength = folded.size();
        bank->m_folded += folded;
        e.pinyin = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(statement, 4)),
                              sqlite3_column_bytes(statement, 4));
        e.letterMask = 0;
        // The position this entry takes when pushed at the end of the iteration.
        const auto index = quint32(bank->m_entries.size());
        const std::vector<quint32> pairs = characterPairs(folded);
        e.pairCount = quint32(pairs.size());
        for (const quint32 pair : pairs)
            pairOfEntry.push_back(quint64(pair) << 32 | index);
        // The initials of each character, to list the pairs of neighbours.
        std::vector<quint32> initials; // bit mask per character
        // A character's mask holds the first letter of each of its readings, so "zhong/chong" sets
        // c and z; zh, ch and sh are recorded by their first letter only.
        forEachReading(e.pinyin, [&](int character, const char *reading, qsizetype length) {
            // Characters with no letter reading keep a zero mask, so no pair is listed across
            // them.
            if (size_t(character) >= initials.size())
                initials.resize(size_t(character) + 1, 0);
            const int letter = letterIndex(reading[0]);
            if (letter >= 0 && length > 0) {
                initials[size_t(character)] |= quint32(1) << letter;
                if (const std::string_view view(reading, size_t(length)); !readings.contains(view))
                    readings.emplace(view);
            }
            return true;
        });
        std::vector<int> pairKeys;
        for (size_t c = 0; c < initials.size(); ++c) {
            e.letterMask |= initials[c];
            // Every initial of character c meets every initial of c + 1 as first * 26 + second:
            // "zhong/chong guo" gives 2 * 26 + 6 = 58 and 25 * 26 + 6 = 656; the last character
            // adds to letterMask only.
            for (quint32 a = initials[c]; c + 1 < initials.size() && a; a &= a - 1) {
                for (quint32 b = initials[c + 1]; b; b &= b - 1)
                    pairKeys.push_back(std::countr_zero(a) * 26 + std::countr_zero(b));
            }
        }
        std::sort(pairKeys.begin(), pairKeys.end());
        // Each entry is listed once per key, and since entries are read in order, each list stays
        // in ascending index.
        pairKeys.erase(std::unique(pairKeys.begin(), pairKeys.end()), pairKeys.end());
        for (const int key : pairKeys)
            bank->m_initialPairs[size_t(key)].push_back(index);
        bank->m_entries.push_back(std::move(e));
    }
    // A step error drops the partial bank and reports it through fail.
    if (rc != SQLITE_DONE)
        return fail();
    sqlite3_finalize(statement);
    sqlite3_close(db);
    // Each distinct reading once, in the hash set's order.
    for (const std::string &reading : readings)
        bank->m_readings.append(QByteArray(reading.data(), qsizetype(reading.size())));
    // Sorted once, the entries of each pair lie together in stored order.
    std::sort(pairOfEntry.begin(), pairOfEntry.end());
    bank->m_pairEntries.reserve(pairOfEntry.size());
    // Items of one pair are adjacent, so the pair is inserted at its first item with the current
    // end of m_pairEntries as offset and counted up after: (p1, 0), (p1, 3), (p2, 1) give p1 → (0,
    // 2), p2 → (2, 1) and m_pairEntries [0, 3, 1].
    for (const quint64 item : pairOfEntry) {
        const auto pair = quint32(item >> 32);
        auto it = bank->m_pairs.find(pair);
        if (it == bank->m_pairs.end())
            it = bank->m_pairs.insert(pair, {quint32(bank->m_pairEntries.size()), 0});
        ++it->second;
        bank->m_pairEntries.push_back(quint32(item));
    }
    return bank;
}

size_t LooseBank::entryAt(qsizetype at) const
{
    // The entry before the first one starting after at holds it; entries with empty folded text
    // share their start with the next, and this picks the last of them: starts 0, 5, 5, 9 with at
    // 6 give entry 2. at must lie within m_folded.
    const auto after = std::upper_bound(m_entries.begin(), m_entries.end(), at,
                                        [](qsizetype position, const Entry &e) { return position < e.foldedStart; });
    return size_t(after - m_entries.begin()) - 1;
}

QList<NearMatch> LooseBank::find(const LooseQuery &q, qsizetype limit, const QString &category) const
{
    const size_t count = m_entries.size();
    if (count == 0 || limit <= 0 || (q.folded.isEmpty() && q.letters.isEmpty()) || q.literal.contains(QChar(0)))
        return {};
    const QString literal = asciiLowered(q.literal);
    // Lowering both sides as LIKE does makes exact() true for what the exact search would find,
    // and those entries are left out of every result.
    const auto exact = [&](const Entry &e) { return e.lowered.contains(literal); };
    const auto outsideCategory = [&](const Entry &e) { return !category.isEmpty() && e.category != category; };
    // 0 means no match; later passes only raise a score, as the pinyin pass skips entries already
    // at or above its own.
    std::vector<float> scores(count, 0.0f);

    // Character pairs shared with the query: near texts and, where every
    // pair is shared, the candidates for holding the folded query whole.
    const std::vector<quint32> queryPairs = characterPairs(q.folded);
    if (!queryPairs.empty()) {
        // shared[i] counts the distinct query pairs entry i holds; touched lists each entry once,
        // at its first hit, so only those are scored.
        std::vector<quint16> shared(count, 0);
        std::vector<quint32> touched;
        for (const quint32 pair : queryPairs) {
            const auto it = m_pairs.constFind(pair);
            if (it == m_pairs.constEnd())
                continue;
            const auto [offset, entries] = *it;
            for (quint32 k = offset; k < offset + entries; ++k) {
                const quint32 index = m_pairEntries[k];
                if (shared[index]++ == 0)
                    touched.push_back(index);
            }
        }
        for (const quint32 index : touched) {
            const Entry &e = m_entries[index];
            // Holding every pair is needed for containment but not enough, so the text itself is
            // checked; a similarity score reaches at most 0.85, below both match scores.
            if (shared[index] == queryPairs.size() && foldedOf(e).contains(q.folded))
                scores[index] = float(FoldedMatchScore);
            else
                scores[index] = float(SimilarityScoreScale
                                      * similarityOf(shared[index], qsizetype(queryPairs.size()), e.pairCount));
        }
    } else if (q.folded.size() == 1 && q.folded != literal) {
        // One character typed as it is stored is found exactly; only its
        // Traditional or full-width form needs the pass over the bank.
        for (qsizetype at = m_folded.indexOf(q.folded.front()); at >= 0;
             at = m_folded.indexOf(q.folded.front(), at + 1))
            scores[entryAt(at)] = float(FoldedMatchScore);
    }

    // Pinyin: the first character's initial is the first letter; the
    // second character starts after the first one's initial or after one
    // of the readings the letters start with. Pinyin matches rank in stored
    // order, so the pass stops once limit of them are found.
    if (const int first = letterIndex(q.letters.isEmpty() ? 0 : q.letters[0]); first >= 0) {
        // Letters from looseQuery, when present, number at least 2.
        const qsizetype n = q.letters.size();
        // Positions in letters where the second character may begin: 1 after a one-letter initial,
        // 2 after zh, ch or sh, and the length of each bank reading that letters begin with, so
        // "keju" adds 2 when "ke" is a reading.
        QList<qsizetype> seconds{1};
        if (startsWithInitialPair(q.letters.constData(), n))
            seconds.append(2);
        bool oneCharacter = false;
        for (const QByteArray &reading : m_readings) {
            if (q.letters.startsWith(reading) && !seconds.contains(reading.size()))
                seconds.append(reading.size());
            if (reading.startsWith(q.letters))
                oneCharacter = true; // one character's reading holds every letter
        }
        // When the letters may fit inside one character there is no neighbour pair to look up, so
        // every entry with a reading starting with the first letter becomes a candidate instead.
        std::vector<bool> candidate(count, oneCharacter);
        if (oneCharacter) {
            for (size_t i = 0; i < count; ++i)
                candidate[i] = (m_entries[i].letterMask >> first) & 1;
        } else {
            for (const qsizetype s : seconds) {
                // A position at or past the end has no second letter and adds nothing; s = 1
                // always has one.
                const int second = s < n ? letterIndex(q.letters[s]) : -1;
                if (second < 0)
                    continue;
                for (const quint32 index : m_initialPairs[size_t(first * 26 + second)])
                    candidate[index] = true;
            }
        }
        qsizetype found = 0;
        for (size_t i = 0; i < count && found < limit; ++i) {
            // Entries already at or above the pinyin score keep their score and, like entries
            // outside the category or found by the exact search, do not count toward limit.
            if (!candidate[i] || scores[i] >= float(PinyinMatchScore) || outsideCategory(m_entries[i]))
                continue;
            const Entry &e = m_entries[i];
            if (pinyinMatches(e.pinyin, q.letters) && !exact(e)) {
                scores[i] = float(PinyinMatchScore);
                ++found;
            }
        }
    }

    std::vector<quint32> ranked;
    for (size_t i = 0; i < count; ++i) {
        if (scores[i] > 0 && !exact(m_entries[i]) && !outsideCategory(m_entries[i]))
            ranked.push_back(quint32(i));
    }
    // Ties go to the lower index, so the order is strict and equal scores keep stored order.
    const auto better = [&](quint32 a, quint32 b) { return scores[a] != scores[b] ? scores[a] > scores[b] : a < b; };
    const size_t kept = std::min(ranked.size(), size_t(limit));
    // Only the first kept places are sorted; the rest stay unordered and are dropped.
    std::partial_sort(ranked.begin(), ranked.begin() + qsizetype(kept), ranked.end(), better);
    QList<NearMatch> out;
    out.reserve(qsizetype(kept));
    for (size_t i = 0; i < kept; ++i) {
        const Entry &e = m_entries[ranked[i]];
        // The float score widens to double, so a folded match reports about 0.9499999881 rather
        // than 0.95.
        out.append({e.id, e.question, e.answer, e.category, double(scores[ranked[i]])});
    }
    return out;
}

} // namespace db
