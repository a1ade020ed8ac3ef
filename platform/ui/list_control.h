#pragma once
// What list boxes and combo boxes share: the items with their ItemData, and the selected index.
// Setting a different ListIndex from code runs Click at once; -1 clears the selection. A pick runs
// Click; the keys only choose, and the choice acts on Enter or as the focus leaves.
// Out-of-range indexes are ignored (the list stays as it was).
#include "platform/ui/control.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Whether `text` begins with `start`, whatever the case: how typed keys find an item.
bool startsWithIgnoringCase(std::u32string_view text, std::u32string_view start);

class ListControl : public Control {
public:
    int listCount() const { return static_cast<int>(items_.size()); }
    std::string list(int index) const;   // "" outside the list
    void setList(int index, std::string text);
    long itemData(int index) const;      // 0 outside the list
    void setItemData(int index, long value);

    // Appends, or inserts at `index`; a sorted list puts the item in its place by name,
    // without regard to case. NewIndex tells where it went.
    void addItem(std::string text, int index = -1);
    void removeItem(int index);
    virtual void clear();
    int newIndex() const { return newIndex_; }

    bool sorted() const { return sorted_; }
    void setSorted(bool v) { sorted_ = v; }

    int listIndex() const { return listIndex_; }
    void setListIndex(int index);
    // Whether the item at `index` is the selected one.
    bool selected(int index) const { return index >= 0 && index == listIndex_; }

    // The first item equal to `text`; with ignoreTrailingBlanks the items' trailing blanks do
    // not count. -1 when there is none.
    int findItem(std::string_view text, bool ignoreTrailingBlanks = false) const;

    // --- user actions ---
    // A person picks an item: Click runs even when it was selected already.
    void pick(int index);
    // Keys typed into a list only choose an item: Up and Down move the selection, and the keys
    // typed within a second of each other find the first item from the selected one that begins
    // with them (case ignored; one key alone goes on to the next item with that letter). The
    // choice shows at once; its Click waits until it acts: Enter, or the focus leaving the list.
    // So the next key never lands in a box the Click opens.
    bool keyDownDefault(const Key& key) override;
    void keyPressDefault(char32_t c) override;
    bool commitChoice() override;
    // A new visit to the list starts a new beginning.
    void focusLeft() override { typed_.clear(); }
    // A click on the list itself selects nothing: items are picked.
    void clickDefault() override {}

protected:
    ListControl(Form& form, std::string name, ControlKind kind) : Control(form, std::move(name), kind) {
        setBackColor(colors::white);
    }
    // The selection moved (from code, a pick or a list change); a combo box shows it as its text.
    virtual void selectionMoved() {}
    // An item as the program lists it: a combo box drops the padding of a stored field.
    virtual std::string listedText(std::string text) const { return text; }
    void setSelectionQuietly(int index);
    // Puts `texts` in place of the items, with no item selected and no event run.
    void replaceItemsQuietly(std::vector<std::string> texts);
    // Marks `index` (or -1) selected and shows nothing: for a combo box whose edited text
    // equals an item, or no longer does.
    void markSelected(int index);
    // The person moved the selection to `index` with the keys: shown, its Click waiting.
    void choose(int index);
    // Whether a choice of the person waits for its Click: a combo box whose typed text came to
    // equal another item has one too; the code's own selection has none.
    void holdChoice(bool pending) { choicePending_ = pending; }

private:
    struct Item {
        std::string text;
        long data = 0;
    };
    std::vector<Item> items_;
    int listIndex_ = -1;
    int newIndex_ = -1;
    bool sorted_ = false;
    bool choicePending_ = false;
    // What has been typed into the list in quick succession, in lower case, and when.
    static constexpr long long kTypeAheadMs = 1000;
    std::u32string typed_;
    long long lastTypedMs_ = -kTypeAheadMs - 1;
};

class ListBox : public ListControl {
public:
    ListBox(Form& form, std::string name) : ListControl(form, std::move(name), ControlKind::ListBox) {}
    // The selected item, "" when none.
    std::string text() const { return list(listIndex()); }
};

}  // namespace ui
