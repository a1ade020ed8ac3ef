// A program started for one thing: the revision form's list of employees ("Ricerca per elenco")
// opened once on a data root the benchmarks made, with the desktop's real windows (drawn
// offscreen), its time printed in milliseconds. The list's first open, as a clerk meets it, is in a
// fresh process: nothing of it read, built or drawn before.
//   borv_bench_first_open DATA-ROOT EMPLOYEES
#include "bench/desktop_session.h"
#include "bench/large_election.h"
#include "overtime/forms/frm_mod_straord.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA-ROOT EMPLOYEES\n", argv[0]);
        return 2;
    }
    const long employees = std::atol(argv[2]);
    bench::DesktopSession session{std::filesystem::path(argv[1])};
    session.start();
    auto& form = session.form<overtime::frmModStraord>();
    form.show();
    session.pickItem(form.Combo1, bench::kElectionType);
    session.pickItem(form.cmbElezioni, bench::kElectionDate);
    bench::DesktopSession::settle();
    const auto start = std::chrono::steady_clock::now();
    session.check(session.user().click(form.cmdRicerca2), "Ricerca per elenco");
    bench::DesktopSession::settle();
    const auto stop = std::chrono::steady_clock::now();
    if (form.MSFlexGrid1.rows() != employees + 2) session.fail("list incomplete");
    if (!session.problem().empty()) {
        std::fprintf(stderr, "%s\n", session.problem().c_str());
        return 1;
    }
    std::printf("%.3f\n", std::chrono::duration<double, std::milli>(stop - start).count());
    return 0;
}
