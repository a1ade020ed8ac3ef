#include "forms_common/adjustment_payments.h"

namespace forms_common {

bool openPaymentsForAdjustment(ui::Application& app, std::string_view type, std::string_view date) {
    constexpr std::string_view kPayments = "frmVersamenti";
    if (!app.registry() || !app.registry()->find(kPayments)) return false;   // not in the program
    auto* payments = dynamic_cast<AdjustmentPaymentsEntry*>(app.form(kPayments));
    if (!payments) return false;
    payments->requestAdjustmentMode(type, date);
    return true;
}

}  // namespace forms_common
