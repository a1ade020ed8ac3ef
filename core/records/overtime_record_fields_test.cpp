/*
 * Checks the two overtime records, which share a head and a tail and differ in the number of
 * period blocks between them. The packing tests list the fields in stored order as offset and
 * width, and walk the list to prove that there is no gap or overlap. The golden tests then write
 * values by field name and compare chosen bytes, which also shows that different names for one
 * field reach the same place.
 */
#include "core/records/employee_overtime_record.h"
#include "core/records/extra_period_record.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using core::EmployeeOvertimeRecord;
using core::ExtraPeriodRecord;

// Text, number and currency fields are different types; reduced to this pair they fit in one list.
struct Span {
    std::size_t offset;
    std::size_t width;
};
template <typename Field>
Span spanOf(Field f) { return {f.offset, f.width}; }

// Each field starts where the one before it in the stored order ends, and the last ends the record.
void expectPackedEndToEnd(const std::vector<Span>& fields, std::size_t size) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].offset, at) << "field #" << i;
        // Continues from the field's real offset, not the expected one, so one misplaced field
        // does not make all the later ones fail too.
        at = fields[i].offset + fields[i].width;
    }
    EXPECT_EQ(at, size);
}

// This order must be the stored order, since the walk compares neighbours; the same holds for the
// head and tail lists below.
std::vector<Span> periodSpans(const core::PeriodFields& p) {
    return {spanOf(p.start), spanOf(p.end), spanOf(p.authorisedDay), spanOf(p.authorisedFn),
            spanOf(p.authorisedNf), spanOf(p.paidDay), spanOf(p.paidFn), spanOf(p.paidNf), spanOf(p.paidTotal)};
}

template <typename R>
std::vector<Span> headSpans() {
    return {spanOf(R::MonteOre), spanOf(R::MoUtil), spanOf(R::MoGlob), spanOf(R::globo),
            spanOf(R::NDip),     spanOf(R::Dipendenti), spanOf(R::Nome)};
}

template <typename R>
std::vector<Span> tailSpans() {
    return {spanOf(R::TotAut),  spanOf(R::EsegDf),     spanOf(R::EsegNof),   spanOf(R::EsegNef),
            spanOf(R::TotEseg), spanOf(R::Categoria),  spanOf(R::Livello),   spanOf(R::CompDf),
            spanOf(R::CompNof), spanOf(R::CompNef),    spanOf(R::Dovuto),    spanOf(R::AliCpStato),
            spanOf(R::CpStato), spanOf(R::AliIrap),    spanOf(R::Irap),      spanOf(R::TotaleSpesa),
            spanOf(R::AliCpDip), spanOf(R::CpDip),     spanOf(R::AliFonCre), spanOf(R::FonCre),
            spanOf(R::TotaleContr)};
}

// The size adds up as 72 bytes of head, three period blocks of 30 and 139 bytes of tail: 72 + 90 +
// 139 = 301.
TEST(EmployeeOvertimeRecordTest, FieldsPackedEndToEndInStoredOrder) {
    auto fields = headSpans<EmployeeOvertimeRecord>();
    for (const auto& p : EmployeeOvertimeRecord::periods) {
        const auto spans = periodSpans(p);
        fields.insert(fields.end(), spans.begin(), spans.end());
    }
    const auto tail = tailSpans<EmployeeOvertimeRecord>();
    fields.insert(fields.end(), tail.begin(), tail.end());
    expectPackedEndToEnd(fields, 301);
    EXPECT_EQ(EmployeeOvertimeRecord::Categoria.width, 7u);
    EXPECT_EQ(EmployeeOvertimeRecord::Livello.width, 10u);
}

// One period block instead of three: 72 + 30 + 139 = 241.
TEST(ExtraPeriodRecordTest, FieldsPackedEndToEndInStoredOrder) {
    auto fields = headSpans<ExtraPeriodRecord>();
    const auto period = periodSpans(ExtraPeriodRecord::period);
    fields.insert(fields.end(), period.begin(), period.end());
    const auto tail = tailSpans<ExtraPeriodRecord>();
    fields.insert(fields.end(), tail.begin(), tail.end());
    expectPackedEndToEnd(fields, 241);
}

