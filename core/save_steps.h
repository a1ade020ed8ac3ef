#pragma once
// The steps of a save and of the start's recovery that change the disk, as tests see them: a hook
// called before each may make it fail as the system would (a full disk), or end the process there.
// Below both the save (save_journal) and the recovery (save_recovery), which take the same steps.
#include <filesystem>
#include <system_error>

namespace core {

// Called before every step that changes the disk; a non-zero error makes that step fail, and a test
// may end the process there. `Stored` only tells that a save has just been stored whole (its answer
// is not used).
enum class SaveStep { JournalWrite, JournalFlush, FileWrite, FileResize, FileFlush, FolderFlush, JournalRemove, Stored };
using SaveFaultHook = std::error_code (*)(SaveStep step, const std::filesystem::path& file);
void setSaveFaultHook(SaveFaultHook hook);
// What the hook says of a step about to be taken (no error without a hook).
std::error_code saveFaultAt(SaveStep step, const std::filesystem::path& file);

}  // namespace core
