#pragma once

#include "base/SettingAddress.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// The question bank's rules that do not depend on a window.
namespace knowledge {

// What the player may type: a search text, a question and its answer.
inline constexpr qsizetype MaxSearchCharacters = 100;
inline constexpr qsizetype MaxQuestionCharacters = 500;
inline constexpr qsizetype MaxAnswerCharacters = 500;

// The category filter's first item: every category.
inline QString allCategories()
{
    return QStringLiteral("全部");
}
// The category of every question a player adds (答题库.分类).
inline QString playerCategory()
{
    return QStringLiteral("玩家添加");
}

// The categories of the bank in the order the filter lists them: the game's
// own first, then general culture, any other after those in text order,
// the players' own last.
QStringList orderedCategories(const QStringList &present);

// What the web search looks for when the search box is empty.
inline constexpr char16_t EmptySearchQuery[] = u"霁月寻踪 科举 答案 答题";

// The search engine's query page on host (scheme and host, e.g.
// https://www.baidu.com): path /s, the text percent-encoded into wd, so
// that a typed & or # stays part of the query.
QUrl webSearchAddress(const QString &host, const QString &text);

// The setting that names the search engine's host.
inline constexpr char WebSearchKey[] = "web/search";

// webSearchAddress through the gate for addresses from settings: nothing and
// "设置 web/search 不是有效的网址：<host>" when the host makes no https or http
// address with a host name.
base::SettingAddress checkedWebSearchAddress(const QString &host, const QString &text);

// Why a new question cannot be stored, or nothing when it can: a question
// and an answer that hold no more than blanks are refused, and so are texts
// beyond the limits above.
std::optional<QString> newQuestionProblem(const QString &question, const QString &answer);

// The parts of a listed question to highlight for a search text: where the
// whole text occurs (ASCII letters in either case), and every character
// that the text holds, Traditional ones read as Simplified, apart from
// blanks, punctuation, ASCII letters and digits, which only count as part
// of the whole text (a pinyin search would otherwise light up every e).
struct TextSpan
{
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const TextSpan &, const TextSpan &) = default;
};
QList<TextSpan> highlightSpans(const QString &question, const QString &searchText);

} // namespace knowledge
