#include "printouts/station_lists.h"

#include "core/blanks.h"
#include "core/number_writers.h"
#include "core/records/station_member_record.h"
#include "core/records/substitute_record.h"

#include <map>

namespace printouts {
namespace {

using Member = core::StationMemberRecord;
using Substitute = core::SubstituteRecord;

std::string trimmed(std::string_view text) { return std::string(core::trimBlanks(text)); }

// How a list writes a person's name.
enum class NameRule {
    BothTrimmed,        // surname and first name without blanks around them
    FirstNameAsStored,  // trimmed surname, a blank, the 30-character first name as stored
    SurnameAlone,       // the 30-character surname as stored
};

template <class Record>
std::string componente(const Record& record, NameRule rule) {
    switch (rule) {
    case NameRule::BothTrimmed: return trimmed(record.get(Record::Cognome)) + " " + trimmed(record.get(Record::Nome));
    case NameRule::FirstNameAsStored: return trimmed(record.get(Record::Cognome)) + " " + record.get(Record::Nome);
    case NameRule::SurnameAlone: return record.get(Record::Cognome);
    }
    return {};
}

// One Tabella7 row: every field from the one record, texts at their full width.
template <class Record>
ReportRow personRow(const Record& record, std::string name, std::int16_t number) {
    return {
        {"Elezione", record.get(Record::Elezione)},
        {"Data", record.get(Record::Data)},
        {"Seggio", std::int64_t{record.get(Record::Seggio)}},
        {"SonoSeggio", std::int64_t{record.get(Record::SonoSeggio)}},
        {"CompoNum", std::int64_t{number}},
        {"Componente", std::move(name)},
        {"Indirizzo", record.get(Record::Indirizzo)},
        {"Qualifica", record.get(Record::Qualifica)},
        {"Partecipazione", record.get(Record::Partecipazione)},
        {"CodiceFiscale", record.get(Record::CodiceFiscale)},
        {"onorario", core::AmountFormat::show(record.get(Record::onorario))},
    };
}

// The substitutes file read once, in file order, so that the lists of a thousand stations do not
// read it a thousand times. A station's substitutes are the records of its number up to the first
// record past the file's end that is not of its number, as a walk of the file for that station
// alone would find them.
class StationSubstitutes {
public:
    explicit StationSubstitutes(core::RecordFile& substitutes) {
        if (!substitutes.holdsData()) return;
        substitutes.forEachRecord(1, substitutes.recordCount(), [&](std::int64_t, core::ConstBytes bytes, core::ReadResult result) {
            Substitute record;
            std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
            const int station = record.get(Substitute::SonoSeggio);
            if (result == core::ReadResult::PastEnd) pastEnd_.push_back({records_.size(), station});
            byStation_[station].push_back(records_.size());
            records_.push_back(record);
            return true;
        });
    }

    // Adds the substitutes of `station`. `number` gives each its CompoNum: nothing for the number
    // it stores, else a running number from that value.
    void add(int station, NameRule rule, std::optional<int> number, std::vector<ReportRow>& rows) const {
        const auto found = byStation_.find(station);
        if (found == byStation_.end()) return;
        std::size_t end = records_.size();
        for (const auto& [at, of] : pastEnd_)
            if (of != station) {
                end = at;
                break;
            }
        for (const std::size_t at : found->second) {
            if (at >= end) break;
            const Substitute& record = records_[at];
            const std::int16_t compoNum = number ? static_cast<std::int16_t>((*number)++) : record.get(Substitute::CompoNum);
            rows.push_back(personRow(record, componente(record, rule), compoNum));
        }
    }

private:
    std::vector<Substitute> records_;
    std::map<int, std::vector<std::size_t>> byStation_;   // where each station's records are
    std::vector<std::pair<std::size_t, int>> pastEnd_;     // records past the end, with their station
};

Member readMember(core::RecordFile& members, std::int64_t n) {
    Member record;
    members.read(n, record);   // past the end or failed: zeros, a station 0 that matches nothing
    return record;
}

}  // namespace

StationFiles stationFiles(core::StationKind kind) {
    if (kind == core::StationKind::Normal) return {"Seggi.tvd", "SosSeggi.tvd"};
    return {"Speciale.tvd", "SosSpec.tvd"};
}

std::string_view oneStationReport(core::StationKind kind, std::string_view electionType) {
    const bool combined = electionType == "Politiche_Comunali" || electionType == "Provinciali_Comunali";
    if (kind == core::StationKind::Normal) return combined ? "conaltri.rpt" : "seggi.rpt";
    return combined ? "Speconaltri.rpt" : "SegSpeciale.rpt";
}

std::string_view allStationsReport(core::StationKind kind) {
    return kind == core::StationKind::Normal ? "seggi.rpt" : "SegSpeciale.rpt";
}

StationNumbers stationNumbers(core::RecordFile& members) {
    StationNumbers found;
    int previous = 0;
    members.forEachRecord(1, members.recordCount(), [&](std::int64_t, core::ConstBytes bytes, core::ReadResult result) {
        if (result != core::ReadResult::Complete) {
            found.complete = false;
            return false;
        }
        const int station = core::getInt16(bytes, Member::SonoSeggio.offset);
        if (station != previous) found.numbers.push_back(station);
        previous = station;
        return true;
    });
    return found;
}

std::vector<ReportRow> oneStationRows(core::RecordFile& members, core::RecordFile& substitutes, double station) {
    std::vector<ReportRow> rows;
    int listed = 0;
    int expected = 1;
    members.forEachRecord(1, members.recordCount(), [&](std::int64_t, core::ConstBytes bytes, core::ReadResult result) {
        if (result != core::ReadResult::Complete) return false;
        Member record;
        std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
        if (record.get(Member::SonoSeggio) == station && record.get(Member::CompoNum) == expected) {
            rows.push_back(personRow(record, componente(record, NameRule::BothTrimmed), record.get(Member::CompoNum)));
            listed = record.get(Member::SonoSeggio);
            ++expected;
        }
        return true;
    });
    StationSubstitutes(substitutes).add(listed, NameRule::FirstNameAsStored, std::nullopt, rows);
    return rows;
}

std::vector<StationList> allStationLists(core::StationKind kind, core::RecordFile& members,
                                         core::RecordFile& substitutes) {
    const bool normal = kind == core::StationKind::Normal;
    const NameRule rule = normal ? NameRule::FirstNameAsStored : NameRule::SurnameAlone;
    const StationSubstitutes stationSubstitutes(substitutes);
    std::vector<StationList> lists;
    const std::int64_t passes = members.recordCount();
    std::int64_t i = 1;
    int s = 1;
    int m = 1;
    int listed = 0;
    std::vector<ReportRow> rows;
    for (std::int64_t pass = 0; pass < passes; ++pass) {
        const Member record = readMember(members, i);
        const bool listedHere = record.get(Member::CompoNum) == m && (!normal || record.get(Member::SonoSeggio) == s);
        if (listedHere) {
            rows.push_back(personRow(record, componente(record, rule), record.get(Member::CompoNum)));
            listed = record.get(Member::SonoSeggio);
            if (normal) {
                ++m;
                ++i;
                if (readMember(members, i).get(Member::SonoSeggio) == s) continue;
                --i;
            } else if (m != record.get(Member::NumComponenti)) {
                ++m;
                ++i;
                continue;
            }
        }
        // The station is complete: its substitutes after its members, numbered on.
        stationSubstitutes.add(listed, rule, normal ? m : 7, rows);
        lists.push_back({listed, std::move(rows)});
        rows.clear();
        ++s;
        m = 1;
        ++i;
    }
    return lists;
}

}  // namespace printouts
