// The scenario runner over the shell's forms.
#include "shell/forms/register_forms.h"
#include "testing/scenario/scenario_cli.h"

int main(int argc, char** argv) {
    harness::ScenarioEnvironment env;
    shell::registerShellForms(env.forms);
    return harness::runScenarioMain(argc, argv, env);
}
