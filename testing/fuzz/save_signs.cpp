/*
 * Holds the table of signs that tell a save, and works out which of them a library scenario shows.
 * Other code refers to a sign by its index here, so moving a row changes the meaning of counts
 * serialized with the old order. A scenario shows a sign through a click in its walk or through a
 * message it expects.
 */
#include "testing/fuzz/save_signs.h"

#include "testing/scenario/statement_lexer.h"

#include <algorithm>
#include <cctype>

namespace fuzz {
namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Built at the first call and kept to the program's end; the views point at string literals, so
// they stay valid. A row may have messages, a saving control or both. A trailing false marks a
// sign that a full run may miss.
const std::vector<SaveSign>& saveSigns() {
    static const std::vector<SaveSign> signs = {
        {"Form1", "institution saved", {"Operazione terminata"}, {}},
        {"frmCompStraord", "employee authorised", {}, "cmdSalva"},
        {"frmModStraord", "liquidation saved", {"Fine inserimento"}, "cmdSalva"},
        {"frmModDate", "period dates changed", {"MODIFICA EFFETTUATA"}, {}},
        {"frmElimina", "employee deleted", {"Operazione terminata"}, {}},
        {"frmSeggi", "member entered", {"Inserimento Componenti del seggio n.", "INSERIMENTO SEGGI TERMINATO"}, "cmdSalva"},
        {"frmSeggiSpeciali", "special member entered",
         {"Inserimento Componenti del seggio", "Inserimento Componenti dei seggi terminato"}, "cmdSalva"},
        {"frmModSeggi", "member revised",
         {"Modifica effetuata", "FATTO!", "Cancellazione componente\reseguita con successo!"}, {}},
        {"frmModSpeciale", "special member revised",
         {"Modifica effetuata", "FATTO!", "Cancellazione componente\reseguita con successo!"}, {}},
        {"frmTariffeSeggi", "station tariffs saved", {}, "cmdSalva"},
        {"frmTariffeSeggi", "station shares saved", {}, "cmdSalva2", false},
        {"frmParametri", "tariffs saved", {"FATTO!!"}, {}},
        {"frmParametri", "rates saved", {}, "cmdSalva2"},
        {"frmParametri", "adjustment run", {"Calcolo conguaglio effettuato"}, {}},
        {"frmInsRend", "statement saved", {"Dati salvati"}, {}},
        {"frmModRend", "statement revised", {"Dati salvati"}, {}},
        {"frmVersamenti", "document saved", {}, "cmdSalva"},
        {"frmVersamenti", "document deleted", {"Documento Eliminato"}, {}},
        {"frmVersamenti", "typed total saved", {}, "cmdSalvaII"},
        {"frmCancella", "election deleted", {"Eseguita con successo!"}, {}, false},
    };
    return signs;
}

std::vector<std::size_t> signsOfWalk(const LibraryScenario& scenario) {
    std::string walk;
    // The newline closes each statement, so that a search can demand the whole control name:
    // "click frmtariffeseggi.cmdsalva\n" is not found in a click on cmdSalva2. A dblclick is found
    // as well, since it ends in "click".
    for (const auto& line : scenario.walk) walk += lowered(line) + "\n";
    const auto& signs = saveSigns();
    std::vector<std::size_t> shown;
    for (std::size_t s = 0; s < signs.size(); ++s) {
        const std::string form = lowered(signs[s].form) + ".";
        bool found = false;
        if (!signs[s].savingControl.empty())
            found = walk.find("click " + form + lowered(signs[s].savingControl) + "\n") != std::string::npos;
        for (const auto& expected : scenario.messages)
            if (lowered(expected.form) + "." == form)
                for (std::string_view message : signs[s].messages)
                    found = found || expected.text.rfind(message, 0) == 0;
        // Either proof is enough, and each sign is listed once, in table order.
        if (found) shown.push_back(s);
    }
    return shown;
}

}  // namespace fuzz
