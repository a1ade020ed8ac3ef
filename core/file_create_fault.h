#pragma once
// For tests: a failure injected where opening a record file would create it (a full disk refuses a
// new file), as setSaveFaultHook injects one at the steps of a save. No hook: nothing is injected.
#include <filesystem>
#include <system_error>

namespace core {

using FileCreateFaultHook = std::error_code (*)(const std::filesystem::path& file);
void setFileCreateFaultHook(FileCreateFaultHook hook);

}  // namespace core
