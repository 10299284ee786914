/*
 * Window-free rules of the question bank: the web search address built from a configured host, the
 * checks a new question must pass, the highlight spans for a listed question, and the order of the
 * category filter. None of the functions holds state. checkedWebSearchAddress passes
 * webSearchAddress's result to the settings gate, and highlightSpans also matches a search's
 * characters in their db::foldedText form.
 */
#include "knowledge/QuestionRules.h"

#include "db/QuestionSpelling.h"

#include <QSet>
#include <vector>

namespace knowledge {

QUrl webSearchAddress(const QString &host, const QString &text)
{
    // A host written without a scheme gets the secure one.
    QString base = host.trimmed();
    if (!base.contains(QLatin1String("://")))
        base.prepend(QLatin1String("https://"));
    QUrl url(base, QUrl::StrictMode);
    // Setting the path would clear the parse error and leave a half-read address.
    if (!url.isValid())
        return {};
    url.setPath(QStringLiteral("/s"));
    // An empty box still searches, for EmptySearchQuery.
    const QString value = text.isEmpty() ? QString::fromUtf16(EmptySearchQuery) : text;
    // The value is percent-encoded by hand and set in StrictMode, so "a&b" becomes wd=a%26b and
    // not a second query item.
    url.setQuery(QStringLiteral("wd=") + QString::fromLatin1(QUrl::toPercentEncoding(value)), QUrl::StrictMode);
    // Any fragment that came with the host is dropped, so it cannot trail the query.
    url.setFragment({});
    return url;
}

base::SettingAddress checkedWebSearchAddress(const QString &host, const QString &text)
{
    // A host that fails to parse arrives here as an empty QUrl, next to the raw host text for the
    // message.
    return base::checkSettingAddress(QString::fromLatin1(WebSearchKey), host, webSearchAddress(host, text),
                                     base::AddressKind::Web);
}

std::optional<QString> newQuestionProblem(const QString &question, const QString &answer)
{
    // Only the first problem is reported: blank question, then blank answer, then the question's
    // length, then the answer's.
    if (question.trimmed().isEmpty())
        return QStringLiteral("请填写题目，题目不能为空。");
    if (answer.trimmed().isEmpty())
        return QStringLiteral("请填写答案，答案不能为空。");
    // Text written into the boxes by other means than typing is held to
    // the same limits.
    if (question.toUcs4().size() > MaxQuestionCharacters)
        return QStringLiteral("题目最多 %1 个字。").arg(MaxQuestionCharacters);
    // Both limits count code points through toUcs4, so a character stored as a surrogate pair
    // counts once.
    if (answer.toUcs4().size() > MaxAnswerCharacters)
        return QStringLiteral("答案最多 %1 个字。").arg(MaxAnswerCharacters);
    return std::nullopt;
}

QList<TextSpan> highlightSpans(const QString &question, const QString &searchText)
{
    // One flag per UTF-16 unit of the question.
    std::vector<bool> marked(size_t(question.size()), false);
    if (!searchText.isEmpty()) {
        // The search resumes one past each hit, so overlapping hits are found: "aa" in "aaa" hits
        // at 0 and 1 and marks all three.
        for (qsizetype at = question.indexOf(searchText, 0, Qt::CaseInsensitive); at >= 0;
             at = question.indexOf(searchText, at + 1, Qt::CaseInsensitive))
            std::fill_n(marked.begin() + at, searchText.size(), true);
    }
    QSet<QChar> characters;
    for (const QString &text : {searchText, db::foldedText(searchText)}) {
        for (const QChar c : text) {
            // Only characters from 0x80 up count singly, so ASCII letters and digits light up only
            // inside a whole match. Surrogate halves are skipped because the question is compared
            // one unit at a time.
            if (c.unicode() >= 0x80 && !c.isSpace() && !c.isPunct() && !c.isSurrogate())
                characters.insert(c);
        }
    }
    for (qsizetype i = 0; i < question.size(); ++i) {
        if (characters.contains(question[i]))
            marked[size_t(i)] = true;
    }
    QList<TextSpan> spans;
    // Adjacent marks merge into runs: marks at 2, 3, 4 and 7 give {2,3} and {7,1}.
    for (qsizetype i = 0; i < question.size(); ++i) {
        if (!marked[size_t(i)])
            continue;
        if (!spans.isEmpty() && spans.last().start + spans.last().length == i)
            ++spans.last().length;
        else
            spans.append({i, 1});
    }
    return spans;
}

QStringList orderedCategories(const QStringList &present)
{
    static const QStringList known{QStringLiteral("游戏常识"), QStringLiteral("门派"), QStringLiteral("武学"),
                                   QStringLiteral("地理"),     QStringLiteral("任务"), QStringLiteral("古诗词"),
                                   QStringLiteral("历史"),     QStringLiteral("成语"), QStringLiteral("文学"),
                                   QStringLiteral("传统文化")};
    QStringList out;
    // Known categories come first, in this fixed order, and only those present in the bank.
    for (const QString &category : known) {
        if (present.contains(category))
            out << category;
    }
    QStringList others;
    // Blank, known and player categories are left out here, and a repeated name is kept once.
    for (const QString &category : present) {
        if (!category.isEmpty() && !known.contains(category) && category != playerCategory()
            && !others.contains(category))
            others << category;
    }
    others.sort();
    out << others;
    // The player category comes last and is listed once, however often it occurs in present.
    if (present.contains(playerCategory()))
        out << playerCategory();
    return out;
}

} // namespace knowledge
