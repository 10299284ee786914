#pragma once

#include <QScopeGuard>

namespace calc {

// Raises page's busyChanged(true) now and busyChanged(false) when the
// returned guard goes, so the loading indicator is hidden on every way out
// of a calculation, message paths included.
template <class Page>
[[nodiscard]] auto busyScope(Page *page)
{
    emit page->busyChanged(true);
    return qScopeGuard([page] { emit page->busyChanged(false); });
}

} // namespace calc
