/*
 * Turns the typed number of employees and the contents of the employee file into decisions and
 * messages, without showing anything or writing to the file. readDeclaredCount and
 * readStoredElection obtain the values and report their own failures; decideDeclaredCount then
 * works on plain numbers alone, so the caller must have ruled out a refused or unreadable input
 * first. No state is kept between calls.
 */
#include "overtime/election_activation.h"
#include "core/numbered_file.h"

#include "core/blanks.h"
#include "core/number_readers.h"
#include "overtime/authorisation_files.h"

#include <algorithm>
#include <cmath>

namespace overtime {

DeclaredCount readDeclaredCount(std::string_view text) {
    // The 16-bit reader sets the upper bound and this test the lower one: "32768" and "7,5" give
    // no number, while "0" gives one that is too small.
    if (const auto number = core::readWholeNumber16(text); number && *number >= 1) return {*number, std::nullopt};
    return {std::nullopt,
            Message{"Il numero dei dipendenti deve essere un numero intero da 1 a 32767.", "Errore!"}};
}

Message insufficientDataMessage() { return {"Dati insufficienti per attivare il processo!", "Errore!"}; }

StoredElection readStoredElection(core::RecordFile* file, bool folderExists, const std::string& openFailure) {
    StoredElection stored;
    // Returns a copy of stored with whatever was filled in before, so an Unreadable result can
    // carry a count above 0; state has to be looked at first.
    const auto unreadable = [&](const std::string& what) {
        stored.state = StoredElection::State::Unreadable;
        stored.failure = Message{core::notDoneBecause("Impossibile leggere l'archivio dei dipendenti dell'elezione", what), "Errore!"};
        return stored;
    };
    if (!file) {
        // Without a file the folder decides: if it is missing too, the default New stands,
        // otherwise the election may already hold data and must not pass as new.
        if (!folderExists) return stored;
        return unreadable(openFailure);
    }
    // Every question of the activation is built on the last whole record: a record the file holds
    // only in part is none (the count notes the file, told at the end of the action), and the
    // first save after it asks to set it aside.
    stored.count = file->recordCount();
    // Leaves the state New and keeps the read below from asking for record 0; records are numbered
    // from 1, so the count is also the number of the last one.
    if (stored.count == 0) return stored;
    if (file->read(stored.count, stored.last) == core::ReadResult::Failed)
        return unreadable(describeFailure(*file));
    stored.state = StoredElection::State::Stored;
    return stored;
}

Message resumeQuestion(std::int64_t count, const core::EmployeeOvertimeRecord& last) {
    return {"Questo tipo di Elezione già è in memoria! Se si desidera continuare ad aggiungere altri dati scegliere "
            "SI. Per questo tipo di elezione sono stati inseriti  n. " +
                std::to_string(count) + " Dipendenti" + ". L'ultimo nominativo inserito è " +
                core::withoutPadding(last.get(core::EmployeeOvertimeRecord::Nome)),
            "Inserimento Dipendenti", Message::Buttons::YesNo};
}

// The order of the tests matters, as later ones rely on what earlier ones have excluded.
CountDecision decideDeclaredCount(std::int64_t count, std::int64_t declared, std::int64_t storedDeclared) {
    using Kind = CountDecision::Kind;
    const auto n = [](std::int64_t value) { return std::to_string(value); };
    // With 5 stored and 4 declared the message names 1 record. Past this point count is at most
    // declared.
    if (count > declared)
        return {Kind::RefuseFewerThanStored,
                Message{"Impossibile eliminare n. " + n(count - declared) +
                            " record. Il numero dei dipendenti inserito è inferiore a quello già memorizzato",
                        "Inserimento dipendenti"}};
    if (count == declared && declared == storedDeclared)
        return {Kind::RefuseEqual,
                Message{"Impossibile aggiungere record. Il numero dei dipendenti inserito è uguale a quello già "
                        "memorizzato",
                        "Inserimento dipendenti"}};
    // Shared by Closing and Lowering, whose messages differ only in title and number.
    const std::string lower = "Il numero dei dipendenti su cui operare il calcolo è inferiore a quello già inserito di n. ";
    const std::string lowerQuestion = " unità. Si desidera decurtare il numero dei dipendenti?";
    // Has to precede the Lowering test, which would match as well. With 5 stored, 5 declared and 8
    // in the records, the message names 8 - 5 = 3.
    if (count == declared && declared < storedDeclared)
        return {Kind::Closing, Message{lower + n(storedDeclared - declared) + lowerQuestion,
                                       "Diminuzione numero dipendenti", Message::Buttons::YesNo}};
    // Also taken when count equals declared but the records carry a lower number, as with 5, 5 and
    // 3.
    if (declared > storedDeclared)
        return {Kind::Raising,
                Message{"Il numero dei dipendenti su cui operare il calcolo è superiore a quello già inserito di n. " +
                            n(declared - storedDeclared) + " unità. Si desidera aggiungere altri dipendenti?",
                        "Inserimento dipendenti", Message::Buttons::YesNo}};
    if (declared < storedDeclared)
        return {Kind::Lowering, Message{lower + n(storedDeclared - declared) + lowerQuestion, "Inserimento dipendenti",
                                        Message::Buttons::YesNo}};
    // What remains is declared equal to storedDeclared with count below both, which needs no
    // question.
    return {Kind::Resuming, std::nullopt};
}

// Takes declared before count, the reverse of decideDeclaredCount; both have the same type, so
// swapped arguments would still compile.
Message closingReport(std::int64_t declared, std::int64_t count) {
    return {"Il numero dei dipendenti su cui operare il calcolo è terminato.           Dipendenti inseriti  n. " +
                std::to_string(declared) + "    Records memorizzati n. " + std::to_string(count),
            "Fine inserimento"};
}

}  // namespace overtime