// A record as the authorisation entry creates it, checked byte by byte where it matters.
TEST(EmployeeOvertimeRecordTest, CreatedRecordGoldenBytes) {
    EmployeeOvertimeRecord r;
    r.set(r.MonteOre, 40);
    r.set(r.NDip, 2);
    r.set(r.Nome, "ROSSI MARIO");
    r.set(r.PrimoDal, "01-05-24");
    r.set(r.SecDal, "//");
    r.set(r.SecAl, "//");
    r.set(r.A1Nf, 5);
    // 300 and the total 305 below do not fit in one byte, so these two also check the byte order:
    // 2C 01 and 31 01.
    r.set(r.A3fer, 300);
    r.set(r.TotAut, 305);
    r.set(r.Categoria, "G    B3");
    r.set(r.Livello, "-");
    r.set(r.CompDf, core::Currency::fromRaw(125000));
    r.set(r.TotaleContr, core::Currency::fromRaw(-1));

    const std::string b(r.bytes.begin(), r.bytes.end());
    // The length is passed because the text holds a zero byte, at which a plain literal would end.
    EXPECT_EQ(b.substr(0, 2), std::string("\x28\0", 2));
    EXPECT_EQ(b.substr(8, 2), std::string("\x02\0", 2));
    EXPECT_EQ(b.substr(12, 60), "ROSSI MARIO" + std::string(49, ' '));
    EXPECT_EQ(b.substr(72, 8), "01-05-24");
    EXPECT_EQ(b.substr(92, 2), std::string("\x05\0", 2));
    // Both dates of period 2, at 102 and 110: the two slashes are followed by blanks up to the
    // width of 8.
    EXPECT_EQ(b.substr(102, 16), "//      //      ");
    EXPECT_EQ(b.substr(148, 2), std::string("\x2C\x01", 2));
    EXPECT_EQ(b.substr(162, 2), std::string("\x31\x01", 2));
    // Categoria fills its 7 bytes exactly, so Livello follows with no blank between: a dash and 9
    // blanks.
    EXPECT_EQ(b.substr(172, 17), "G    B3-         ");
    EXPECT_EQ(b.substr(189, 8), std::string("\x48\xE8\x01\0\0\0\0\0", 8));
    // The last field of the record, at 162 + 131 = 293; -1 sets all its bits.
    EXPECT_EQ(b.substr(293, 8), std::string(8, '\xFF'));

    // The period blocks address the same bytes as the named fields.
    EXPECT_EQ(r.get(r.periods[1].start), r.get(r.SecDal));
    EXPECT_EQ(r.get(r.periods[0].authorisedNf), 5);
    EXPECT_EQ(r.get(r.periods[2].authorisedDay), 300);
    // The third block starts at 72 + 2 * 30 = 132, and its last field lies 28 further on.
    EXPECT_EQ(r.periods[2].paidTotal.offset, 160u);
}

TEST(ExtraPeriodRecordTest, GoldenBytesAndTheNamesOfBothFiles) {
    ExtraPeriodRecord r;
    r.set(r.QuartusDal, "02-06-24");
    r.set(r.A4Nf, 7);
    r.set(r.tot4, 9);
    r.set(r.Categoria, "C4");
    r.set(r.CompDf, core::Currency::fromRaw(125000));
    r.set(r.TotaleContr, core::Currency::fromRaw(-1));

    const std::string b(r.bytes.begin(), r.bytes.end());
    EXPECT_EQ(b.substr(72, 8), "02-06-24");
    EXPECT_EQ(b.substr(92, 2), std::string("\x07\0", 2));
    EXPECT_EQ(b.substr(100, 2), std::string("\x09\0", 2));
    // With a single period block the tail starts at 102, so Categoria is at 112, not 172 as in the
    // employee record.
    EXPECT_EQ(b.substr(112, 7), "C4     ");
    EXPECT_EQ(b.substr(129, 8), std::string("\x48\xE8\x01\0\0\0\0\0", 8));
    EXPECT_EQ(b.substr(233, 8), std::string(8, '\xFF'));

    // Set through the period-4 names and read through the period-5 ones: both address the same
    // bytes, so one layout serves both files.
    EXPECT_EQ(r.get(r.PentiumDal), "02-06-24");
    EXPECT_EQ(r.get(r.A5Nf), 7);
    EXPECT_EQ(r.get(r.tot5), 9);
}

}  // namespace
