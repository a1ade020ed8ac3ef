/*
 * Turns one member's box texts into record fields, vets those texts before a save, and turns a
 * stored record back into the texts of a grid row. Filling reports nothing: a number or fee that
 * does not convert is passed over, so checkMemberSave has to run first for a bad box to be
 * noticed. Both read the fee with AmountFormat::readBack, so a fee the check accepts is one the
 * fill stores.
 */
#include "stations/member_screen.h"

#include "core/number_readers.h"
#include "core/number_writers.h"

#include <cmath>

namespace stations {

using core::StationMemberRecord;

void fillMemberRecord(StationMemberRecord& record, const MemberScreen& screen) {
    record.set(StationMemberRecord::Elezione, screen.elezione);
    record.set(StationMemberRecord::Data, screen.data);
    core::setWholeNumber16(record, StationMemberRecord::Seggio, screen.seggio);
    core::setWholeNumber16(record, StationMemberRecord::SonoSeggio, screen.sonoSeggio);
    if (const auto count = core::toWholeNumber16(core::leadingNumber(screen.composto)))
        record.set(StationMemberRecord::NumComponenti, *count);
    record.set(StationMemberRecord::TipoTariffa, screen.tipoTariffa);
    core::setWholeNumber16(record, StationMemberRecord::CompoNum, screen.compoNum);
    record.set(StationMemberRecord::Cognome, screen.cognome);
    record.set(StationMemberRecord::Nome, screen.nome);
    record.set(StationMemberRecord::Indirizzo, screen.indirizzo);
    record.set(StationMemberRecord::Qualifica, screen.qualifica);
    record.set(StationMemberRecord::Partecipazione, screen.siNo);
    record.set(StationMemberRecord::CodiceFiscale, screen.codFisc);
    if (const auto fee = core::AmountFormat::readBack(screen.onorario)) record.set(StationMemberRecord::onorario, *fee);
}

// An unreadable text and a number below `lowest` both end as nothing, so a caller cannot tell them
// apart and words one message for both. The upper bound comes from the 16-bit result.
std::optional<std::int16_t> readCount(std::string_view text, int lowest) {
    const auto number = core::readWholeNumber16(text);
    if (!number || *number < lowest) return std::nullopt;
    return number;
}

std::string feeTitle(std::string_view role) { return "Tariffa componente " + std::string(role); }

std::optional<SaveRefusal> checkMemberSave(core::StationKind kind, const MemberScreen& screen) {
    const auto refuse = [](std::string text, std::string title, RefusedBox box) {
        return SaveRefusal{{std::move(text), std::move(title)}, box};
    };
    if (!core::AmountFormat::readBack(screen.onorario))
        return refuse("Inserire l'importo", feeTitle(screen.qualifica), RefusedBox::Fee);
    // Only a special station has its number checked here. On a normal one "abc" passes, and the
    // fill then keeps the station number the record already had.
    if (kind == core::StationKind::Special && !readCount(screen.sonoSeggio))
        return refuse("Il numero del seggio deve essere un numero intero da 1 a 32767", "Errore!",
                      RefusedBox::StationNumber);
    const double member = core::leadingNumber(screen.compoNum);
    // The count must reach the member being saved: member 3 gives a lowest of 3, so a count of 2
    // is refused. A fraction is rounded up, 2.5 giving 3, and a number of 1 or less gives 1.
    const int lowest = member > 1 ? static_cast<int>(std::ceil(member)) : 1;
    if (!readCount(screen.composto, lowest))
        return refuse("Il numero dei componenti deve essere un numero intero da " + std::to_string(lowest) +
                          " a 32767",
                      "Errore!", RefusedBox::MemberCount);
    return std::nullopt;
}

std::array<std::string, 7> storedMemberRow(const StationMemberRecord& record) {
    return {record.get(StationMemberRecord::Cognome),        record.get(StationMemberRecord::Nome),
            record.get(StationMemberRecord::Indirizzo),      record.get(StationMemberRecord::Qualifica),
            record.get(StationMemberRecord::Partecipazione), record.get(StationMemberRecord::CodiceFiscale),
            core::AmountFormat::show(record.get(StationMemberRecord::onorario))};
}

}  // namespace stations
