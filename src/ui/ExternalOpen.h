#pragma once

class QUrl;
class QWidget;

namespace base {
struct SettingAddress;
}

namespace ui {

// The system's "open" action for a web or mailto: address. The result is
// not used; a failure shows nothing. Tests observe it through
// QDesktopServices::setUrlHandler.
void openExternal(const QUrl &url);

// Opens an address made from a setting once base::checkSettingAddress has
// passed it; otherwise opens nothing and names the setting in a "提示" box.
void openSettingAddress(QWidget *parent, const base::SettingAddress &address);

} // namespace ui
