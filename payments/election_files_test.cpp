// The rules that read and write an election's files: the sums of the search, the typed totals
// and dates, the stored amounts that follow the totals, and the deletion of a document.
#include "core/number_writers.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "core/records/adjustment_record.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/meirinc_record.h"
#include "core/records/overtime_control_record.h"
#include "core/records/versum_record.h"
#include "core/test_root.h"
#include "payments/contribution_totals.h"
#include "payments/document_deletion.h"
#include "payments/stored_amounts.h"
#include "payments/typed_totals.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace payments {
namespace {

using core::Currency;
using core::VersumRecord;

// Raw amounts count ten-thousandths, so hundredths are multiplied by 100: cur(1525) is 15,25, raw
// 152500.
Currency cur(std::int64_t hundredths) { return Currency::fromRaw(hundredths * 100); }

// Gives each test the folder of one election and short ways to fill and read its files. `folder`
// is declared last but is still set before the constructor's body runs, so the directory can be
// created there.
class ElectionFilesTest : public core::testing::RootTest {
protected:
    ElectionFilesTest() { std::filesystem::create_directories(folder); }

    core::RecordFile open(std::string_view name, std::size_t length) {
        return core::RecordFile::open(folder, name, length);
    }
    static VersumRecord document(const char* kind, Currency amount, std::int32_t number = 0) {
        VersumRecord r;
        r.set(VersumRecord::Mother, kind);
        r.set(VersumRecord::Son, "Mandato di pagamento");
        r.set(VersumRecord::Importo, amount);
        r.set(VersumRecord::Numero, number);
        r.set(VersumRecord::Data, "12-06-24");
        return r;
    }
    // Adds to what the file already holds, so a test that runs several cases removes the file
    // before each. A failed ASSERT here leaves only this helper, not the calling test.
    void storeDocuments(std::initializer_list<VersumRecord> records) {
        core::RecordFile file = open("Versum.tvd", VersumRecord::kSize);
        for (const VersumRecord& r : records) ASSERT_TRUE(file.append(r));
    }
    // The record count sets the size of the list; record i + 1 goes to place i, as the file counts
    // from 1.
    std::vector<VersumRecord> storedDocuments(std::string_view name = "Versum.tvd") {
        core::RecordFile file = open(name, VersumRecord::kSize);
        std::vector<VersumRecord> records(static_cast<std::size_t>(file.recordCount()));
        for (std::size_t i = 0; i < records.size(); ++i) file.read(static_cast<std::int64_t>(i + 1), records[i]);
        return records;
    }

