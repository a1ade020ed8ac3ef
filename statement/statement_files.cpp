/*
 * Reads and writes the statement's files in an election folder, all under one file number. The
 * three single writers share one helper that puts a record in first place, and storeStatement
 * wraps the statement and its side records in one transaction that counts only once committed.
 */
#include "statement/statement_files.h"

#include "core/numbered_file.h"
#include "core/save_journal.h"

#include <string>

namespace statement {
namespace {

// The record's own size is the record length the file is opened with. There are two ways to fail:
// the opening leaves its reason in `failure`, while a failed write has to be described from the
// file.
std::optional<core::Message> writeFirstRecord(core::FileNumbers& files, const core::ElectionFolder& election,
                                              std::string_view name, core::ConstBytes record) {
    std::string failure;
    core::RecordFile* file =
        core::openUnderNumber(files, kStatementFileNumber, election.path(), name, record.size(), failure);
    if (file && file->write(1, record)) return std::nullopt;
    if (file) failure = core::describeFailure(*file);
    return core::cannotSaveMessage(failure, kStatementTitle);
}

}  // namespace

// `failure` is set only together with Failed; in the other two states it keeps what the caller had
// in it.
StatementState statementState(core::FileNumbers& files, const core::ElectionFolder& election,
                              std::optional<core::Message>& failure) {
    std::string why;
    core::RecordFile* file = core::openUnderNumber(files, kStatementFileNumber, election.path(), kStatementFile,
                                                   core::StatementRecord::kSize, why);
    if (!file) {
        failure = core::cannotOpenMessage(why, kStatementTitle);
        return StatementState::Failed;
    }
    return file->holdsBytes() ? StatementState::Entered : StatementState::NotEntered;
}

std::optional<core::Message> writeStatement(core::FileNumbers& files, const core::ElectionFolder& election,
                                            const core::StatementRecord& record) {
    return writeFirstRecord(files, election, kStatementFile, record.span());
}

std::optional<core::Message> writeDivSt(core::FileNumbers& files, const core::ElectionFolder& election,
                                        const core::DivStRecord& record) {
    return writeFirstRecord(files, election, kDivStFile, record.span());
}

std::optional<core::Message> writeTprov(core::FileNumbers& files, const core::ElectionFolder& election,
                                        const core::TprovRecord& record) {
    return writeFirstRecord(files, election, kTprovFile, record.span());
}

std::optional<core::Message> storeStatement(core::FileNumbers& files, const core::ElectionFolder& election,
                                            const core::StatementRecord& record, const std::vector<SideWrite>& sides,
                                            const std::function<std::optional<core::Message>(SideWrite)>& writeSide) {
    // Must exist before the first write. Any early return below destroys it uncommitted, and that
    // is what keeps a half-finished save from being stored.
    core::SaveTransaction save;
    if (auto failure = writeStatement(files, election, record)) return failure;
    // Sides are written in the order given, a repeated one again, and the first failure stops the
    // rest. With no sides the statement is committed alone.
    for (SideWrite side : sides)
        if (auto failure = writeSide(side)) return failure;
    // Writes that succeeded can still fail here, so the message takes its file name from the
    // transaction.
    if (const std::error_code error = save.commit())
        return core::cannotSaveMessage(core::describeFailure(save.failedFile(), error), kStatementTitle);
    return std::nullopt;
}

}  // namespace statement
