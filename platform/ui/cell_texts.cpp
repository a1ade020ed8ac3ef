#include "platform/ui/cell_texts.h"

#include <algorithm>
#include <cstring>

namespace ui {

bool CellTexts::set(Ref& ref, std::string_view text) {
    if (get(ref) == text) return false;
    const std::size_t old = ref.size;
    held_ -= old;
    if (!text.empty() && text.size() <= old) {
        // Where the old text was: a cell rewritten with texts of one width keeps its place.
        std::memcpy(blocks_[ref.block].data() + ref.offset, text.data(), text.size());
        ref.size = static_cast<std::uint32_t>(text.size());
        held_ += text.size();
        dropped_ += old - text.size();
    } else {
        dropped_ += old;
        ref = text.empty() ? Ref{} : append(text);
    }
    return true;
}

void CellTexts::clear() {
    blocks_.clear();
    held_ = 0;
    dropped_ = 0;
}

CellTexts::Ref CellTexts::append(std::string_view text) {
    if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < text.size()) {
        // A page first, then 64 KiB, then large pages: a grid of a few cells keeps a few bytes,
        // a list of thousands of rows fills large pages.
        const std::size_t next = blocks_.empty() ? 4096 : blocks_.size() == 1 ? std::size_t{64} << 10 : std::size_t{2} << 20;
        Block block;
        block.reserve(std::max(next, text.size()));
        blocks_.push_back(std::move(block));
    }
    Block& block = blocks_.back();
    const Ref ref{static_cast<std::uint32_t>(blocks_.size() - 1), static_cast<std::uint32_t>(block.size()),
                  static_cast<std::uint32_t>(text.size())};
    block.insert(block.end(), text.begin(), text.end());
    held_ += text.size();
    return ref;
}

}  // namespace ui
