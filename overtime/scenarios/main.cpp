// The scenario runner over the forms of the overtime authorisation entry.
#include "overtime/forms/overtime_forms.h"
#include "testing/scenario/scenario_cli.h"

int main(int argc, char** argv) {
    harness::ScenarioEnvironment env;
    overtime::registerOvertimeForms(env.forms);
    return harness::runScenarioMain(argc, argv, env);
}
