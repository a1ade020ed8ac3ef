// The scenario runner over the forms of the overtime authorisation entry, with the main window
// that opens them.
#include "overtime/forms/overtime_forms.h"
#include "shell/forms/register_forms.h"
#include "testing/scenario/report_data_hooks.h"
#include "testing/scenario/scenario_cli.h"

int main(int argc, char** argv) {
    harness::ScenarioEnvironment env;
    shell::registerShellForms(env.forms);
    overtime::registerOvertimeForms(env.forms);
    env.data = harness::reportDataHooks();
    return harness::runScenarioMain(argc, argv, env);
}
