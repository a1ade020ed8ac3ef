#pragma once
// The election the tests of two windows share, as scenario set-up statements: the program then
// starts on it.
#include <sstream>
#include <string>

namespace program {

// One election of three employees (ROSSI MARIO, VERDI LUCA, BIANCHI ANNA) with its control
// record, 40 monthly hours each, rates in force equal to the employees' own, a tariff, a name to
// add, and a statement; `more` set-up statements follow it before the start.
inline std::string electionSetUp(const std::string& more = "") {
    const std::string e = "Elezioni/Comunali/15-04-24/15-04-24.tvd";
    std::string s = "file Params/Ente.dat size 60\npoke Params/Ente.dat 0 text:60 \"ROMA\"\ncopy-data\n"
                    "file Params/Conprev.dat size 32\npoke Params/Conprev.dat 0 cur 24\n"
                    "poke Params/Conprev.dat 8 cur 9\npoke Params/Conprev.dat 16 cur 8.85\n"
                    "poke Params/Conprev.dat 24 cur 0.35\npoke Params/PmDip.dat 108 text:15 \"D7\"\n"
                    "poke Params/PmDip.dat 138 cur 20.5\npoke Params/PmDip.dat 1480 cur 0\n"
                    "poke Params/Dipend.dat 0 text:60 \"NERI PIA\"\nfile " + e + " size 903\n";
    const char* names[] = {"ROSSI MARIO", "VERDI LUCA", "BIANCHI ANNA"};
    for (int k = 0; k < 3; ++k) {
        const auto at = [&](int offset) { return "poke " + e + " " + std::to_string(301 * k + offset) + " "; };
        s += at(0) + "i16 40\n" + at(8) + "i16 " + std::to_string(k + 1) + "\n" + at(10) + "i16 3\n" + at(12) + "text:60 \"" + names[k] + "\"\n" +
             at(72) + "text:8 \"01-04-24\"\n" + at(80) + "text:8 \"30-04-24\"\n" + at(88) + "i16 10\n" +
             at(102) + "text:8 \"//\"\n" + at(110) + "text:8 \"//\"\n" + at(132) + "text:8 \"//\"\n" +
             at(140) + "text:8 \"//\"\n" + at(189) + "cur 25\n" + at(221) + "cur 23.8\n" + at(237) + "cur 8.5\n" +
             at(261) + "cur 8.85\n" + at(277) + "cur 0.35\n";
    }
    // Station 1 of three members, and special station 2 of three, with the tariffs of their type.
    s += "poke Params/Tarseg.dat 0 text:20 \"Comunali\"\npoke Params/Tarseg.dat 20 cur 120\n"
         "poke Params/Tarseg.dat 28 cur 95\npoke Params/Tarseg.dat 36 cur 90\n"
         "poke Params/TarSpec.dat 0 text:20 \"Comunali\"\npoke Params/TarSpec.dat 20 cur 90\n"
         "poke Params/TarSpec.dat 28 cur 61\n";
    const char* roles[] = {"Presidente", "Segretario", "Scrutatore"};
    struct Station { const char* file; int number; };
    for (const Station station : {Station{"Seggi.tvd", 1}, Station{"Speciale.tvd", 2}}) {
        for (int k = 0; k < 3; ++k) {
            const auto at = [&](int offset) {
                return "poke Elezioni/Comunali/15-04-24/" + std::string(station.file) + " " + std::to_string(216 * k + offset) + " ";
            };
            s += at(0) + "text:14 \"Comunali\"\n" + at(14) + "text:8 \"15-04-24\"\n" + at(22) + "i16 " + std::to_string(station.number) + "\n" +
                 at(24) + "i16 " + std::to_string(station.number) + "\n" + at(26) + "i16 3\n" + at(28) + "text:30 \"Comunali\"\n" +
                 at(58) + "i16 " + std::to_string(k + 1) + "\n" + at(60) + "text:30 \"" + names[k] + "\"\n" +
                 at(180) + "text:10 \"" + roles[k] + "\"\n" + at(190) + "text:2 \"SI\"\n" +
                 at(192) + "text:16 \"RSSMRA80A01H501U\"\n" + at(208) + "cur 90\n";
        }
    }
    s += "file Elezioni/Comunali/15-04-24/Meirin.tvd size 86\n"
         "poke Elezioni/Comunali/15-04-24/Meirin.tvd 24 i16 40\n"
         "poke Elezioni/Comunali/15-04-24/Meirin.tvd 30 i16 120\n"
         "poke Elezioni/Comunali/15-04-24/Meirin.tvd 36 i16 1\n"
         "file Elezioni/Comunali/15-04-24/Rendi.tvd size 152\n"
         "poke Elezioni/Comunali/15-04-24/Rendi.tvd 96 cur 500\n" +
         more + "start\nclock 5000\n";
    return s;
}

// The shared election's date, and that of a second election of the same type.
inline constexpr const char* kSharedElectionDate = "15-04-24";
inline constexpr const char* kSecondElectionDate = "16-04-24";

// `text` with the shared election's date turned into the second's: a walk's statements on the
// second election.
inline std::string onSecondElection(std::string text) {
    const std::string from = kSharedElectionDate, to = kSecondElectionDate;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The set-up statements of `setUp` that make the shared election's files, made again for a second
// election dated 16-04-24 and holding the same: set-up statements to add to the shared election.
inline std::string secondElection(const std::string& setUp) {
    std::istringstream lines(setUp);
    std::string statements;
    for (std::string line; std::getline(lines, line);)
        if (line.find(std::string("Elezioni/Comunali/") + kSharedElectionDate + "/") != std::string::npos)
            statements += onSecondElection(line) + "\n";
    return statements;
}

}  // namespace program
