#pragma once
// The statement's own files in the election folder and the file number the statement forms
// open them under.
#include "core/election_folder.h"
#include "core/file_numbers.h"
#include "core/message.h"
#include "core/records/div_st_record.h"
#include "core/records/statement_record.h"
#include "core/records/tprov_record.h"
#include "statement/statement_slots.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace statement {

inline constexpr std::string_view kStatementTitle = "Rendiconto";
inline constexpr std::string_view kStatementFile = "Rendi.tvd";
inline constexpr std::string_view kDivStFile = "DivSt.tvd";
inline constexpr std::string_view kTprovFile = "Tprov.tvd";
inline constexpr int kStatementFileNumber = 3;

enum class StatementState {
    NotEntered,  // the file is empty (a missing one is created empty)
    Entered,     // anything at all is stored, even less than a record
    Failed,      // the folder is missing or the file cannot be opened; `failure` says why
};
StatementState statementState(core::FileNumbers& files, const core::ElectionFolder& election,
                              std::optional<core::Message>& failure);

// Writes `record` as record 1 of `name` in the election folder, opened under number 3; later
// records stay. The failure message names the file.
std::optional<core::Message> writeStatement(core::FileNumbers& files, const core::ElectionFolder& election,
                                            const core::StatementRecord& record);
std::optional<core::Message> writeDivSt(core::FileNumbers& files, const core::ElectionFolder& election,
                                        const core::DivStRecord& record);
std::optional<core::Message> writeTprov(core::FileNumbers& files, const core::ElectionFolder& election,
                                        const core::TprovRecord& record);

// The statement and its side records, as one save: stored together or not at all. `writeSide`
// writes one side record. The failure to tell, naming the file; then nothing was stored.
std::optional<core::Message> storeStatement(core::FileNumbers& files, const core::ElectionFolder& election,
                                            const core::StatementRecord& record, const std::vector<SideWrite>& sides,
                                            const std::function<std::optional<core::Message>(SideWrite)>& writeSide);

}  // namespace statement
