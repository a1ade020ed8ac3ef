#include "forms_common/election_pickers.h"

#include "core/election_folder_browser.h"

namespace forms_common {

void TipoElezioni(ui::ComboBox& typePicker) {
    typePicker.clear();
    for (std::string& type : core::ElectionFolderBrowser::types()) typePicker.addItem(std::move(type));
}

void DataEle(std::string_view type, std::initializer_list<ui::ComboBox*> datePickers) {
    const std::vector<std::string> dates = core::ElectionFolderBrowser::dates(type);
    for (ui::ComboBox* picker : datePickers)
        for (const std::string& date : dates) picker->addItem(date);
}

}  // namespace forms_common
