/*
 * Holds the scripts that lead from the program's start into a form, and fills in their markers for
 * one election. formOpenings gives the templates; openingStatements takes {type} and {date} from
 * the election, draws {number} and {name} from the words it is given, and splits the text into one
 * statement a line. The statements build on each other, the clock first, then the menu, then the
 * form's boxes, so they must be played in order.
 */
#include "testing/fuzz/openings.h"

#include <algorithm>
#include <sstream>

namespace fuzz {
namespace {

// The search resumes behind the value just put in, so a value that holds the key itself cannot
// loop for ever; an empty value simply removes the key.
std::string replaced(std::string text, std::string_view key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// One to three digits: 120 fits, while 1200, 5/6 and the empty word do not.
bool isWholeNumber(const std::string& word) {
    return !word.empty() && word.size() < 4 && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Three characters or more, ASCII letters and spaces only, so the value holds no quote mark that
// could end the quoted text it is put into.
bool isName(const std::string& word) {
    return word.size() > 2 && std::all_of(word.begin(), word.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ';
           });
}

std::string drawn(const std::vector<std::string>& words, bool (*fits)(const std::string&), const std::string& fallback,
                  RandomSource& random) {
    std::vector<std::string> fitting;
    std::copy_if(words.begin(), words.end(), std::back_inserter(fitting), fits);
    // The percent draw is skipped when nothing fits, so the words also decide how many draws are
    // used. With fitting words the fallback still comes up about three times in ten.
    return fitting.empty() || random.percent(30) ? fallback : random.oneOf(fitting);
}

}  // namespace

// The splash goes after a few seconds; then the form is opened from its menu.
const std::vector<Opening>& formOpenings() {
    // Built once on the first call and kept until the program ends, so a caller may hold a
    // reference into it. The markers stay in the text here, since the list is shared between
    // starts.
    static const std::vector<Opening> openings = {
        {"frmCompStraord", R"(clock 5000
menu Form1.mnuInsert
pick frmCompStraord.Combo1 "{type}"
type frmCompStraord.txtDataEle "{date}"
type frmCompStraord.txtNumDip "{number}"
click frmCompStraord.cmdAttiva)"},
        {"frmModStraord", R"(clock 5000
menu Form1.mnuModifica
pick frmModStraord.Combo1 "{type}"
pick frmModStraord.cmbElezioni "{date}")"},
        {"frmModDate", R"(clock 5000
menu Form1.mnuDate
pick frmModDate.Combo1 "{type}"
type frmModDate.txtDataEle "{date}"
click frmModDate.cmdRicerca)"},
        {"frmElimina", R"(clock 5000
menu Form1.mnuDipendenti
pick frmElimina.Combo1 "{type}"
type frmElimina.txtDataEle "{date}"
click frmElimina.cmdRicerca)"},
        {"frmSeggi", R"(clock 5000
menu Form1.mnu1°TurnoN
pick frmSeggi.Combo1 "{type}"
type frmSeggi.txtDataEle "{date}"
type frmSeggi.txtSeggio "{number}"
click frmSeggi.cmdAttiva)"},
        {"frmSeggiSpeciali", R"(clock 5000
answer yes
menu Form1.mnu1°TurnoS
pick frmSeggiSpeciali.Combo1 "{type}"
type frmSeggiSpeciali.txtDataEle "{date}"
type frmSeggiSpeciali.txtSeggio "{number}"
click frmSeggiSpeciali.cmdAttiva)"},
        {"frmModSeggi", R"(clock 5000
menu Form1.mnu1°TurnoNmod
pick frmModSeggi.Combo1 "{type}"
pick frmModSeggi.Combo3 "{date}"
type frmModSeggi.txtSeggio "1"
click frmModSeggi.cmdRicerca)"},
        {"frmModSpeciale", R"(clock 5000
menu Form1.mnu1°TurnoSm
pick frmModSpeciale.Combo1 "{type}"
pick frmModSpeciale.Combo3 "{date}"
pick frmModSpeciale.Combo4 #0
click frmModSpeciale.cmdRicerca)"},
        {"frmTariffeSeggi", R"(clock 5000
menu Form1.mnuTarseg
click frmTariffeSeggi.Check9
pick frmTariffeSeggi.Combo1 "{type}")"},
        {"frmParametri", R"(clock 5000
menu Form1.mnuStrao
click frmParametri.Check46
pick frmParametri.Combo1 "{type}"
pick frmParametri.Combo2 "{date}")"},
        {"frmInsRend", R"(clock 5000
menu Form1.mnuInserto
pick frmInsRend.Combo1 "{type}"
pick frmInsRend.Combo2 "{date}"
click frmInsRend.cmdAnteprima)"},
        {"frmModRend", R"(clock 5000
menu Form1.mnuModif
pick frmModRend.Combo1 "{type}"
type frmModRend.txtDataEle "{date}"
click frmModRend.cmdRicerca
pick frmModRend.Combo2 "{date}"
click frmModRend.cmdRicerca)"},
        {"frmVersamenti", R"(clock 5000
menu Form1.mnuVersa
pick frmVersamenti.Combo1 "{type}"
pick frmVersamenti.Combo2 "{date}"
click frmVersamenti.cmdAnteprima)"},
        {"frmTutteStampe", R"(clock 5000
menu Form1.mnuTuttoStampe
pick frmTutteStampe.Combo1 "{type}"
pick frmTutteStampe.Combo4 "{date}"
click frmTutteStampe.cmdAnteprima)"},
        {"frmCancella", R"(clock 5000
menu Form1.mnuCancella
pick frmCancella.Combo1 "{type}"
pick frmCancella.Combo2 "{date}"
click frmCancella.cmdRicerca)"},
        {"Form1", R"(clock 5000
menu Form1.Ente
type Form1.txtEnte "{name}"
click Form1.cmdSalva)"},
    };
    return openings;
}

std::vector<std::string> openingStatements(const Opening& opening, const Election& election,
                                           const std::vector<std::string>& words, RandomSource& random) {
    std::string script(opening.script);
    script = replaced(script, "{type}", election.type);
    // Each marker is replaced throughout, so a script that asks for {date} twice, as frmModRend
    // does, gets the same election both times.
    script = replaced(script, "{date}", election.date);
    // This draw and the next are made even for a script without their markers, so leaving one out
    // would shift the later draws of a seed.
    script = replaced(script, "{number}", drawn(words, isWholeNumber, "2", random));
    script = replaced(script, "{name}", drawn(words, isName, "COMUNE DI PROVA", random));
    std::vector<std::string> statements;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) statements.push_back(line);
    return statements;
}

}  // namespace fuzz
