#include "core/calcolo_cod_fis.h"

#include <gtest/gtest.h>

namespace {

using core::Date;

TEST(CalcoloCodFis, ComputesTheCodeOfEachCase) {
    const struct {
        const char* cognome;
        const char* nome;
        Date nascita;
        const char* sesso;
        const char* provincia;
        const char* code;
    } cases[] = {
        {"Rossi", "Mario", Date{1980, 1, 1}, "M", "H501", "RSSMRA80A01H501U"},
        {"Moretti", "Matteo", Date{1925, 4, 9}, "M", "F205", "MRTMTT25D09F205Z"},
        {"ROSSI", "MARIO", Date{1985, 12, 10}, "m", "A562", "RSSMRA85T10A562S"},
        // A woman's day is raised by 40, whatever the case of "F".
        {"Bianchi", "Laura", Date{1992, 3, 5}, "f", "F205", "BNCLRA92C45F205B"},
        // Apostrophe skipped; four consonants in the name take the 1st, 3rd and 4th.
        {"D'Angelo", "Gianfranco", Date{1975, 8, 5}, "M", "Z112", "DNGGFR75M05Z112Z"},
        // Too few letters: vowels, then X.
        {"Fo", "Anna", Date{2000, 2, 29}, "", "L219", "FOXNNA00B29L219R"},
        // Accented letters count as nothing.
        {"Rò", "Luisa", Date{1960, 5, 1}, "F", "H501", "RXXLSU60E41H501R"},
        // The birthplace is used as passed: no code gives a 12-character result, a lower-case
        // letter is kept and counts nothing towards the check letter.
        {"Rossi", "Mario", Date{1980, 1, 1}, "X", "", "RSSMRA80A01A"},
        {"Moretti", "Matteo", Date{1925, 4, 9}, " F", "f205", "MRTMTT25D09f205U"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::CalcoloCodFis(c.cognome, c.nome, c.nascita, c.sesso, c.provincia), c.code)
            << c.cognome << " " << c.nome;
}

TEST(CalcoloCodFis, SurnameStopsAtItsThirdConsonantAndNameDoesNot) {
    // "Gianfranco" as a surname takes its first three consonants; as a name, the 1st, 3rd, 4th.
    EXPECT_EQ(core::CalcoloCodFis("Gianfranco", "Gianfranco", Date{1980, 1, 1}, "M", "H501").substr(0, 6), "GNFGFR");
    EXPECT_EQ(core::CalcoloCodFis("Ai", "Eo", Date{1980, 1, 1}, "M", "H501").substr(0, 6), "AIXEOX");
}

TEST(CalcoloCodFis, DateOutsideTheCalendarGivesNoCode) {
    for (const Date& date : {Date{1980, 13, 1}, Date{1980, 0, 1}, Date{1980, 1, 0}, Date{1980, 1, 32}, Date{}})
        EXPECT_EQ(core::CalcoloCodFis("Rossi", "Mario", date, "M", "H501"), "") << date.month << "/" << date.day;
}

}  // namespace
