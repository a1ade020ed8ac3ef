#include "platform/ui/list_control.h"

#include "core/blanks.h"
#include "core/paths.h"

#include <algorithm>

namespace ui {

std::string ListControl::list(int index) const {
    if (index < 0 || index >= listCount()) return {};
    return items_[static_cast<std::size_t>(index)].text;
}

void ListControl::setList(int index, std::string text) {
    if (index < 0 || index >= listCount()) return;
    items_[static_cast<std::size_t>(index)].text = std::move(text);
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
    int at = listCount();
    if (sorted_) {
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
    if (listIndex_ >= at) ++listIndex_;
    notify(Property::Items);
}

void ListControl::removeItem(int index) {
    if (index < 0 || index >= listCount()) return;
    items_.erase(items_.begin() + index);
    if (listIndex_ == index) {
        listIndex_ = -1;
        selectionMoved();
    } else if (listIndex_ > index) {
        --listIndex_;
    }
    notify(Property::Items);
}

void ListControl::clear() {
    items_.clear();
    newIndex_ = -1;
    if (listIndex_ != -1) {
        listIndex_ = -1;
        selectionMoved();
    }
    notify(Property::Items);
}

void ListControl::setListIndex(int index) {
    if (index < -1 || index >= listCount() || index == listIndex_) return;
    setSelectionQuietly(index);
    fire(onClick);
}

void ListControl::setSelectionQuietly(int index) {
    listIndex_ = index;
    selectionMoved();
    notify(Property::Selection);
}

void ListControl::replaceItemsQuietly(std::vector<std::string> texts) {
    items_.clear();
    for (std::string& text : texts) items_.push_back(Item{std::move(text), 0});
    newIndex_ = -1;
    listIndex_ = -1;
    notify(Property::Items);
}

void ListControl::markSelected(int index) {
    listIndex_ = index;
    notify(Property::Selection);
}

int ListControl::findItem(std::string_view text, bool ignoreTrailingBlanks) const {
    for (int i = 0; i < listCount(); ++i) {
        std::string_view item = items_[static_cast<std::size_t>(i)].text;
        if (ignoreTrailingBlanks) item = core::trimTrailingBlanks(item);
        if (item == text) return i;
    }
    return -1;
}

void ListControl::pick(int index) {
    if (index < 0 || index >= listCount()) return;
    if (index != listIndex_) setSelectionQuietly(index);
    fire(onClick);
}

bool ListControl::keyDownDefault(const Key& key) {
    if (key.code != keys::Down && key.code != keys::Up) return false;
    if (listCount() == 0) return true;
    if (key.code == keys::Down) setListIndex(std::min(listIndex_ + 1, listCount() - 1));
    else setListIndex(std::max(listIndex_ - 1, 0));
    return true;
}

}  // namespace ui
