#pragma once
// The memory a window is drawn into, taken from the system in one call before the window's first
// paint, instead of one page fault for each of its pages as the paint first touches them (some
// 300 for the main window; on a virtual machine a fault costs several microseconds).
class QWidget;

namespace desktop {

// For a shown top-level window: sizes its backing store to the window, as its first paint would,
// and has the kernel map the store's pages at once. Where the platform draws elsewhere than into
// an image in memory, or the kernel does not offer this, nothing is done.
void prefaultBackingStore(QWidget& window);

}  // namespace desktop
