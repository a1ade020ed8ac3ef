#pragma once
// The way out of a save refused over a record a file holds only in part: the person is asked once,
// naming the file and what is cut; on Yes the file is first copied whole beside itself, under a
// name never used before, and the save goes on without the part; on No nothing is stored. Both
// places that refuse such a save (a record written, a file rewritten whole) come here.
#include "core/message.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <system_error>

namespace core {

// Puts a Yes/No question to the person; true for Yes. The forms runtime sets it for as long as it
// runs; with none set (a tool, a test of the record layer alone) every such save is refused.
using PartRecordQuestion = std::function<bool(const Message& question)>;
void setPartRecordQuestion(PartRecordQuestion ask);

// "Il file Params/Ente.dat termina con un record incompleto (59 byte). Metterlo da parte e
// continuare?", naming before the question the records of other files that point at the part.
Message partRecordQuestion(const std::filesystem::path& file, std::uint64_t partBytes);

// A save open now is about to be refused because `file` ends with `partBytes` bytes of a record.
// Returns no error when the person chose to set it aside and the copy is on the disk (flushed, with
// its folder): the caller takes the part out within the same save and goes on. Otherwise the error
// the save is refused with: the read-only refusal for data opened read-only, changedInAnotherWindow()
// (the save failed with it) for a form whose files another window changed since it read them,
// incompleteRecordError() when the answer was No or nobody could be asked (no question set, the
// save already failed), the copy's own failure else.
std::error_code setAsidePartRecord(const std::filesystem::path& file, std::uint64_t partBytes);

// Copies `file` whole into its folder as `<name>.incompleto-aaaammgg-hhmmss` (with "-2", "-3"...
// when that name is taken: no file is ever written over), flushes the copy and the folder. The copy
// is written and flushed as the hidden `.<name>.incompleto.tmp` and then linked under its name, so
// that a kill or a failed write never leaves a copy under that name that is not whole.
std::error_code copyAside(const std::filesystem::path& file, std::filesystem::path& copy);

}  // namespace core
