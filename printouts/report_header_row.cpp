#include "printouts/report_header_row.h"

#include "core/numbered_file.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "core/records/name_record.h"

namespace printouts {

ReportRow ReportHeaderRow(const HeaderTexts& texts) {
    std::string institution;
    core::RecordFile file = core::RecordFile::open(core::paramsDir(), "Ente.dat", core::NameRecord::kSize);
    core::NameRecord record;
    std::string unread;
    if (core::readFirstRecord(file, record, unread) == core::FirstRecord::Read) institution = record.get(core::NameRecord::name);
    return {
        {"Comune", institution},
        {"Elezione", texts.elezione},
        {"Data", texts.data},
        {"Databall", texts.databall},
    };
}

}  // namespace printouts
