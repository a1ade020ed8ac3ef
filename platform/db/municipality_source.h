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

// The rows the birthplace searches can tell apart: every row except a suppressed one whose name
// an active row of the same kind (Italian or foreign) also bears. Of rows with one name the prefix
// search reaches only the first and the exact search only the last, so the suppressed twin would
// hand out an outdated code for the place people mean ("FORLI'" of CB before the one of FC).
std::vector<MunicipalityRow> searchableRows(const std::vector<MunicipalityRow>& rows);

}  // namespace db
