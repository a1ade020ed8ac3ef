#pragma once
// What list boxes and combo boxes share: the items with their ItemData, and the selected index.
// Setting a different ListIndex from code runs Click at once; -1 clears the selection.
// Out-of-range indexes are ignored (the list stays as it was).
#include "platform/ui/control.h"

#include <string_view>
#include <vector>

namespace ui {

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
    // Up and Down move the selection, and Click runs as for a pick.
    bool keyDownDefault(const Key& key) override;
    // A click on the list itself selects nothing: items are picked.
    void clickDefault() override {}

protected:
    ListControl(Form& form, std::string name, ControlKind kind) : Control(form, std::move(name), kind) {
        setBackColor(colors::white);
    }
    // The selection moved (from code, a pick or a list change); a combo box shows it as its text.
    virtual void selectionMoved() {}
    void setSelectionQuietly(int index);
    // Puts `texts` in place of the items, with no item selected and no event run.
    void replaceItemsQuietly(std::vector<std::string> texts);
    // Marks `index` (or -1) selected and shows nothing: for a combo box whose edited text
    // equals an item, or no longer does.
    void markSelected(int index);

private:
    struct Item {
        std::string text;
        long data = 0;
    };
    std::vector<Item> items_;
    int listIndex_ = -1;
    int newIndex_ = -1;
    bool sorted_ = false;
};

class ListBox : public ListControl {
public:
    ListBox(Form& form, std::string name) : ListControl(form, std::move(name), ControlKind::ListBox) {}
    // The selected item, "" when none.
    std::string text() const { return list(listIndex()); }
};

}  // namespace ui
