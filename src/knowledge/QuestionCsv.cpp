/*
 * Reads and writes the question CSV. Reading decodes UTF-8 after dropping a leading byte-order
 * mark, splits the text into records with a quote-aware scanner, and requires the first record to
 * be exactly the header. Each later record then becomes a question, or counts as invalid, while
 * blank lines are skipped. Writing emits the header and one CRLF-ended record per question,
 * quoting a field only when it holds a comma, quote or line break.
 */
#include "knowledge/QuestionCsv.h"

#include "knowledge/QuestionRules.h"

#include <QStringDecoder>

namespace knowledge {
namespace {

constexpr char16_t Header[] = u"题目,答案";

// One record as read; malformed when a quoted field is followed by more
// than a separator.
struct Record
{
    QStringList fields;
    bool malformed = false;
};

// Splits text into records; false when a quoted field never ends.
bool splitRecords(const QString &text, QList<Record> &records, int &openQuoteLine)
{
    Record record;
    QString field;
    // Counts every line break, including breaks inside quoted fields, so an unclosed quote is
    // reported at the line where it opened.
    int line = 1;
    bool quoted = false;     // inside a quoted field
    bool afterQuote = false; // a quoted field has just ended
    auto endField = [&] {
        record.fields << field;
        field.clear();
        afterQuote = false;
    };
    auto endRecord = [&] {
        endField();
        records << record;
        record = Record();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                // Inside quotes, a doubled quote stands for one literal quote: "a""b" reads as
                // a"b.
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                    afterQuote = true;
                }
            } else {
                if (c == u'\n')
                    ++line;
                field += c;
            }
            continue;
        }
        // Outside quotes, a comma ends the field, and CR, LF or CRLF ends the record; CRLF counts
        // as one line break.
        if (c == u',') {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            ++line;
            endRecord();
        } else if (c == u'"' && field.isEmpty() && !afterQuote) {
            quoted = true;
            openQuoteLine = line;
        } else {
            if (afterQuote || c == u'"')
                record.malformed = true;
            field += c;
        }
    }
    if (quoted)
        return false;
    // This keeps a final record that has no line break after it. A trailing break has already
    // ended the last record, so no empty record is added. afterQuote keeps a final field of ""
    // that holds nothing.
    if (!field.isEmpty() || !record.fields.isEmpty() || afterQuote)
        endRecord();
    return true;
}

QString quotedField(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString out = text;
    out.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

} // namespace

CsvQuestions readQuestionCsv(const QByteArray &bytes)
{
    CsvQuestions result;
    // With Stateless decoding, the whole file is decoded as one chunk and hasError reports any
    // invalid byte sequence in it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    if (utf8.hasError()) {
        result.error = QStringLiteral("文件不是 UTF-8 编码的文本");
        return result;
    }
    QList<Record> records;
    int openQuoteLine = 0;
    if (!splitRecords(text, records, openQuoteLine)) {
        result.error = QStringLiteral("第 %1 行的引号没有结束").arg(openQuoteLine);
        return result;
    }
    // The header must split into exactly the two names, quoted or not, because quoting is removed
    // by the split; extra fields or surrounding spaces fail.
    if (records.isEmpty() || records.first().malformed
        || records.first().fields != QString::fromUtf16(Header).split(u',')) {
        result.error = QStringLiteral("第一行应为“%1”").arg(QString::fromUtf16(Header));
        return result;
    }
    for (qsizetype i = 1; i < records.size(); ++i) {
        const Record &record = records.at(i);
        // A blank line splits into a single empty field.
        if (record.fields == QStringList{QString()})
            continue; // a blank line
        const QString question = record.fields.value(0).trimmed();
        const QString answer = record.fields.value(1).trimmed();
        if (record.malformed || record.fields.size() != 2 || question.isEmpty() || answer.isEmpty()
            || question.toUcs4().size() > MaxQuestionCharacters || answer.toUcs4().size() > MaxAnswerCharacters) {
            ++result.invalidRows;
            continue;
        }
        result.questions.append(db::Question{0, question, answer});
    }
    return result;
}

QByteArray writeQuestionCsv(const QList<db::Question> &questions)
{
    // Records end with CRLF, as RFC 4180 lays down, and no byte-order mark is written.
    QString text = QString::fromUtf16(Header) + QStringLiteral("\r\n");
    for (const db::Question &q : questions)
        text += quotedField(q.question) + u',' + quotedField(q.answer) + QStringLiteral("\r\n");
    return text.toUtf8();
}

} // namespace knowledge
