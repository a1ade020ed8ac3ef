#pragma once
// The municipality data that comes with the program (data/comuni.csv): one line per Italian
// municipality, present or suppressed, and per foreign country (province "EE").
#include <string>
#include <string_view>
#include <vector>

namespace db {

struct MunicipalityRow {
    std::string code;      // cadastral code entering the fiscal code
    std::string province;  // "EE" for a foreign country
    std::string name;
    bool active = false;   // in use today

    bool isForeign() const { return province == "EE"; }
};

// Parses "code;province;name;active" lines after the heading line. Throws DbError BadSource
// naming the line of the first malformed one.
std::vector<MunicipalityRow> parseMunicipalityCsv(std::string_view csv);

// Names compared as the name index orders them: without regard to (ASCII) case.
bool nameLessIgnoringCase(std::string_view a, std::string_view b);

}  // namespace db
