/*
 * Keeps the items, the selected index and the mark of a waiting Click in step. setListIndex, pick
 * and choose move the selection through setSelectionQuietly, which calls selectionMoved and
 * notifies but runs no Click. They differ in what follows: the first two run Click at once, while
 * choose sets choicePending_ for commitChoice to act on later. Insertions and removals shift the
 * index so that it stays on the same item.
 */
#include "platform/ui/list_control.h"

#include "core/blanks.h"
#include "core/paths.h"
#include "core/utf8.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

#include <algorithm>
#include <cwctype>

namespace ui {

namespace {

char32_t lowerOf(char32_t x) { return static_cast<char32_t>(std::towlower(static_cast<wint_t>(x))); }

}  // namespace

bool startsWithIgnoringCase(std::u32string_view text, std::u32string_view start) {
    if (text.size() < start.size()) return false;
    for (std::size_t j = 0; j < start.size(); ++j)
        if (lowerOf(text[j]) != lowerOf(start[j])) return false;
    return true;
}

std::string ListControl::list(int index) const {
    if (index < 0 || index >= listCount()) return {};
    return items_[static_cast<std::size_t>(index)].text;
}

void ListControl::setList(int index, std::string text) {
    if (index < 0 || index >= listCount()) return;
    items_[static_cast<std::size_t>(index)].text = listedText(std::move(text));
    notify(Property::Items);
    if (index == listIndex_) selectionMoved();
}

long ListControl::itemData(int index) const {
    if (index < 0 || index >= listCount()) return 0;
    return items_[static_cast<std::size_t>(index)].data;
}

void ListControl::setItemData(int index, long value) {
    if (index < 0 || index >= listCount()) return;
    items_[static_cast<std::size_t>(index)].data = value;
}

void ListControl::addItem(std::string text, int index) {
    text = listedText(std::move(text));
    int at = listCount();
    if (sorted_) {
        // A sorted list disregards the index given. The binary search relies on the items being in
        // this same order; a text that compares equal goes after those already there.
        const auto it = std::upper_bound(items_.begin(), items_.end(), text,
                                         [](const std::string& t, const Item& i) { return core::nameLessIgnoringCase(t, i.text); });
        at = static_cast<int>(it - items_.begin());
    } else if (index >= 0 && index <= listCount()) {
        at = index;
    } else if (index != -1) {
        return;
    }
    items_.insert(items_.begin() + at, Item{std::move(text), 0});
    newIndex_ = at;
    // With item 1 selected, an insertion at 0 makes it 2; -1 is below every position and stays.
    if (listIndex_ >= at) ++listIndex_;
    notify(Property::Items);
}

void ListControl::removeItem(int index) {
    if (index < 0 || index >= listCount()) return;
    items_.erase(items_.begin() + index);
    if (listIndex_ == index) {
        listIndex_ = -1;
        choicePending_ = false;
        selectionMoved();
    } else if (listIndex_ > index) {
        --listIndex_;
    }
    notify(Property::Items);
}

void ListControl::clear() {
    items_.clear();
    newIndex_ = -1;
    choicePending_ = false;
    if (listIndex_ != -1) {
        listIndex_ = -1;
        selectionMoved();
    }
    notify(Property::Items);
}

void ListControl::setListIndex(int index) {
    if (index < -1 || index >= listCount() || index == listIndex_) return;
    // Cleared before the Click, so that Enter or the focus leaving does not run it again for this
    // selection.
    choicePending_ = false;
    setSelectionQuietly(index);
    fire(onClick);
}

// Does not check the index: the callers here do. It is stored first so that selectionMoved can
// read the new selection.
void ListControl::setSelectionQuietly(int index) {
    listIndex_ = index;
    selectionMoved();
    notify(Property::Selection);
}

// selectionMoved is not called, so a combo box can keep its text. The texts stay in the order
// given, even in a sorted list, and their data starts at 0.
void ListControl::replaceItemsQuietly(std::vector<std::string> texts) {
    items_.clear();
    for (std::string& text : texts) items_.push_back(Item{listedText(std::move(text)), 0});
    newIndex_ = -1;
    listIndex_ = -1;
    choicePending_ = false;
    notify(Property::Items);
}

void ListControl::markSelected(int index) {
    listIndex_ = index;
    notify(Property::Selection);
}

int ListControl::findItem(std::string_view text, bool ignoreTrailingBlanks) const {
    for (int i = 0; i < listCount(); ++i) {
        std::string_view item = items_[static_cast<std::size_t>(i)].text;
        // Only the item is trimmed: a stored "ROSSI  " matches "ROSSI", but not the other way
        // round.
        if (ignoreTrailingBlanks) item = core::trimTrailingBlanks(item);
        if (item == text) return i;
    }
    return -1;
}

void ListControl::pick(int index) {
    if (index < 0 || index >= listCount()) return;
    choicePending_ = false;
    if (index != listIndex_) setSelectionQuietly(index);
    fire(onClick);
}

void ListControl::choose(int index) {
    // Down on the last item ends here, which leaves an earlier choice waiting for its Click.
    if (index < 0 || index >= listCount() || index == listIndex_) return;
    setSelectionQuietly(index);
    choicePending_ = true;
}

bool ListControl::commitChoice() {
    if (!choicePending_) return false;
    // Cleared first, so that a handler that commits again, say by moving the focus, cannot run the
    // same Click twice.
    choicePending_ = false;
    if (listIndex_ >= 0) fire(onClick);
    return true;
}

bool ListControl::keyDownDefault(const Key& key) {
    if (key.code == keys::Return && key.shiftState == shift::None) return commitChoice();
    if (key.code != keys::Down && key.code != keys::Up) return false;
    if (listCount() == 0) return true;
    // With nothing selected both keys choose item 0: Down gets -1 + 1, and Up has its -2 raised to
    // 0.
    if (key.code == keys::Down) choose(std::min(listIndex_ + 1, listCount() - 1));
    else choose(std::max(listIndex_ - 1, 0));
    return true;
}

void ListControl::keyPressDefault(char32_t c) {
    // Keys typed in quick succession make a beginning to look for (ROMA among eight thousand
    // municipalities); a single key goes on to the next item that starts with it.
    if (c < 32 || listCount() == 0) return;
    const long long now = form().app().clockMs();
    if (now - lastTypedMs_ > kTypeAheadMs) typed_.clear();
    lastTypedMs_ = now;
    typed_ += lowerOf(c);
    const bool oneKey = typed_.size() == 1;
    // A single key looks from the item after the selected one, a longer beginning from that item.
    const int from = oneKey ? listIndex_ + 1 : std::max(listIndex_, 0);
    // With RIVA, ROCCA, ROMA and nothing selected, "r" chooses 0, "ro" 1 and "rom" 2. The
    // remainder carries the search round the end, so a single key comes to the selected item last.
    for (int k = 0; k < listCount(); ++k) {
        const int i = (from + k) % listCount();
        if (startsWithIgnoringCase(core::utf8::decode(list(i)), typed_)) {
            choose(i);
            return;
        }
    }
}

}  // namespace ui
