// The scenario runner over the demo forms, for the runtime's own scenarios; the program's
// runner, borv_scenario, plays every other scenario against the whole program.
#include "testing/demo/demo_forms.h"
#include "testing/scenario/scenario_cli.h"

int main(int argc, char** argv) {
    harness::ScenarioEnvironment env;
    harness::demo::registerDemoForms(env.forms);
    return harness::runScenarioMain(argc, argv, env);
}
