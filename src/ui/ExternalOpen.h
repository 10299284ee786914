#pragma once

class QUrl;

namespace ui {

// The system's "open" action for a web or mailto: address. The result is
// not used; a failure shows nothing. Tests observe it through
// QDesktopServices::setUrlHandler.
void openExternal(const QUrl &url);

} // namespace ui
