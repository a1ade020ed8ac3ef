/*
 * Lays out a fixed-form text report from values the caller has already gathered. resumeLines
 * builds a block of 29 lines whose positions never change, appends a variable part taken from
 * overLimit, and closes with six fixed lines. Short lists do not disturb the layout, because entry
 * supplies an empty string for an index past the end.
 */
#include "overtime/date_change_resume.h"

#include "core/number_readers.h"
#include "core/number_writers.h"

namespace overtime {
namespace {

// Lets resumeLines ask past the end, which it does for short considerations and for the blank
// lines after the overLimit entries.
std::string entry(const std::vector<std::string>& list, std::size_t index) {
    return index < list.size() ? list[index] : std::string();
}

// A row of figures: its 13-character caption, then per period six blanks and the box's value.
std::string figureRow(const char* caption, const std::array<std::string, 5>& boxes) {
    std::string row = caption;
    // Values are not padded to a width, so a longer number pushes the later periods to the right.
    // An empty box prints 0 and "7,5" prints 7.
    for (const std::string& box : boxes) row += "      " + core::formatPlainNumber(core::leadingNumber(box));
    return row;
}

}  // namespace

std::vector<std::string> resumeLines(const ResumeContent& c) {
    const std::string rule115(115, '-');
    // Only five considerations have a place, three at index 23 and two at index 24; the blanks
    // that join them stay when entries are missing.
    std::vector<std::string> lines{"", "", "", "RESOCONTO DELL'ELEZIONE: " + c.type + " del " + c.date, "",
                                   "SITUAZIONE DOPO LA MODIFICA", "", rule115,
                                   "Monte ore    1\u00b0Periodo2\u00b0Periodo3\u00b0Periodo4\u00b0 Periodo", "",
                                   figureRow("Limite       ", c.limit), "",
                                   figureRow("Individuale  ", c.individual), "",
                                   figureRow("Mensile      ", c.pool), "",
                                   figureRow("Utilizzato   ", c.used), "",
                                   figureRow("Residuo      ", c.residue), "", rule115, "", "",
                                   entry(c.considerations, 0) + " " + entry(c.considerations, 1) + " " +
                                       entry(c.considerations, 2),
                                   entry(c.considerations, 3) + " " + entry(c.considerations, 4), "",
                                   std::string(116, '-'), "", ""};
    // Every entry after the heading, then one line of blanks more.
    for (std::size_t k = 1; k <= c.overLimit.size() + 1; ++k) lines.push_back(std::string(10, ' ') + entry(c.overLimit, k));
    // With four overLimit entries the loop has added three of them and two blank lines, so these
    // closing lines start at index 34.
    lines.insert(lines.end(), {"", "Il personale in elenco ha superato il limite massimo mensile",
                               "bisogna ridurre le ore affianco di ciascuno indicate ", std::string(73, '-'), "",
                               "FINE RESOCONTO"});
    return lines;
}

}  // namespace overtime
