#pragma once
// Files found holding a record only in part (a copy cut short, a disk that filled) while the
// person's current action reads or saves them. The record layer notes each one as it meets it;
// the forms runtime tells the person, naming the file, before anything else the action says, unless
// the form told it with its own title. A file is told once: again only once it has changed (its
// length), so a file the person knows about is not told at every click until it is mended.
#include "core/message.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace core {

// A read met a record the file holds only in part, a save was refused over one, or a reader found
// fewer records than the file's control record declares.
void noteIncompleteFile(const std::filesystem::path& file);
// The files noted since the action began and never told as they stand now; each counts as told
// from now on.
std::vector<std::filesystem::path> takeUntoldIncompleteFiles();
// A file of one record holds it only in part, without the fields named (part_record_fields.h): the
// file's tell names them.
void noteMissingFields(const std::filesystem::path& file, std::vector<std::string> names);
// A file whose first record declares more records than it holds whole (declared_records.h): its
// tell says so, "dichiara 3 record, ne contiene 2", rather than only that it is incomplete.
void noteDeclaredCount(const std::filesystem::path& file, std::int64_t declared, std::int64_t held);
// A new action begins: the files noted and told in the last are forgotten; those noted and not
// taken yet (met outside any action) are taken in this one.
void forgetIncompleteFiles();

// A program run begins: nothing noted before it is told in it.
void clearIncompleteFiles();

// "Il file Params/PmDip.dat è incompleto" (the path below the data root), with the fields it was
// found without (": mancano C4, C3") and the records of other files that point at its part
// (part_record_references.h); the file counts as told.
Message incompleteFileMessage(const std::filesystem::path& file, std::string_view title);
// A message of the form's own named the file: it counts as told.
void noteIncompleteFileTold(const std::filesystem::path& file);
// "Params/PmDip.dat": the file as the person knows it, below the data root (or whole elsewhere).
std::string shownFilePath(const std::filesystem::path& file);

// The failure of a save refused because it would write over a record the file holds only in part.
std::error_code incompleteRecordError();

}  // namespace core
