/*
 * Builds the four-field header row, reading the institution's name from storage at each call and
 * copying the caller's three texts.
 */
#include "printouts/report_header_row.h"

#include "core/name_file.h"

namespace printouts {

ReportRow ReportHeaderRow(const HeaderTexts& texts) {
    return {
        {"Comune", core::storedInstitutionName().value_or("")},
        {"Elezione", texts.elezione},
        {"Data", texts.data},
        {"Databall", texts.databall},
    };
}

}  // namespace printouts
