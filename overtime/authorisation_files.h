#pragma once
// The record files of the authorisation form, each opened under its fixed file number so that the
// other forms that reach or close those numbers find them there. The election's files take the
// election from the type and date as the form holds them; a type or date that cannot name an
// election folder opens nothing and touches no disk.
#include "core/election_folder.h"
#include "core/file_numbers.h"
#include "core/numbered_file.h"
#include "core/record_file.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <string>
#include <string_view>

namespace overtime {

inline constexpr int kTariffFileNumber = 1;
inline constexpr int kRatesFileNumber = 2;
inline constexpr int kEmployeeFileNumber = 3;
inline constexpr int kControlFileNumber = 4;
inline constexpr int kQuartumFileNumber = 5;
inline constexpr int kNamesFileNumber = 6;
inline constexpr int kDatesFileNumber = 8;

// The election named by the form's type and date boxes, when they can name one.
std::optional<core::ElectionFolder> electionOf(std::string_view type, std::string_view date);

// Each opener closes its number and opens the file again; nullptr when the open failed (for the
// election files also when the election cannot be named, or its folder does not exist yet).
class AuthorisationFiles {
public:
    explicit AuthorisationFiles(core::FileNumbers& numbers) : numbers_(numbers) {}

    core::RecordFile* On1();  // Params/PmDip.dat, the tariff table
    core::RecordFile* On2();  // Params/Conprev.dat, the contribution rates
    core::RecordFile* On6();  // Params/Dipend.dat, the employee names
    core::RecordFile* On3(std::string_view type, std::string_view date);  // the employee file
    core::RecordFile* On4(std::string_view type, std::string_view date);  // Meirin.tvd
    core::RecordFile* On8(std::string_view type, std::string_view date);  // Duedate.tvd

    // The file under `number`, if open.
    core::RecordFile* get(int number) { return numbers_.get(number); }
    void close(int number) { numbers_.close(number); }
    // "Esci" and "Stampe": files 1 to 6 and 8.
    void closeAll();

    // What the last failed open could not open and why, for a message.
    const std::string& lastFailure() const { return lastFailure_; }

private:
    core::RecordFile* openParams(int number, std::string_view name, std::size_t recordLength);
    core::RecordFile* openElection(int number, std::string_view type, std::string_view date, std::string_view name,
                                   std::size_t recordLength);

    core::FileNumbers& numbers_;
    std::string lastFailure_;
};

using core::describeFailure;

// The employee file's name: the election date as typed, then ".tvd".
std::string employeeFileName(std::string_view date);

}  // namespace overtime
