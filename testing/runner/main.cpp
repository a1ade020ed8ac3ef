// The scenario runner over the demo forms (the program's own runner registers its forms).
#include "testing/demo/demo_forms.h"
#include "testing/scenario/scenario_cli.h"

int main(int argc, char** argv) {
    harness::ScenarioEnvironment env;
    harness::demo::registerDemoForms(env.forms);
    return harness::runScenarioMain(argc, argv, env);
}
