/*
 * Hands addresses to the desktop's open action, or shows a setting address's problem as a hint
 * instead.
 */
#include "ui/ExternalOpen.h"

#include "base/SettingAddress.h"
#include "ui/MessageHint.h"

#include <QDesktopServices>
#include <QUrl>

namespace ui {

void openExternal(const QUrl &url)
{
    // Invalid addresses are dropped silently.
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

void openSettingAddress(QWidget *parent, const base::SettingAddress &address)
{
    if (!address.ok()) {
        showHint(parent, address.problem);
        return;
    }
    openExternal(address.url);
}

} // namespace ui
