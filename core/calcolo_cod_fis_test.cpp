#include "core/calcolo_cod_fis.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

TEST(CalcoloCodFis, ComputesTheCodeOfEachCase) {
    const struct {
        const char* cognome;
        const char* nome;
        year_month_day nascita;
        const char* sesso;
        const char* provincia;
        const char* code;
    } cases[] = {
        {"Rossi", "Mario", 1980y / 1 / 1, "M", "H501", "RSSMRA80A01H501U"},
        {"Moretti", "Matteo", 1925y / 4 / 9, "M", "F205", "MRTMTT25D09F205Z"},
        {"ROSSI", "MARIO", 1985y / 12 / 10, "m", "A562", "RSSMRA85T10A562S"},
        // A woman's day is raised by 40, whatever the case of "F".
        {"Bianchi", "Laura", 1992y / 3 / 5, "f", "F205", "BNCLRA92C45F205B"},
        // Apostrophe skipped; four consonants in the name take the 1st, 3rd and 4th.
        {"D'Angelo", "Gianfranco", 1975y / 8 / 5, "M", "Z112", "DNGGFR75M05Z112Z"},
        // Too few letters: vowels, then X.
        {"Fo", "Anna", 2000y / 2 / 29, "", "L219", "FOXNNA00B29L219R"},
        // Accented letters count as nothing.
        {"Rò", "Luisa", 1960y / 5 / 1, "F", "H501", "RXXLSU60E41H501R"},
        // The birthplace is used as passed: no code gives a 12-character result, a lower-case
        // letter is kept and counts nothing towards the check letter.
        {"Rossi", "Mario", 1980y / 1 / 1, "X", "", "RSSMRA80A01A"},
        {"Moretti", "Matteo", 1925y / 4 / 9, " F", "f205", "MRTMTT25D09f205U"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::CalcoloCodFis(c.cognome, c.nome, c.nascita, c.sesso, c.provincia), c.code)
            << c.cognome << " " << c.nome;
}

TEST(CalcoloCodFis, SurnameStopsAtItsThirdConsonantAndNameDoesNot) {
    // "Gianfranco" as a surname takes its first three consonants; as a name, the 1st, 3rd, 4th.
    EXPECT_EQ(core::CalcoloCodFis("Gianfranco", "Gianfranco", 1980y / 1 / 1, "M", "H501").substr(0, 6), "GNFGFR");
    EXPECT_EQ(core::CalcoloCodFis("Ai", "Eo", 1980y / 1 / 1, "M", "H501").substr(0, 6), "AIXEOX");
}

TEST(CalcoloCodFis, ImpossibleDateGivesNoCode) {
    EXPECT_EQ(core::CalcoloCodFis("Rossi", "Mario", 1981y / 2 / 29, "M", "H501"), "");
    EXPECT_EQ(core::CalcoloCodFis("Rossi", "Mario", year_month_day(1980y, month(13), day(1)), "M", "H501"), "");
}

}  // namespace
