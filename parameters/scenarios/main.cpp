// The scenario runner over the pay parameters form, with the main window that opens it, and the
// real report database.
#include "parameters/forms/parameters_forms.h"
#include "shell/forms/register_forms.h"
#include "testing/scenario/report_data_hooks.h"
#include "testing/scenario/scenario_cli.h"

int main(int argc, char** argv) {
    harness::ScenarioEnvironment env;
    shell::registerShellForms(env.forms);
    parameters::registerParametersForms(env.forms);
    env.data = harness::reportDataHooks();
    return harness::runScenarioMain(argc, argv, env);
}
