#pragma once
// For tests: a failure injected where a record file is opened, an open that creates the file when
// it is missing (a full disk may refuse it), as setSaveFaultHook injects one at the steps of a
// save. No hook: nothing is injected.
#include <filesystem>
#include <system_error>

namespace core {

using FileCreateFaultHook = std::error_code (*)(const std::filesystem::path& file);
void setFileCreateFaultHook(FileCreateFaultHook hook);

}  // namespace core
