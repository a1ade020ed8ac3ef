/*
 * Fills the type and date pickers from the election folders and makes a choice in them again.
 * DataEle leaves the type in each date picker's Tag, and refreshElectionPickers lists dates by
 * that Tag rather than by the type picker's text, which may have been typed over since.
 */
#include "forms_common/election_pickers.h"

#include "core/blanks.h"
#include "core/election_folder.h"
#include "core/election_folder_browser.h"

#include <algorithm>
#include <vector>

namespace forms_common {

void TipoElezioni(ui::ComboBox& typePicker) {
    typePicker.clear();
    for (std::string& type : core::ElectionFolderBrowser::types()) typePicker.addItem(std::move(type));
}

void DataEle(std::string_view type, std::initializer_list<ui::ComboBox*> datePickers) {
    const std::vector<std::string> dates = core::ElectionFolderBrowser::dates(type);
    for (ui::ComboBox* picker : datePickers) {
        // The Tag moves to this type while older items stay in the list; the next refresh replaces
        // them with this type's dates alone.
        picker->setTag(std::string(core::trimBlanks(type)));
        for (const std::string& date : dates)
            if (picker->findItem(date) < 0) picker->addItem(date);
    }
}

void refreshElectionPickers(ui::ComboBox& typePicker, ui::ComboBox& datePicker, const DateOffered& offered) {
    typePicker.replaceItems(core::ElectionFolderBrowser::types());
    // A picker the form has emptied offers nothing until a type is picked again.
    if (datePicker.listCount() == 0 || datePicker.tag().empty()) return;
    std::vector<std::string> dates = core::ElectionFolderBrowser::dates(datePicker.tag());
    if (offered) std::erase_if(dates, [&](const std::string& date) { return !offered(date); });
    datePicker.replaceItems(std::move(dates));
}

void pickAgain(ui::ComboBox& picker, const std::string& text) {
    const int index = picker.findItem(text, true);
    if (index >= 0) picker.pick(index);
    else picker.setText(text);
}

bool pickElectionAgain(ui::ComboBox& typePicker, ui::ComboBox& datePicker, const std::string& type,
                       const std::string& date) {
    // The lists come first, so that both picks search the folders as they are now. The type goes
    // before the date because its Click runs, and a form may refill the date picker there.
    refreshElectionPickers(typePicker, datePicker);
    pickAgain(typePicker, type);
    const auto election = core::ElectionFolder::from(type, date);
    if (!election || !election->exists()) {
        datePicker.setText("");
        return false;
    }
    pickAgain(datePicker, date);
    return true;
}

}  // namespace forms_common
