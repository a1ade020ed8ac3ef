/*
 * Passes one caller-owned registry through the registration function of each group of forms in
 * turn, so that callers can open a form by name without knowing its group.
 */
#include "program/program_forms.h"

#include "overtime/forms/overtime_forms.h"
#include "parameters/forms/parameters_forms.h"
#include "payments/forms/payments_forms.h"
#include "printouts/forms/printouts_forms.h"
#include "shell/forms/register_forms.h"
#include "statement/forms/statement_forms.h"
#include "stations/forms/stations_forms.h"

namespace program {

// Call this before opening forms by name: asking the application for a name left unregistered
// throws ui::UnknownForm.
void registerProgramForms(ui::FormRegistry& registry) {
    shell::registerShellForms(registry);
    parameters::registerParametersForms(registry);
    overtime::registerOvertimeForms(registry);
    stations::registerStationsForms(registry);
    payments::registerPaymentsForms(registry);
    printouts::registerPrintoutsForms(registry);
    statement::registerStatementForms(registry);
}

}  // namespace program
