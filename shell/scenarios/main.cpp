// The scenario runner with the shell's forms and the real report database.
#include "shell/forms/register_forms.h"
#include "testing/scenario/report_data_hooks.h"
#include "testing/scenario/scenario_cli.h"

int main(int argc, char** argv) {
    harness::ScenarioEnvironment env;
    shell::registerShellForms(env.forms);
    env.data = harness::reportDataHooks();
    return harness::runScenarioMain(argc, argv, env);
}
