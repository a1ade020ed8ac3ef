/*
 * Builds member and substitute records with fixed defaults and gives tests an election folder to
 * store them in and read them back from. A test derives from ElectionTest, makes records with
 * member, substitute or stations, writes them under a file name, runs the code being tested on
 * `election`, and compares what read returns. Position in the vector decides the record number:
 * index 0 is record 1, and the links in substitutes count the same way.
 */
#pragma once
// Member and substitute records for the tests of the revision rules, written straight into an
// election folder of a fresh data root.
#include "core/election_folder.h"
#include "core/record_file.h"
#include "core/records/station_kind.h"
#include "core/records/station_member_record.h"
#include "core/records/substitute_record.h"
#include "core/test_root.h"
#include "stations/member_file.h"
#include "stations/substitute_file.h"

#include <string>
#include <vector>

namespace stations::testing {

// `count` is stored as given and not checked against the records a test makes, so a station may
// claim 4 members and hold 3. Without a surname the member gets one made of his station and
// number, "S2M3" for member 3 of station 2, which lets a test recognise him after records have
// moved.
inline core::StationMemberRecord member(int station, int number, int count, std::string surname = "",
                                        core::Currency fee = core::Currency::fromWhole(150)) {
    core::StationMemberRecord record;
    record.set(core::StationMemberRecord::Elezione, "Europee");
    record.set(core::StationMemberRecord::Data, "26-05-19");
    record.set(core::StationMemberRecord::Seggio, std::int16_t{12});
    record.set(core::StationMemberRecord::SonoSeggio, static_cast<std::int16_t>(station));
    record.set(core::StationMemberRecord::NumComponenti, static_cast<std::int16_t>(count));
    record.set(core::StationMemberRecord::TipoTariffa, "Europee");
    record.set(core::StationMemberRecord::CompoNum, static_cast<std::int16_t>(number));
    record.set(core::StationMemberRecord::Cognome,
               surname.empty() ? 'S' + std::to_string(station) + 'M' + std::to_string(number) : surname);
    // Text fields are padded with blanks, so setting an empty text fills the field with them.
    record.set(core::StationMemberRecord::Nome, "");
    record.set(core::StationMemberRecord::Indirizzo, "");
    record.set(core::StationMemberRecord::CodiceFiscale, "");
    record.set(core::StationMemberRecord::Qualifica, number == 1 ? "Presidente" : "Scrutatore");
    record.set(core::StationMemberRecord::Partecipazione, "SI");
    record.set(core::StationMemberRecord::onorario, fee);
    return record;
}

// `memberRecord` is the record number, from 1, of the member replaced, while `number` is the
// substitute's own number. The default surname carries the link: "SOS9" stays readable as the
// substitute first linked to record 9 even after the link is changed.
inline core::SubstituteRecord substitute(int station, int memberRecord, int number, std::string surname = "") {
    core::SubstituteRecord record;
    record.set(core::SubstituteRecord::SonoSeggio, static_cast<std::int16_t>(station));
    record.set(core::SubstituteRecord::RecCompo, static_cast<std::int16_t>(memberRecord));
    record.set(core::SubstituteRecord::CompoNum, static_cast<std::int16_t>(number));
    record.set(core::SubstituteRecord::Cognome, surname.empty() ? "SOS" + std::to_string(memberRecord) : surname);
    for (core::TextField field : {core::SubstituteRecord::Elezione, core::SubstituteRecord::Data,
                                  core::SubstituteRecord::TipoTariffa, core::SubstituteRecord::Nome,
                                  core::SubstituteRecord::Indirizzo, core::SubstituteRecord::Qualifica,
                                  core::SubstituteRecord::Partecipazione, core::SubstituteRecord::CodiceFiscale})
        record.set(field, "");
    record.set(core::SubstituteRecord::onorario, core::Currency::fromWhole(40));
    return record;
}

class ElectionTest : public core::testing::RootTest {
protected:
    // Dereferenced without a check, so the name and date must be ones ElectionFolder::from
    // accepts. They match the election and date that member stores in its records.
    core::ElectionFolder election = *core::ElectionFolder::from("Europee", "26-05-19");

    template <class Record>
    void write(std::string_view name, const std::vector<Record>& records) {
        // The folder has to exist before a file can be opened in it; a folder already there is no
        // error.
        std::filesystem::create_directories(election.path());
        core::RecordFile file = core::RecordFile::open(election.path(), std::string(name), Record::kSize);
        // ASSERT_TRUE returns from this function only, which is why it must be void. After a
        // failed write the calling test is marked failed but goes on running.
        for (std::size_t i = 0; i < records.size(); ++i)
            ASSERT_TRUE(file.write(static_cast<std::int64_t>(i) + 1, records[i]));
    }
    template <class Record>
    std::vector<Record> read(std::string_view name) {
        core::RecordFile file = core::RecordFile::open(election.path(), std::string(name), Record::kSize);
        std::vector<Record> records;
        // Record numbers start at 1, so record n ends up at index n - 1.
        for (std::int64_t n = 1; n <= file.recordCount(); ++n) {
            Record record;
            file.read(n, record);
            records.push_back(record);
        }
        return records;
    }
    // Stations 1 and 2 of `first` and `second` members, then station 3 of `third`.
    static std::vector<core::StationMemberRecord> stations(int first, int second, int third) {
        std::vector<core::StationMemberRecord> records;
        // The first pair fixes the element type for the two plain braces after it. With 7, 7 and
        // 16 the stations take records 1 to 7, 8 to 14 and 15 to 30.
        for (auto [station, count] : {std::pair{1, first}, {2, second}, {3, third}})
            for (int n = 1; n <= count; ++n) records.push_back(member(station, n, count));
        return records;
    }
};

}  // namespace stations::testing
