#pragma once
// The hand-over of an election's adjustment to the payments form: the printout hub finds the form
// by name in the program's registry and asks it through this entry, so that the payments form
// itself searches the election and enters its adjustment mode.
#include "platform/ui/application.h"

#include <string_view>

namespace forms_common {

// What the payments form offers to the forms that hand it an adjustment.
class AdjustmentPaymentsEntry {
public:
    // Shows the form searched on the election, in its adjustment mode.
    virtual void requestAdjustmentMode(std::string_view type, std::string_view date) = 0;

protected:
    ~AdjustmentPaymentsEntry() = default;
};

// Hands the election over to the payments form of the program; false when the program has none.
bool openPaymentsForAdjustment(ui::Application& app, std::string_view type, std::string_view date);

}  // namespace forms_common
