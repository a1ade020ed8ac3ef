#pragma once
// Records of other files that point, by their number, at a record a file holds only in part: a
// substitute at the member it replaces, the period-4, period-5 and adjustment records at the
// employee of the same number (and the other way round). Once the part is set aside the next
// record added takes its number, and with it whatever pointed there: the person is told which.
#include <filesystem>
#include <string>

namespace core {

// "Al record incompleto (n. 6) si riferiscono: SosSeggi.tvd (record 2, 5)", or nothing when the
// file is whole, or no record of another file points at its part.
std::string partRecordReferences(const std::filesystem::path& file);

}  // namespace core
