#pragma once

class QCoreApplication;

namespace app {

// Qt's own texts (the buttons of message boxes, the right-click menus of
// text fields) in Simplified Chinese, from Qt's translations in
// QLibraryInfo's translations folder (Debian: qt6-translations-l10n).
// False when they cannot be loaded: those texts then stay in English.
bool installQtChineseTranslations(QCoreApplication *application);

} // namespace app
