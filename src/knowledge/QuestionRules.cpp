#include "knowledge/QuestionRules.h"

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
    const QString value = text.isEmpty() ? QString::fromUtf16(EmptySearchQuery) : text;
    url.setQuery(QStringLiteral("wd=") + QString::fromLatin1(QUrl::toPercentEncoding(value)), QUrl::StrictMode);
    url.setFragment({});
    return url;
}

base::SettingAddress checkedWebSearchAddress(const QString &host, const QString &text)
{
    return base::checkSettingAddress(QString::fromLatin1(WebSearchKey), host, webSearchAddress(host, text),
                                     base::AddressKind::Web);
}

std::optional<QString> newQuestionProblem(const QString &question, const QString &answer)
{
    if (question.trimmed().isEmpty())
        return QStringLiteral("请填写题目，题目不能为空。");
    if (answer.trimmed().isEmpty())
        return QStringLiteral("请填写答案，答案不能为空。");
    // Text written into the boxes by other means than typing is held to
    // the same limits.
    if (question.toUcs4().size() > MaxQuestionCharacters)
        return QStringLiteral("题目最多 %1 个字。").arg(MaxQuestionCharacters);
    if (answer.toUcs4().size() > MaxAnswerCharacters)
        return QStringLiteral("答案最多 %1 个字。").arg(MaxAnswerCharacters);
    return std::nullopt;
}

} // namespace knowledge
