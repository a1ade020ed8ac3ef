#pragma once
// The header row every printout of the printouts form adds to Tabella5: the institution as stored
// in "Ente.dat", and the election's type, date and the banner as the form shows them.
#include "printouts/station_lists.h"

#include <string>

namespace printouts {

struct HeaderTexts {
    std::string elezione;   // "Europee e Comunali"
    std::string data;       // "del 9 Giugno 2013"
    std::string databall;   // the banner
};

// Reads record 1 of "Ente.dat" now: its 60 characters as stored, blanks included; an empty or
// unreadable file gives an empty name.
ReportRow ReportHeaderRow(const HeaderTexts& texts);

}  // namespace printouts
