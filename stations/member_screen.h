#pragma once
// What the entry forms' boxes hold for one member, turned into a member record, checked before a
// save, and shown again as a grid row.
#include "core/message.h"
#include "core/records/station_kind.h"
#include "core/records/station_member_record.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace stations {

// The texts of the boxes, as they stand at the save.
struct MemberScreen {
    // A box not named when the screen is built is an empty one.
    std::string elezione{};     // Combo1, untrimmed
    std::string data{};         // txtDataEle
    std::string seggio{};       // txtSeggio: the number of stations
    std::string sonoSeggio{};   // txtSonoSeggio: the station number
    std::string composto{};     // txtComposto: the station's member count
    std::string tipoTariffa{};  // the tariff type box
    std::string compoNum{};     // Label3: the member number
    std::string cognome{}, nome{}, indirizzo{}, qualifica{}, siNo{}, codFisc{};
    std::string onorario{};     // txtOnor1
};

// Fills the fields of `record` from the boxes. A number box whose text does not convert leaves its
// field as the buffer held it; the fee goes through "##,##0.00" to two decimals.
void fillMemberRecord(core::StationMemberRecord& record, const MemberScreen& screen);

// A whole number from `lowest` to 32767 ("3", " 12 "); nothing for any other text.
std::optional<std::int16_t> readCount(std::string_view text, int lowest = 1);

enum class RefusedBox { Fee, StationNumber, MemberCount };
struct SaveRefusal {
    core::Message message;
    RefusedBox box;
};

// The checks of a save, in the order the person meets them: a fee that is empty or not an amount
// ("Inserire l'importo"), then, on a special station, its number, then the member count, which may
// not be below the member being saved.
std::optional<SaveRefusal> checkMemberSave(core::StationKind kind, const MemberScreen& screen);

// The grid row of a stored member, columns 1 to 7: surname, first name, address, role,
// participation and fiscal code as stored, the fee "###,##0.00".
std::array<std::string, 7> storedMemberRow(const core::StationMemberRecord& record);

// The title of the fee messages: "Tariffa componente " and the role.
std::string feeTitle(std::string_view role);

}  // namespace stations
