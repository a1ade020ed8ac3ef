/*
 * Registers the payments form under the name it is opened by.
 */
#include "payments/forms/payments_forms.h"

#include "payments/forms/frm_versamenti.h"

namespace payments {

void registerPaymentsForms(ui::FormRegistry& registry) { registry.add<frmVersamenti>("frmVersamenti"); }

}  // namespace payments
