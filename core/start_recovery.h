#pragma once
// The program's start on its data root, once it holds the root alone: a save left unfinished is
// looked at before anything reads the data (save_recovery.h). A journal that could not be undone
// whole is set aside only once the person has been told of it, so that a start ended in between
// (a kill, a power cut) tells it again. A journal the start can neither act on nor set aside is
// never written over: the data opens read-only, and the person is told why.
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace core {

// Shows `text` to the person and returns once they have seen it.
using TellAtStart = std::function<void(const std::string& text)>;

// Runs the recovery of the data root, telling what the person must know. True when the data may be
// written; false when it is now read-only (setDataReadOnly()), the person told so.
bool recoverAtStart(const TellAtStart& tell);

// What the person is told when the journal under `root` could not be acted on or set aside, in
// Italian, never naming the journal's file.
std::string unrecoveredSaveNotice(const std::filesystem::path& root, std::error_code error);

}  // namespace core
