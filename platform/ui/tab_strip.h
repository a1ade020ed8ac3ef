#pragma once
// A tab strip: numbered tabs with captions, one page shown at a time. Controls placed on a page
// are shown only while their tab is the current one. Changing Tab, from code or by a person,
// runs Click with the previous tab at once; setting the tab it has runs nothing. With the focus,
// Left and Right go to the tab beside the current one; Ctrl+Tab and Ctrl+Shift+Tab (the form's)
// go round the strip. A tab whose Click sends the strip back is passed over by the keys.
#include "platform/ui/control.h"

#include <vector>

namespace ui {

class TabStrip : public Control {
public:
    TabStrip(Form& form, std::string name);

    int tabs() const { return static_cast<int>(captions_.size()); }
    void setTabs(int n);   // at least one
    int tab() const { return tab_; }
    void setTab(int index);   // indexes outside the strip are ignored
    std::string tabCaption(int index) const;
    void setTabCaption(int index, std::string caption);

    // The next tab (`direction` 1) or the previous one (-1) that stays current once its Click has
    // run, round the strip with `wrap`; a tab that sends the strip back is passed over.
    void stepTab(int direction, bool wrap);

    // The strip's Click: it receives the tab that was current before.
    std::function<void(int previousTab)> onTabClick;

    void clickDefault() override {}
    bool keyDownDefault(const Key& key) override;
    bool showsPage(int page) const override { return page < 0 || page == tab_; }

private:
    std::vector<std::string> captions_;
    int tab_ = 0;
};

}  // namespace ui
