#include "ui/ExternalOpen.h"

#include <QDesktopServices>
#include <QUrl>

namespace ui {

void openExternal(const QUrl &url)
{
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

} // namespace ui
