// The one scenario runner: plays .scn files against the whole program, every form registered and
// the real report database behind the printouts.
#include "program/program_forms.h"
#include "testing/scenario/report_data_hooks.h"
#include "testing/scenario/scenario_cli.h"

int main(int argc, char** argv) {
    harness::ScenarioEnvironment env;
    program::registerProgramForms(env.forms);
    env.data = harness::reportDataHooks();
    return harness::runScenarioMain(argc, argv, env);
}
