/*
 * Hands the election's type and date to the payments form, which enters adjustment mode.
 */
#include "payments/adjustment_request.h"

#include "payments/forms/frm_versamenti.h"

namespace payments {

void openPaymentsForAdjustment(ui::Application& app, std::string_view type, std::string_view date) {
    app.form<frmVersamenti>().requestAdjustmentMode(type, date);
}

}  // namespace payments