    std::filesystem::path folder = core::elezioniDir() / "Politiche" / "05-06-24";
};

// Two of the three employees count, because Dipendenti says 2: 10,00 + 5,25 = 15,25 for the first
// sum, 0,50 + 0,37 = 0,87 for the second. The rate kept is the 9,00 of record 2, not that of the
// third record.
TEST_F(ElectionFilesTest, TheSearchSumsTheDeclaredEmployeesAndKeepsTheLastRates) {
    using core::EmployeeOvertimeRecord;
    core::RecordFile employees = open("05-06-24.tvd", EmployeeOvertimeRecord::kSize);
    const struct {
        std::int64_t cpDip, fonCre, cpStato, irap, rate;
    } staff[] = {{1000, 50, 2000, 700, 885}, {525, 37, 1954, 712, 900}, {9999, 9999, 9999, 9999, 1}};
    for (const auto& s : staff) {
        EmployeeOvertimeRecord r;
        r.set(EmployeeOvertimeRecord::Dipendenti, 2);  // the third record lies beyond the declared two
        r.set(EmployeeOvertimeRecord::CpDip, cur(s.cpDip));
        r.set(EmployeeOvertimeRecord::FonCre, cur(s.fonCre));
        r.set(EmployeeOvertimeRecord::CpStato, cur(s.cpStato));
        r.set(EmployeeOvertimeRecord::Irap, cur(s.irap));
        r.set(EmployeeOvertimeRecord::AliCpDip, cur(s.rate));
        ASSERT_TRUE(employees.append(r));
    }
    std::string failure;
    const ContributionTotals totals = *sumEmployeeContributions(employees, failure);
    EXPECT_EQ(totals.sums, (std::array<Currency, 4>{cur(1525), cur(87), cur(3954), cur(1412)}));
    ASSERT_TRUE(totals.rates);
    // A rate of 9,00 is written without decimals, and only the election's caption has the percent
    // sign.
    EXPECT_EQ(rateCaption(PaymentMode::Normal, (*totals.rates)[0]), "%9");
    EXPECT_EQ(rateCaption(PaymentMode::Adjustment, cur(885)), "8,85");

    core::RecordFile empty = open("Vuoto.tvd", EmployeeOvertimeRecord::kSize);
    // An empty file is no failure: the totals exist, but no record gave a rate.
    EXPECT_FALSE(sumEmployeeContributions(empty, failure)->rates);

    // A damaged file whose amounts no sum can hold gives no totals.
    EmployeeOvertimeRecord huge;
    // INT64_MAX fits the sum once and adding the second one overflows, so both records must be
    // counted.
    huge.set(EmployeeOvertimeRecord::Dipendenti, 2);
    huge.set(EmployeeOvertimeRecord::CpDip, Currency::fromRaw(INT64_MAX));
    core::RecordFile damaged = open("Guasto.tvd", EmployeeOvertimeRecord::kSize);
    ASSERT_TRUE(damaged.append(huge) && damaged.append(huge));
    EXPECT_FALSE(sumEmployeeContributions(damaged, failure));
    EXPECT_EQ(failure, "Elezioni/Politiche/05-06-24/Guasto.tvd (Value too large for defined data type)");
}

TEST_F(ElectionFilesTest, TheAdjustmentSumsEveryRecordAndHasRatesOfZeroWhenEmpty) {
    using core::AdjustmentRecord;
    core::RecordFile congs = open("Congs.tvd", AdjustmentRecord::kSize);
    std::string failure;
    // Unlike the employees' sum, an empty file here gives four rates of 0 rather than none.
    EXPECT_EQ(sumAdjustmentContributions(congs, failure)->rates, (std::array<Currency, 4>{}));
    // No count is declared, so both records are summed: 2,00 + 1,94 = 3,94.
    for (std::int64_t cpDip : {200, 194}) {
        AdjustmentRecord r;
        r.set(AdjustmentRecord::CpDip, cur(cpDip));
        r.set(AdjustmentRecord::AliCpDip, cur(885));
        ASSERT_TRUE(congs.append(r));
    }
    const ContributionTotals totals = *sumAdjustmentContributions(congs, failure);
    EXPECT_EQ(totals.sums[0], cur(394));
    EXPECT_EQ((*totals.rates)[0], cur(885));
}

TEST_F(ElectionFilesTest, TypedTotalsAndDatesChangeOnlyTheirOwnBytesOfEitherRecord) {
    for (PaymentMode mode : {PaymentMode::Normal, PaymentMode::Adjustment}) {
        const TotalsRecordLayout& layout = totalsRecord(mode);
        core::RecordFile file = open(layout.file, layout.recordLength);
        std::vector<std::uint8_t> before(layout.recordLength);
        // Since 7 is odd, 256 bytes in a row all differ, so a block shifted to the wrong place
        // stands out.
        for (std::size_t i = 0; i < before.size(); ++i) before[i] = static_cast<std::uint8_t>(i * 7 + 1);
        ASSERT_TRUE(file.write(1, before));

        ASSERT_TRUE(storeTypedTotals(file, mode, {cur(85050), cur(87), cur(3954)}));
        ASSERT_TRUE(storePaymentDate(file, mode, PaymentDate::InpsF24, "1-8-24"));
        EXPECT_EQ(readTypedTotals(file, mode), (TypedTotals{cur(85050), cur(87), cur(3954)}));
        // The six typed characters are filled up to the field's eight.
        EXPECT_EQ(readPaymentDate(file, mode, PaymentDate::InpsF24), "1-8-24  ");

        std::vector<std::uint8_t> after(layout.recordLength);
        file.read(1, after);
        for (std::size_t i = 0; i < after.size(); ++i) {
            // Half open: the byte at offset + width is already outside the field. Date fields not
            // written by this test are not excused below, so they must be unchanged too.
            const auto within = [i](auto field) { return i >= field.offset && i < field.offset + field.width; };
            if (within(layout.irpef) || within(layout.inail) || within(layout.inps) || within(layout.inpsDate)) continue;
            EXPECT_EQ(after[i], before[i]) << layout.file << " byte " << i;
        }
    }
    // Fixed numbers catch a moved field, which the round trip above would miss because writing and
    // reading would move together.
    EXPECT_EQ(totalsRecord(PaymentMode::Normal).inps.offset, 62u);
    EXPECT_EQ(totalsRecord(PaymentMode::Adjustment).inpsDate.offset, 32u);
}

TEST_F(ElectionFilesTest, ADateNeverStoredShowsEmptyAndAnEmptyFileGetsItsFirstRecord) {
    core::RecordFile file = open("Meirinc.tvd", core::MeirincRecord::kSize);
    EXPECT_EQ(readPaymentDate(file, PaymentMode::Adjustment, PaymentDate::InailDue), "");
    EXPECT_EQ(readTypedTotals(file, PaymentMode::Adjustment), (TypedTotals{Currency(), Currency(), Currency()}));
    // The ten characters are cut to the field's eight, which leaves "31-07-20".
    ASSERT_TRUE(storePaymentDate(file, PaymentMode::Adjustment, PaymentDate::InailDue, "31-07-2024"));
    // Storing one date writes a whole first record, so the file has the full record length at
    // once.
    EXPECT_EQ(file.length(), core::MeirincRecord::kSize);
    EXPECT_EQ(readPaymentDate(file, PaymentMode::Adjustment, PaymentDate::InailDue), "31-07-20");
}

// Each typed total of a totals record cut to any length is, for the form that types them, the
// stored one where the part holds it whole, and none (shown empty) where it does not: never a 0 the
// record does not hold. To a printout the part is no record: every total is 0, as never typed.
TEST_F(ElectionFilesTest, ATotalThePartLacksIsNoneAndOneItHoldsWholeIsAsStored) {
    for (PaymentMode mode : {PaymentMode::Normal, PaymentMode::Adjustment}) {
        const TotalsRecordLayout& layout = totalsRecord(mode);
        // The filler is blanks, not zeros, so a total read from the wrong bytes could not pass for
        // a 0.
        std::vector<std::uint8_t> whole(layout.recordLength, 0x20);
        const core::CurrencyField fields[] = {layout.irpef, layout.inail, layout.inps};
        const Currency stored[] = {cur(85050), cur(87), cur(3954)};
        for (std::size_t i = 0; i < 3; ++i) core::putCurrency(whole, fields[i].offset, stored[i]);
        for (std::size_t cut = 1; cut <= layout.recordLength; ++cut) {
            SCOPED_TRACE(std::string(layout.file) + " cut to " + std::to_string(cut));
            const std::filesystem::path path = folder / std::string(layout.file);
            std::filesystem::remove(path);
            core::RecordFile file = open(layout.file, layout.recordLength);
            ASSERT_TRUE(file.write(1, whole));
            // Cuts the file while `file` still has it open, so the reads below meet a record that
            // ends early.
            std::filesystem::resize_file(path, cut);
            const std::optional<TypedTotals> read = readTypedTotals(file, mode, true);
            ASSERT_TRUE(read);
            for (std::size_t i = 0; i < 3; ++i) {
                // endOf is the offset just past the field, so a field ending exactly at the cut is
                // still whole. Each total is judged by itself.
                const bool held = core::endOf(fields[i]) <= cut;
                EXPECT_EQ((*read)[i], held ? std::optional(stored[i]) : std::nullopt) << i;
                // A total that is not held shows as empty text, which alignStoredAmounts skips; a
                // shown 0 would be written into the stored documents.
                EXPECT_EQ(shownTotal((*read)[i]), held ? core::AmountFormat::show(stored[i]) : "") << i;
            }
            // Without the third argument the record counts only at full length: one byte less and
            // all three totals are 0, even those still held whole.
            const std::optional<TypedTotals> printed = readTypedTotals(file, mode);
            ASSERT_TRUE(printed);
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_EQ((*printed)[i], cut == layout.recordLength ? stored[i] : Currency()) << i;
        }
    }
}

TEST_F(ElectionFilesTest, StoredAmountsFollowTheirTotalExceptInps) {
    // Each document starts with an amount other than its total, save INAIL, which already has
    // 0,87.
    storeDocuments({document("Coprdi", cur(100)), document("Inps", cur(200)), document("Inail", cur(87)),
                    document("Irpef", cur(1))});
    core::RecordFile file = open("Versum.tvd", VersumRecord::kSize);
    // Six totals in the order of the kinds, with none for INPS, whose document keeps its 2,00.
    EXPECT_EQ(alignStoredAmounts(file, {"15,25", "0,87", "39,54", "14,12", "850,50", "0,87"}, "Salva"), std::nullopt);
    const auto stored = storedDocuments();
    EXPECT_EQ(stored[0].get(VersumRecord::Importo), cur(1525));
    EXPECT_EQ(stored[1].get(VersumRecord::Importo), cur(200));
    EXPECT_EQ(stored[2].get(VersumRecord::Importo), cur(87));
    EXPECT_EQ(stored[3].get(VersumRecord::Importo), cur(85050));
}

// A total left empty (not known) leaves its documents be and the others follow theirs; one that does
// not read as an amount ends the alignment where it is needed.
TEST_F(ElectionFilesTest, AnUnknownTotalIsSkippedAndAnUnreadableOneEndsTheAlignment) {
    // The two cases differ in the last document alone: with "" it follows its total to 15,25, with
    // "x" the work ends at the IRPEF document and it stays at 1,00.
    for (const auto& [irpef, last] : {std::pair{"", cur(1525)}, std::pair{"x", cur(100)}}) {
        SCOPED_TRACE(std::string("IRPEF \"") + irpef + "\"");
        std::filesystem::remove(folder / "Versum.tvd");
        storeDocuments({document("Coprdi", cur(100)), document("Irpef", cur(1)), document("Coprdi", cur(100))});
        core::RecordFile file = open("Versum.tvd", VersumRecord::kSize);
        EXPECT_EQ(alignStoredAmounts(file, {"15,25", "0,87", "39,54", "14,12", irpef, "0,87"}, "Salva"), std::nullopt);
        const auto stored = storedDocuments();
        // Written before the IRPEF total was needed, and not taken back when that total proves
        // unreadable.
        EXPECT_EQ(stored[0].get(VersumRecord::Importo), cur(1525));
        EXPECT_EQ(stored[1].get(VersumRecord::Importo), cur(1));
        EXPECT_EQ(stored[2].get(VersumRecord::Importo), last);
    }
}

// A file that cannot be used is named with the reason, never taken for one without documents.
TEST_F(ElectionFilesTest, UnreadableFilesAreNamedWithTheReason) {
    // A directory under the file's name makes the file unusable for any account, where permission
    // bits would not stop an administrator.
    std::filesystem::create_directories(folder / "Versum.tvd");
    core::RecordFile documents = open("Versum.tvd", VersumRecord::kSize);
    const auto told = alignStoredAmounts(documents, {"1", "1", "1", "1", "1", "1"}, "Salva");
    ASSERT_TRUE(told);
    // alignStoredAmounts gives a whole sentence, while the two sums below return only the path and
    // the reason.
    EXPECT_EQ(told->text, "Impossibile leggere il file Elezioni/Politiche/05-06-24/Versum.tvd (Is a directory)");

    std::filesystem::create_directories(folder / "Congs.tvd");
    core::RecordFile congs = open("Congs.tvd", core::AdjustmentRecord::kSize);
    std::string failure;
    EXPECT_FALSE(sumAdjustmentContributions(congs, failure));
    EXPECT_EQ(failure, "Elezioni/Politiche/05-06-24/Congs.tvd (Is a directory)");

    std::filesystem::create_directories(folder / "05-06-24.tvd");
    core::RecordFile employees = open("05-06-24.tvd", core::EmployeeOvertimeRecord::kSize);
    failure.clear();
    EXPECT_FALSE(sumEmployeeContributions(employees, failure));
    EXPECT_EQ(failure, "Elezioni/Politiche/05-06-24/05-06-24.tvd (Is a directory)");
}

TEST_F(ElectionFilesTest, DeletionRemovesTheDocumentShownNotTheFirstAlikeAndLeavesNoCopy) {
    VersumRecord first = document("Coprdi", cur(100), 7);
    VersumRecord second = document("Coprdi", cur(100), 7);
    // The clause is the only difference from the first document, so a search for the first record
    // with the same kind, number, date and amount would remove the wrong one.
    second.set(VersumRecord::Sonocosi, "in duplice copia autenticata");
    const VersumRecord third = document("Inps", cur(5));
    storeDocuments({first, second, third});
    std::string failure;
    EXPECT_EQ(deleteDocument(folder, PaymentMode::Normal, 2, second, failure), DeletionOutcome::Deleted);
    auto stored = storedDocuments();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].bytes, first.bytes);
    EXPECT_EQ(stored[1].bytes, third.bytes);
    // The copy made for the rewrite has taken the documents file's place, so its own name is gone.
    EXPECT_FALSE(std::filesystem::exists(folder / "Reversum.tvd"));

    // The third document has moved up and must now be asked for under number 2.
    EXPECT_EQ(deleteDocument(folder, PaymentMode::Normal, 2, third, failure), DeletionOutcome::Deleted);
    EXPECT_EQ(storedDocuments().size(), 1u);
}

