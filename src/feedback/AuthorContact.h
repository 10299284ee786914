#pragma once

#include "base/SettingAddress.h"

#include <QString>
#include <QUrl>

namespace feedback {

// The author's name and contact points, from the settings file (group
// "author" and "chat"); the defaults are placeholders, not real accounts.
struct AuthorContact {
    QString name; // author/name
    QString mail; // author/mail
    QString chatHost; // chat/host: the messenger's chat-invitation site
    QString chatUin; // chat/uin: the author's messenger number
    QString chatSite; // chat/site: the site tag the invitation carries

    static AuthorContact fromSettings();

    // https://<host>/msgrd?V=1&Uin=<uin>&Site=<site>&Menu=yes, keys in this order.
    QUrl chatUrl() const;
    // mailto:<mail>
    QUrl mailUrl() const;

    // The same through the gate for addresses from settings; a bad value is
    // named by its key, chat/host or author/mail.
    base::SettingAddress chatAddress() const;
    base::SettingAddress mailAddress() const;
};

} // namespace feedback
