#include "desktop/backing_store_memory.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace desktop {

namespace {
// Populates (prefaults) the pages of a range as if written, without changing them (Linux 5.14).
#ifdef MADV_POPULATE_WRITE
constexpr int kPopulateWrite = MADV_POPULATE_WRITE;
#else
constexpr int kPopulateWrite = 23;
#endif
}  // namespace

void prefaultBackingStore(QWidget& window) {
    QBackingStore* store = window.backingStore();
    if (!store || window.size().isEmpty()) return;
    if (store->size() != window.size()) store->resize(window.size());
    auto* image = dynamic_cast<QImage*>(store->paintDevice());
    if (!image || image->isNull()) return;
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(image->constBits());
    const auto first = start & ~(pageSize - 1);
    const auto end = start + static_cast<std::uintptr_t>(image->sizeInBytes());
    // Refused (an older kernel, memory the call does not cover): the paint faults the pages in as before.
    (void)madvise(reinterpret_cast<void*>(first), end - first, kPopulateWrite);
}

}  // namespace desktop