TEST_F(ElectionFilesTest, TheDocumentShownIsKnownByItsKeyNotByItsAmount) {
    VersumRecord stored = document("Irpef", cur(1), 7);
    stored.set(VersumRecord::Sonocosi, "in originale e copia autenticata");
    // `change` is a plain function pointer, which the lambdas convert to because they capture
    // nothing. It alters the shown copy, not the stored record.
    struct Case {
        const char* what;
        void (*change)(VersumRecord&);
        DeletionOutcome outcome;
    };
    const Case cases[] = {
        {"the same document", [](VersumRecord&) {}, DeletionOutcome::Deleted},
        {"its amount brought up to date", [](VersumRecord& r) { r.set(VersumRecord::Importo, cur(2)); },
         DeletionOutcome::Deleted},
        {"another kind", [](VersumRecord& r) { r.set(VersumRecord::Mother, "Coprdi"); }, DeletionOutcome::NotFound},
        {"another means", [](VersumRecord& r) { r.set(VersumRecord::Son, "Mod. F24"); }, DeletionOutcome::NotFound},
        {"another order number", [](VersumRecord& r) { r.set(VersumRecord::Numero, 8); }, DeletionOutcome::NotFound},
        {"another date", [](VersumRecord& r) { r.set(VersumRecord::Data, "13-06-24"); }, DeletionOutcome::NotFound},
        {"another copy clause", [](VersumRecord& r) { r.set(VersumRecord::Sonocosi, "in duplice copia autenticata"); },
         DeletionOutcome::NotFound},
    };
    for (const Case& c : cases) {
        // storeDocuments appends, so without this a document kept by the case before would still
        // be there as record 1.
        std::filesystem::remove(folder / "Versum.tvd");
        storeDocuments({stored});
        VersumRecord shown = stored;
        c.change(shown);
        std::string failure;
        EXPECT_EQ(deleteDocument(folder, PaymentMode::Normal, 1, shown, failure), c.outcome) << c.what;
        EXPECT_EQ(storedDocuments().size(), c.outcome == DeletionOutcome::Deleted ? 0u : 1u) << c.what;
    }
}

TEST_F(ElectionFilesTest, ADocumentThatIsNoLongerUnderItsNumberIsNotDeleted) {
    const VersumRecord kept = document("Irpef", cur(1));
    storeDocuments({kept});
    std::string failure;
    // Number 2 lies past the only record; the same document under number 1 is not looked for and
    // stays.
    EXPECT_EQ(deleteDocument(folder, PaymentMode::Normal, 2, kept, failure), DeletionOutcome::NotFound);
    EXPECT_EQ(storedDocuments().size(), 1u);

    // The adjustment's documents are a file of their own.
    EXPECT_EQ(deleteDocument(folder, PaymentMode::Adjustment, 1, kept, failure), DeletionOutcome::NotFound);
    // The election's file keeps its record, although the number and the document asked for both
    // match it.
    EXPECT_EQ(storedDocuments().size(), 1u);
}

}  // namespace
}  // namespace payments
