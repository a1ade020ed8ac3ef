/*
 * Holds one flag for the whole process and moves it together with the read-only switch of the
 * data: keepJournalForNextStart sets both and forgetKeptJournal clears both. keptJournalRefusal
 * builds its error without looking at the flag.
 */
#include "core/kept_journal.h"

#include "core/read_only_data.h"

#include <atomic>
#include <string>

namespace core {
namespace {

std::atomic<bool> journalKept{false};

class KeptJournalCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "borv.kept_journal"; }
    std::string message(int) const override {
        return "un salvataggio non riuscito non ha potuto essere annullato: i dati sono in sola lettura finché il "
               "programma, chiuso e riaperto, non lo annulla";
    }
};

}  // namespace

void keepJournalForNextStart() {
    journalKept = true;
    setDataReadOnly(true);
}

bool journalKeptForNextStart() { return journalKept; }

void forgetKeptJournal() {
    journalKept = false;
    setDataReadOnly(false);
}

std::error_code keptJournalRefusal() {
    static const KeptJournalCategory category;
    // The value only has to differ from 0, which would read as success; the message ignores it.
    return {1, category};
}

}  // namespace core
