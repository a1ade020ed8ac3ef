/*
 * Keeps one hook, shared by all threads, which saveFaultAt() asks for its answer.
 */
#include "core/save_steps.h"

namespace core {
namespace {

SaveFaultHook faultHook = nullptr;

}  // namespace

// Passing null removes the hook.
void setSaveFaultHook(SaveFaultHook hook) { faultHook = hook; }

std::error_code saveFaultAt(SaveStep step, const std::filesystem::path& file) {
    return faultHook ? faultHook(step, file) : std::error_code();
}

}  // namespace core
