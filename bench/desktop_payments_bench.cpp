// The payments form on a large election that holds many payment documents, with the desktop's
// real windows (drawn offscreen): the search of the election ("Ricerca"), which sums
// the employees' contributions and brings the documents' amounts up to the totals, the list of
// the documents ("Visualizza "), and the save of a new document ("Salva"). Each action is timed up
// to the moment the windows have redrawn what it changed; what leads up to it is done before the
// clock starts, and the form is closed after.
#include "bench/desktop_rounds.h"
#include "bench/first_round.h"
#include "bench/goals.h"
#include "bench/large_election.h"
#include "core/record_file.h"
#include "core/records/overtime_control_record.h"
#include "core/records/versum_record.h"
#include "core/save_journal.h"
#include "payments/document_composition.h"
#include "payments/forms/frm_versamenti.h"
#include "payments/payment_files.h"

#include <benchmark/benchmark.h>

#include <string>
#include <variant>

namespace {

using bench::DesktopSession;
using payments::frmVersamenti;
using payments::PaymentKind;

// Document `n`, composed as the entry frame composes it: the kinds in turn, payment orders and
// F24 models, each amount already the total the search shows, so that the search rewrites none.
core::VersumRecord paymentDocument(std::int64_t n) {
    const PaymentKind kind = payments::kPaymentKinds[static_cast<std::size_t>(n % payments::kPaymentKinds.size())];
    const bool inail = kind == PaymentKind::Inail;
    const bool paymentOrder = payments::isContribution(kind) && n % 2 == 0;
    const bool original = n % 3 != 0;
    const payments::EntryState entry{.kind = kind,
                                     .paymentOrder = paymentOrder,
                                     .f24 = !paymentOrder && !inail,
                                     .originalCopy = original,
                                     .duplicateCopy = !original,
                                     .inailDueDate = inail,
                                     .rateCaption = "%0",
                                     .amountText = "0,00",
                                     .orderNumber = std::to_string(n),
                                     .orderDate = "10-07-24",
                                     .f24Date = "10-07-24",
                                     .inailDate = "10-07-24"};
    return std::get<payments::ComposedDocument>(payments::composeDocument(entry)).record;
}

// The large election of `employees`, its control record and `documents` payment documents, in one
// save.
class PaymentsElection : public DesktopSession {
public:
    PaymentsElection(std::int64_t employees, std::int64_t documents) : documents_(documents) {
        // A program started for one first round finds the election its benchmark made.
        if (bench::firstRoundRoot()) {
            start();
            return;
        }
        core::SaveTransaction save;
        const bench::LargeElectionFiles files = bench::writeLargeElection(root(), employees);
        folder_ = files.employees.parent_path();
        const std::filesystem::path& folder = folder_;
        core::RecordFile::open(folder, "Meirin.tvd", core::OvertimeControlRecord::kSize)
            .write(1, core::OvertimeControlRecord{});
        core::RecordFile stored = core::RecordFile::open(
            folder, std::string(payments::documentsFile(payments::PaymentMode::Normal)), core::VersumRecord::kSize);
        for (std::int64_t n = 1; n <= documents; ++n) stored.write(n, paymentDocument(n));
        if (save.commit()) fail("the election's files could not be written");
        start();
    }

