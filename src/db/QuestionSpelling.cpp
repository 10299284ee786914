/*
 * Turns question text into what the loose search compares. Traditional characters are folded to
 * Simplified through OpenCC and the result is passed through questionKey(). Each character gets
 * its toneless pinyin readings, taken from a fixed list of polyphones plus ICU's Han-Latin
 * transliterator. Both converters are built once, on first use, as function-local statics, and
 * each holds its own mutex around its shared state. Readings are cached per character. When
 * OpenCC's data cannot be found or loaded, text passes through unconverted and
 * traditionalFoldingProblem() says why.
 */
#include "db/QuestionSpelling.h"

#include "db/QuestionKey.h"

#include <QFile>
#include <QHash>
#include <QStandardPaths>

#include <opencc.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <memory>
#include <mutex>

namespace db {
namespace {

// Characters read in more than one way in common words: ICU's transliterator
// gives one reading (重阳 comes out zhòng, 长安 zhǎng), so a player who types
// the other one would find nothing. Readings that differ only in tone are
// one reading here.
struct Polyphone
{
    char16_t character;
    const char *readings; // the most common first, separated by '/'
};
// clang-format off
constexpr Polyphone Polyphones[] = {
    {u'重', "zhong/chong"}, {u'长', "chang/zhang"}, {u'行', "xing/hang"},   {u'乐', "le/yue"},
    {u'还', "hai/huan"},    {u'和', "he/huo/hu"},   {u'都', "du/dou"},      {u'得', "de/dei"},
    {u'地', "di/de"},       {u'的', "de/di"},       {u'着', "zhe/zhao/zhuo"}, {u'了', "le/liao"},
    {u'朝', "chao/zhao"},   {u'参', "can/shen/cen"}, {u'传', "chuan/zhuan"}, {u'调', "diao/tiao"},
    {u'曾', "ceng/zeng"},   {u'藏', "cang/zang"},   {u'差', "cha/chai/ci"}, {u'单', "dan/shan/chan"},
    {u'弹', "dan/tan"},     {u'降', "jiang/xiang"}, {u'解', "jie/xie"},     {u'卡', "ka/qia"},
    {u'落', "luo/la/lao"},  {u'模', "mo/mu"},       {u'强', "qiang/jiang"}, {u'省', "sheng/xing"},
    {u'率', "lv/shuai"},    {u'宿', "su/xiu"},      {u'校', "xiao/jiao"},   {u'血', "xue/xie"},
    {u'种', "zhong/chong"}, {u'大', "da/dai"},      {u'给', "gei/ji"},
    {u'便', "bian/pian"},   {u'薄', "bo/bao"},      {u'露', "lu/lou"},      {u'觉', "jue/jiao"},
    {u'角', "jiao/jue"},    {u'区', "qu/ou"},       {u'石', "shi/dan"},     {u'仇', "chou/qiu"},
    {u'会', "hui/kuai"},    {u'系', "xi/ji"},       {u'将', "jiang/qiang"}, {u'没', "mei/mo"},
    {u'屏', "ping/bing"},   {u'奇', "qi/ji"},       {u'似', "si/shi"},      {u'提', "ti/di"},
    {u'剥', "bo/bao"},      {u'说', "shuo/shui"},   {u'沈', "shen/chen"},
    {u'尉', "wei/yu"},      {u'秘', "mi/bi"},       {u'车', "che/ju"},      {u'柏', "bai/bo"},
    {u'佛', "fo/fu"},       {u'叶', "ye/xie"},      {u'番', "fan/pan"},     {u'阿', "a/e"},
    {u'蕃', "fan/bo"},      {u'识', "shi/zhi"},     {u'属', "shu/zhu"},     {u'厦', "sha/xia"},
    {u'色', "se/shai"},     {u'塞', "sai/se"},      {u'恶', "e/wu"},        {u'吓', "xia/he"},
    {u'扎', "zha/za"},      {u'择', "ze/zhai"},     {u'盛', "sheng/cheng"}, {u'乘', "cheng/sheng"},
    {u'数', "shu/shuo"},
};
// clang-format on

// Tone marks dropped; ü written v, as players type it on a keyboard (lv, nv).
QString asciiReading(const icu::UnicodeString &latin)
{
    // Decomposing splits each accented letter into a base letter and combining marks. The tone
    // marks then fall away as non-ASCII, and ü becomes u followed by U+0308, which the loop turns
    // into v: "lǜ" gives "lv".
    const QString decomposed = QString(reinterpret_cast<const QChar *>(latin.getBuffer()), latin.length())
                                   .normalized(QString::NormalizationForm_D);
    QString out;
    for (const QChar c : decomposed) {
        // Only a u just written becomes v; a diaeresis on any other letter is dropped like the
        // other marks.
        if (c.unicode() == 0x0308 && out.endsWith(u'u'))
            out.back() = u'v';
        else if (c.unicode() < 0x80 && c.isLetter())
            out += c.toLower();
    }
    return out;
}

class Transliteration
{
public:
    Transliteration()
    {
        UErrorCode status = U_ZERO_ERROR;
        // When ICU cannot create the transliterator, m_latin is left null, and readings() gives
        // only the polyphone list (or nothing).
        m_latin.reset(icu::Transliterator::createInstance("Han-Latin", UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            m_latin.reset();
        // The split keeps the table's order, so the most common reading stays first in the result.
        for (const Polyphone &p : Polyphones)
            m_polyphones.insert(p.character, QString::fromLatin1(p.readings).split(u'/'));
    }

    QStringList readings(char32_t character)
    {
        // One lock covers both the cache and the single transliterator for the whole call.
        const std::lock_guard lock(m_mutex);
        if (const auto it = m_cache.constFind(character); it != m_cache.constEnd())
            return *it;
        QStringList out;
        UErrorCode status = U_ZERO_ERROR;
        // A character outside the Han script gets an empty list, and that empty list is cached
        // like any other.
        if (uscript_getScript(UChar32(character), &status) == USCRIPT_HAN) {
            // The polyphone table is keyed by char16_t, so a character beyond U+FFFF can only get
            // ICU's reading.
            if (character <= 0xffff)
                out = m_polyphones.value(char16_t(character));
            if (m_latin) {
                // One character at a time: ICU reads some pairs as a word.
                icu::UnicodeString text{UChar32(character)};
                m_latin->transliterate(text);
                const QString reading = asciiReading(text);
                // ICU's reading is added only when the table lacks it. For 重, ICU's zhong is
                // already listed, so the result stays zhong/chong. For a character missing from
                // the table, ICU's reading is the only one.
                if (!reading.isEmpty() && !out.contains(reading))
                    out.append(reading);
            }
        }
        m_cache.insert(character, out);
        return out;
    }

private:
    std::mutex m_mutex;
    std::unique_ptr<icu::Transliterator> m_latin;
    QHash<char16_t, QStringList> m_polyphones;
    QHash<char32_t, QStringList> m_cache;
};

Transliteration &transliteration()
{
    static Transliteration instance;
    return instance;
}

// OpenCC's Traditional-to-Simplified conversion, found where the installed
// OpenCC keeps its data (…/share/opencc/t2s.json).
class SimplifiedConversion
{
public:
    SimplifiedConversion()
    {
        // The standard data locations are searched first, then two fixed directories. The first
        // file found wins, because config is replaced only while it is still empty.
        QString config = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("opencc/t2s.json"));
        for (const char *dir : {"/usr/share/opencc", "/usr/local/share/opencc"}) {
            if (config.isEmpty() && QFile::exists(QString::fromLatin1(dir) + QStringLiteral("/t2s.json")))
                config = QString::fromLatin1(dir) + QStringLiteral("/t2s.json");
        }
        if (config.isEmpty()) {
            m_problem = QStringLiteral("找不到 OpenCC 的 t2s.json（libopencc-data）");
            return;
        }
        m_converter = opencc_open(QFile::encodeName(config).constData());
        // opencc_open signals failure with (opencc_t)-1 rather than null. It is turned into null
        // here so that convert() and the destructor need only a null check.
        if (m_converter == reinterpret_cast<opencc_t>(-1)) {
            m_converter = nullptr;
            m_problem = QStringLiteral("无法载入 %1：%2").arg(config, QString::fromUtf8(opencc_error()));
        }
    }
    ~SimplifiedConversion()
    {
        if (m_converter)
            opencc_close(m_converter);
    }

    QString convert(const QString &text)
    {
        // Without a converter, text comes back unchanged and Traditional characters stay unfolded.
        if (!m_converter || text.isEmpty())
            return text;
        const QByteArray utf8 = text.toUtf8();
        const std::lock_guard lock(m_mutex);
        char *converted = opencc_convert_utf8(m_converter, utf8.constData(), size_t(utf8.size()));
        // A failed conversion returns the input as it was.
        if (!converted)
            return text;
        const QString out = QString::fromUtf8(converted);
        // The converted buffer belongs to OpenCC and is released through its own free function,
        // after it has been copied into out.
        opencc_convert_utf8_free(converted);
        return out;
    }
    const QString &problem() const { return m_problem; }

private:
    std::mutex m_mutex;
    opencc_t m_converter = nullptr;
    QString m_problem;
};

SimplifiedConversion &simplified()
{
    static SimplifiedConversion instance;
    return instance;
}

} // namespace

QString foldedText(const QString &text)
{
    // Conversion runs before questionKey, so a Traditional and a Simplified spelling of the same
    // question reach questionKey as the same text.
    return questionKey(simplified().convert(text));
}

QStringList pinyinReadings(char32_t character)
{
    return transliteration().readings(character);
}

QuestionSpelling spellQuestion(const QString &question)
{
    QuestionSpelling spelling;
    spelling.folded = foldedText(question);
    QStringList pinyin;
    QStringList initials;
    // Iterating by UCS-4 makes a character beyond U+FFFF one entry rather than two surrogate
    // halves.
    for (const char32_t c : spelling.folded.toUcs4()) {
        QStringList readings = pinyinReadings(c);
        // A character with no reading stands for itself, in both the pinyin and the initials.
        if (readings.isEmpty())
            readings.append(QString::fromUcs4(&c, 1));
        QStringList firsts;
        // First letters are kept once each, in reading order: 长 (chang/zhang) gives "c/z", while 和
        // (he/huo/hu) gives just "h".
        for (const QString &r : readings) {
            if (!firsts.contains(r.left(1)))
                firsts.append(r.left(1));
        }
        pinyin.append(readings.join(u'/'));
        initials.append(firsts.join(u'/'));
    }
    spelling.pinyin = pinyin.join(u' ');
    spelling.initials = initials.join(u' ');
    return spelling;
}

QString traditionalFoldingProblem()
{
    return simplified().problem();
}

} // namespace db
