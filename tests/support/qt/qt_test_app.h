// The one QApplication of a widget test process (offscreen platform, set by the shared main).
#pragma once

class QApplication;

namespace kit::testing {

// Creates the application on first use and returns it; every widget test calls this first.
QApplication &qtTestApp();

} // namespace kit::testing