    std::int64_t documents() const { return documents_; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::int64_t documents_;
    std::filesystem::path folder_;
};

void electionPicked(DesktopSession& e, frmVersamenti& form) {
    form.show();
    e.pickItem(form.Combo1, bench::kElectionType);
    e.pickItem(form.Combo2, bench::kElectionDate);
}

// The search shows a few totals of the rows it goes through: its plain view holds those rows, a
// row for each employee whose contributions it sums.
void DesktopPaymentsSearch(benchmark::State& state) {
    PaymentsElection election(state.range(0), state.range(1));
    bench::PlainRows employees;
    for (std::int64_t n = 1; n <= state.range(0); ++n) employees.push_back({bench::employeeName(n)});
    bench::timeAction<frmVersamenti>(
        state, election, electionPicked,
        [](DesktopSession& e, frmVersamenti& form) {
            e.check(e.user().click(form.cmdAnteprima), "Ricerca");
            if (!form.cmdVisualizza.enabled()) e.fail("election not found");
        },
        [&](DesktopSession&, frmVersamenti&) { return bench::RowsShown{employees}; });
}

void DesktopPaymentsList(benchmark::State& state) {
    PaymentsElection election(state.range(0), state.range(1));
    bench::timeAction<frmVersamenti>(
        state, election,
        [](DesktopSession& e, frmVersamenti& form) {
            electionPicked(e, form);
            e.check(e.user().click(form.cmdAnteprima), "Ricerca");
        },
        [&election](DesktopSession& e, frmVersamenti& form) {
            e.check(e.user().click(form.cmdVisualizza), "Visualizza");
            // Each document takes two lines of the list, a blank one after it.
            if (form.List1.listCount() < 2 * election.documents()) e.fail("list incomplete");
        },
        [](DesktopSession&, frmVersamenti& form) { return bench::RowsShown{bench::rowsOf(form.List1)}; });
}

// A new document after the election's: an IRAP payment order "in duplice copia autentica", its
// number and date typed, then "Salva"; a save of the table, with its floor and system calls.
void DesktopPaymentDocumentSave(benchmark::State& state) {
    PaymentsElection election(state.range(0), state.range(1));
    const auto form = [&election]() -> frmVersamenti& { return election.form<frmVersamenti>(); };
    bench::timeRounds(
        state,
        bench::clickRowName("DesktopPaymentDocumentSave/" + std::to_string(state.range(0)) + "/" +
                            std::to_string(state.range(1))),
        election, 5,
        [&] {
            electionPicked(election, form());
            election.check(election.user().click(form().cmdAnteprima), "Ricerca");
            election.check(election.user().click(form().cmdInserire), "Inserire");
            election.check(election.user().click(form().Check4), "IRAP");
            election.check(election.user().click(form().Check6), "Mandato di pagamento");
            election.check(election.user().typeText(form().txtMnumero, "12"), "order number");
            election.check(election.user().typeText(form().txtMdata, "20-06-24"), "order date");
            election.check(election.user().click(form().Check9), "in duplice copia");
        },
        [&] {
            election.check(election.user().click(form().cmdSalva), "Salva");
            if (form().cmdSalva.enabled()) election.fail("the document was not saved");
        },
        [&] { election.close(form()); }, {election.folder()});
}

// Employees, then documents.
void electionSizes(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

const bool goals = [] {
    bench::listGoal("The payments form's \"Ricerca\", 2,000 employees, 5,000 documents",
                    "DesktopPaymentsSearch/2000/5000/iterations:3/repeats:5/manual_time");
    bench::listGoal("The payments form's \"Ricerca\", 20,000 employees, 5,000 documents",
                    "DesktopPaymentsSearch/20000/5000/iterations:3/repeats:5/manual_time");
    bench::listGoal("The payments form's \"Visualizza \", 5,000 documents",
                    "DesktopPaymentsList/20000/5000/iterations:3/repeats:5/manual_time");
    bench::saveGoals("Payment document \"Salva\" (frmVersamenti), 5,000 documents",
                     bench::clickRowName("DesktopPaymentDocumentSave/20000/5000"));
    return true;
}();

}  // namespace

BENCHMARK(DesktopPaymentsSearch)->Args({2000, 5000})->Args({20000, 5000})->Apply(electionSizes);
BENCHMARK(DesktopPaymentsList)->Args({20000, 5000})->Apply(electionSizes);
BENCHMARK(DesktopPaymentDocumentSave)->Args({20000, 5000})->Apply(bench::clickRow);
