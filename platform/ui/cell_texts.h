#pragma once
// The texts of a grid's cells, kept one after another in a few large blocks rather than one string
// each: a list of thousands of rows fills megabytes of texts at once, and a string a cell costs
// its own allocation besides the cell that holds it.
#include "core/large_buffer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ui {

class CellTexts {
public:
    // Where a cell's text lies (empty: size 0).
    struct Ref {
        std::uint32_t block = 0;
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
    };

    std::string_view get(const Ref& ref) const {
        return ref.size == 0 ? std::string_view() : std::string_view(blocks_[ref.block].data() + ref.offset, ref.size);
    }
    // Gives the cell at `ref` the text `text`; false when it held that text already.
    bool set(Ref& ref, std::string_view text);
    // Every text dropped; the caller empties every Ref.
    void clear();
    // After many texts were replaced, where the texts no cell holds any more outweigh the rest:
    // those held by `refs` (all there are) are copied into new blocks, in order.
    template <class Refs>
    void compactIfWasteful(Refs& refs) {
        if (dropped_ < kCompactAfter || dropped_ < held_) return;
        CellTexts kept;
        for (Ref& ref : refs) ref = ref.size == 0 ? Ref{} : kept.append(get(ref));
        *this = std::move(kept);
    }

private:
    static constexpr std::size_t kCompactAfter = std::size_t{1} << 20;
    using Block = std::vector<char, core::LargeBufferAllocator<char>>;

    Ref append(std::string_view text);

    std::vector<Block> blocks_;
    std::size_t held_ = 0;     // bytes of the texts cells hold
    std::size_t dropped_ = 0;  // bytes of texts replaced, still in the blocks
};

}  // namespace ui
