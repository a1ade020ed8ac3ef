// The scenario runner with the pay parameters editor's forms and the real report database.
#include "parameters/forms/parameters_forms.h"
#include "testing/scenario/report_data_hooks.h"
#include "testing/scenario/scenario_cli.h"

int main(int argc, char** argv) {
    harness::ScenarioEnvironment env;
    parameters::registerParametersForms(env.forms);
    env.data = harness::reportDataHooks();
    return harness::runScenarioMain(argc, argv, env);
}
