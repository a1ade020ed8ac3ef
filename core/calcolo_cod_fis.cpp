/*
 * Builds the code from left to right: three letters each for surname and name, the year's last two
 * digits, a month letter, the day and the birthplace as passed. The check letter comes last
 * because it is computed from the text assembled so far. Surname and name share one split into
 * consonants and vowels, and differ in how they pick from it.
 */
#include "core/calcolo_cod_fis.h"

#include <array>

namespace core {
namespace {

constexpr std::string_view kVowels = "AEIOU";
constexpr std::string_view kConsonants = "BCDFGHJKLMNPQRSTVWXYZ";
constexpr std::string_view kMonthLetters = "ABCDEHLMPRST";

// Values of the check character's table for odd positions, by digit and by letter.
constexpr std::array<int, 10> kOddDigits = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21};
constexpr std::array<int, 26> kOddLetters = {1,  0,  5,  7,  9,  13, 15, 17, 19, 21, 2,  4,  18,
                                             20, 11, 3,  6,  8,  12, 14, 16, 10, 22, 25, 24, 23};

struct Letters {
    std::string consonants;
    std::string vowels;
};

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Only A to Z count: blanks, apostrophes, digits and accented letters are passed over.
Letters lettersOf(std::string_view text, std::size_t stopAtConsonants) {
    Letters letters;
    for (char c : text) {
        c = upper(c);
        if (kVowels.find(c) != std::string_view::npos) {
            letters.vowels += c;
        } else if (kConsonants.find(c) != std::string_view::npos) {
            letters.consonants += c;
            // Vowels after this point are lost, which does no harm: with three consonants the
            // surname uses no vowels.
            if (letters.consonants.size() == stopAtConsonants) break;
        }
    }
    return letters;
}

std::string padded(std::string part) {
    // Only ever lengthens, as callers pass at most three letters: "FO" becomes "FOX".
    part.resize(3, 'X');
    return part;
}

std::string surnamePart(std::string_view cognome) {
    const Letters letters = lettersOf(cognome, 3);
    return padded((letters.consonants + letters.vowels).substr(0, 3));
}

std::string namePart(std::string_view nome) {
    const Letters letters = lettersOf(nome, std::string::npos);
    const std::string& c = letters.consonants;
    // "Gianfranco" has the consonants G N F R N C and gives GFR.
    if (c.size() >= 4) return {c[0], c[2], c[3]};
    return padded((c + letters.vowels).substr(0, 3));
}

std::string twoDigits(int value) {
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// A character in neither table (a lower-case or blank inside the birthplace code) counts 0, like a
// position past the end of a short code.
int checkValue(char c, bool oddPosition) {
    if (c >= '0' && c <= '9') return oddPosition ? kOddDigits[c - '0'] : c - '0';
    if (c >= 'A' && c <= 'Z') return oddPosition ? kOddLetters[c - 'A'] : c - 'A';
    return 0;
}

// Positions count from 1, so the first character is odd. For RSSMRA80A01H501 the odd positions add
// up to 61 and the even ones to 37; 98 % 26 is 20, the letter U.
char checkLetter(std::string_view code) {
    int sum = 0;
    for (std::size_t position = 1; position <= 15 && position <= code.size(); ++position)
        sum += checkValue(code[position - 1], position % 2 == 1);
    return static_cast<char>('A' + sum % 26);
}

}  // namespace

std::string CalcoloCodFis(std::string_view Cognome, std::string_view Nome, const Date& DataNascita,
                          std::string_view Sesso, std::string_view Provincia) {
    // Also keeps the index into kMonthLetters in range. The day is held to 31 whatever the month.
    if (DataNascita.month < 1 || DataNascita.month > 12 || DataNascita.day < 1 || DataNascita.day > 31) return {};
    const bool woman = Sesso.size() == 1 && upper(Sesso[0]) == 'F';
    const int day = DataNascita.day + (woman ? 40 : 0);

    std::string code = surnamePart(Cognome) + namePart(Nome);
    code += twoDigits(DataNascita.year < 0 ? -DataNascita.year : DataNascita.year);
    code += kMonthLetters[static_cast<std::size_t>(DataNascita.month - 1)];
    code += twoDigits(day);
    code += Provincia;
    code += checkLetter(code);
    return code;
}

}  // namespace core
