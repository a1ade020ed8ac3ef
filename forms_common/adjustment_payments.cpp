/*
 * Looks the payments form up by name as an entry interface, so callers can pass it an election
 * without depending on its class.
 */
#include "forms_common/adjustment_payments.h"

namespace forms_common {

bool openPaymentsForAdjustment(ui::Application& app, std::string_view type, std::string_view date) {
    constexpr std::string_view kPayments = "frmVersamenti";
    auto payments = app.entry<AdjustmentPaymentsEntry>(kPayments);
    if (!payments) return false;   // not in the program
    payments->requestAdjustmentMode(type, date);
    return true;
}

}  // namespace forms_common
