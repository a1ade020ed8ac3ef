#pragma once
// The groups of built-in statements; addBuiltInStatements adds them all.
#include "testing/scenario/scenario_runner.h"

namespace harness {

void addFileStatements(ScenarioRunner& runner);     // file, poke, expect file
void addActionStatements(ScenarioRunner& runner);   // start, show, type, click, key, ...
void addExpectStatements(ScenarioRunner& runner);   // expect msg / FORM.CONTROL / printed ...

// "expect PATH OFFSET FIELD VALUE": one field of a file under the data root.
void expectFileField(Step& step);

}  // namespace harness
