#pragma once
// A save that failed and whose undo failed too leaves its journal marked for the next start, which
// alone may put its files back. Until then nothing may write a journal over it: the data turns
// read-only and every save is refused, saying why.
#include <system_error>

namespace core {

// Called by the save layer when a failed save could not be undone whole.
void keepJournalForNextStart();
bool journalKeptForNextStart();
// For a test that plays several runs of the program in one process: the start it plays recovered.
void forgetKeptJournal();

// The error every save ends with meanwhile: its message tells the person, in Italian, why.
std::error_code keptJournalRefusal();

}  // namespace core
