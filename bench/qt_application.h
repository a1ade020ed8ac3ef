#pragma once
// The application object that the desktop's windows, fonts and printers need; the benchmarks run
// without a display, on the offscreen platform unless one is named.
namespace bench {

void ensureQtApplication();

}  // namespace bench
