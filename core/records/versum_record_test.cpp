/*
 * Fills every field of one payment document and checks all 95 bytes: short texts end in spaces,
 * numbers follow each other without alignment gaps.
 */
#include "core/records/versum_record.h"

#include "core/records/golden_record_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_view_literals;

TEST(VersumRecordTest, PaymentOrderOfIrap) {
    core::VersumRecord r;
    r.set(r.Mother, "Coirap");
    r.set(r.Son, "Mandato di pagamento");
    r.set(r.Percent, "%8,5000");  // a caption longer than the field is cut
    // Starts at the odd offset 43; 12000000 is 0xB71B00, whose lowest byte is zero, so its
    // expected literal needs the sv suffix.
    r.set(r.Importo, core::Currency::fromRaw(12000000));  // 1.200,00
    r.set(r.Numero, 123456);
    r.set(r.Data, "15-07-24");
    r.set(r.Sonocosi, "in duplice copia autentica");
    EXPECT_EQ(r.kSize, 95u);
    EXPECT_TRUE(core::holdsExactly(r, {
        {0, "Coirap    "},
        {10, "Mandato di pagamento       "},
        {37, "%8,500"},
        {43, "\x00\x1B\xB7\x00\x00\x00\x00\x00"sv},
        {51, "\x40\xE2\x01\x00"sv},
        {55, "15-07-24"},
        {63, "in duplice copia autentica      "},
    }));
}

}  // namespace
