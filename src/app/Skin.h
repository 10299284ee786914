#pragma once

namespace app {

// The toolbox's look: a calm light palette and a CJK-capable font, applied
// to the whole application. Running it again changes nothing.
void attachSkin();

} // namespace app
