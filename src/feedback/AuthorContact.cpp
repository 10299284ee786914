/*
 * Reads the author's contact details from the settings, each with a default, and builds the
 * chat-invitation and mail URLs from them. The address methods hand each URL to the settings
 * address check together with the raw value and the key it came from, so a bad value can be named
 * by that key.
 */
#include "feedback/AuthorContact.h"

#include "base/Settings.h"

#include <QUrlQuery>

namespace feedback {

AuthorContact AuthorContact::fromSettings()
{
    AuthorContact c;
    c.name = base::setting(QStringLiteral("author/name"), QStringLiteral("青石客"));
    c.mail = base::setting(QStringLiteral("author/mail"), QStringLiteral("qingshike@example.com"));
    c.chatHost = base::setting(QStringLiteral("chat/host"), QStringLiteral("chat.example.com"));
    c.chatUin = base::setting(QStringLiteral("chat/uin"), QStringLiteral("100000001"));
    c.chatSite = base::setting(QStringLiteral("chat/site"), QStringLiteral("jyxz-toolbox"));
    return c;
}

QUrl AuthorContact::chatUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(chatHost);
    url.setPath(QStringLiteral("/msgrd"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("V"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("Uin"), chatUin);
    query.addQueryItem(QStringLiteral("Site"), chatSite);
    query.addQueryItem(QStringLiteral("Menu"), QStringLiteral("yes"));
    // QUrlQuery keeps items in the order they were added, so the query always reads V, Uin, Site,
    // Menu.
    url.setQuery(query);
    return url;
}

QUrl AuthorContact::mailUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(mail);
    return url;
}

base::SettingAddress AuthorContact::chatAddress() const
{
    return base::checkSettingAddress(QStringLiteral("chat/host"), chatHost, chatUrl(), base::AddressKind::Web);
}

base::SettingAddress AuthorContact::mailAddress() const
{
    return base::checkSettingAddress(QStringLiteral("author/mail"), mail, mailUrl(), base::AddressKind::Mail);
}

} // namespace feedback
