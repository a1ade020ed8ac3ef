#pragma once
// The files of a large election of the overtime forms, written with the program's own record
// layouts under a data root: `employees` already entered, a few more names still to enter, and the
// parameter files the forms read.
#include <cstdint>
#include <filesystem>
#include <string>

namespace bench {

inline constexpr const char* kElectionType = "Comunali";
inline constexpr const char* kElectionDate = "05-06-24";
// Names of "Dipend.dat" that the election does not hold.
inline constexpr int kNamesNotInTheElection = 10;

std::string employeeName(std::int64_t n);

struct LargeElectionFiles {
    std::filesystem::path employees;   // the election's employee file
    std::filesystem::path names;       // "Dipend.dat"
};

LargeElectionFiles writeLargeElection(const std::filesystem::path& root, std::int64_t employees);

}  // namespace bench
