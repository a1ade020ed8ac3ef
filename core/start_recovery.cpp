/*
 * One error code carries the outcome: failing to settle the journal skips both the telling and the
 * setting aside, and either failure ends in the same read-only branch.
 */
#include "core/start_recovery.h"

#include "core/paths.h"
#include "core/read_only_data.h"
#include "core/save_recovery.h"

namespace core {

bool recoverAtStart(const TellAtStart& tell) {
    RecoveryReport report;
    std::error_code error = settleInterruptedSave(report);
    if (!error) {
        if (const std::string text = report.message(); !text.empty()) tell(text);
        // A refusal here comes after the report was told, so the person then gets the notice as a
        // second message.
        error = setInterruptedSaveAside(report);
        if (!error) return true;
    }
    // The journal stands, marked: the next save would write its own over it.
    setDataReadOnly(true);
    tell(unrecoveredSaveNotice(dataRoot(), error));
    return false;
}

std::string unrecoveredSaveNotice(const std::filesystem::path& root, std::error_code error) {
    return "L'ultimo salvataggio è stato interrotto e il programma non ha potuto rimettere in ordine i dati in " +
           root.string() + " (" + error.message() +
           "): sono aperti in sola lettura e nessuna modifica potrà essere salvata finché un nuovo avvio non ci riuscirà.";
}

}  // namespace core
