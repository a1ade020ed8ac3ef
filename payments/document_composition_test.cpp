/*
 * Checks composeDocument by filling an EntryState, composing it and reading the fields back out of
 * the record. Four of the five tests start from order(), a filled payment order without a copy
 * clause, and change what the case is about; the INAIL and INPS test starts from empty entries.
 * Texts come back filled up with blanks to the width of their field, which is why many expected
 * strings end in blanks.
 */
#include "payments/document_composition.h"

#include <gtest/gtest.h>

namespace payments {
namespace {

using core::VersumRecord;

// No copy clause is ticked here, so an order made from it is refused until the test ticks one. The
// rate caption is set for every kind, which lets a test show that IRPEF does not store it.
EntryState order(PaymentKind kind) {
    EntryState entry;
    entry.kind = kind;
    entry.paymentOrder = true;
    entry.orderNumber = "007";
    entry.orderDate = "12-06-24";
    entry.amountText = "1234,5";
    entry.rateCaption = "%8,85";
    return entry;
}

// std::get throws when the result is a refusal, so a test that expected a document fails there.
VersumRecord record(const std::variant<ComposedDocument, CompositionRefusal>& result) {
    return std::get<ComposedDocument>(result).record;
}

TEST(DocumentCompositionTest, APaymentOrderStoresItsNumberDateRateAndTheFormattedTotal) {
    EntryState entry = order(PaymentKind::Coprdi);
    entry.originalCopy = true;
    const auto result = composeDocument(entry);
    const VersumRecord r = record(result);
    EXPECT_EQ(r.get(VersumRecord::Mother), "Coprdi    ");
    EXPECT_EQ(r.get(VersumRecord::Son), "Mandato di pagamento       ");
    EXPECT_EQ(r.get(VersumRecord::Percent), "%8,85 ");
    // Raw amounts count ten-thousandths: 1234.5 times 10000 is 12345000.
    EXPECT_EQ(r.get(VersumRecord::Importo), core::Currency::fromRaw(12345000));
    EXPECT_EQ(r.get(VersumRecord::Numero), 7);  // the leading zeros are not kept
    EXPECT_EQ(r.get(VersumRecord::Data), "12-06-24");
    EXPECT_EQ(r.get(VersumRecord::Sonocosi), "in originale e copia autenticata");
    EXPECT_EQ(std::get<ComposedDocument>(result).amountText, "1.234,50");
}

TEST(DocumentCompositionTest, OnlyAnIrapPaymentOrderStoresTheShortDuplicateClause) {
    const struct {
        PaymentKind kind;
        bool paymentOrder;
        const char* clause;
    } cases[] = {
        {PaymentKind::Coirap, true, "in duplice copia autentica      "},
        {PaymentKind::Coirap, false, "in duplice copia autenticata    "},
        {PaymentKind::Irpef, true, "in duplice copia autenticata    "},
        {PaymentKind::Cofocrdi, false, "in duplice copia autenticata    "},
    };
    for (const auto& c : cases) {
        EntryState entry = order(c.kind);
        entry.paymentOrder = c.paymentOrder;
        // One means is ticked at a time, since an order would win over an F24 ticked beside it.
        entry.f24 = !c.paymentOrder;
        entry.f24Date = "30-06-24";
        entry.duplicateCopy = true;
        const VersumRecord r = record(composeDocument(entry));
        EXPECT_EQ(r.get(VersumRecord::Sonocosi), c.clause) << kindCode(c.kind);
        // The order number box still holds "007" in the F24 cases, yet 0 is stored.
        EXPECT_EQ(r.get(VersumRecord::Numero), c.paymentOrder ? 7 : 0);
    }
}

TEST(DocumentCompositionTest, AnIrpefF24HasNoRateNumberZeroAndTheF24Date) {
    EntryState entry = order(PaymentKind::Irpef);
    entry.paymentOrder = false;
    entry.f24 = true;
    entry.f24Date = "16-07-24";
    entry.amountText = "850,5";
    entry.originalCopy = true;
    const VersumRecord r = record(composeDocument(entry));
    EXPECT_EQ(r.get(VersumRecord::Son), "Mod. F24                   ");
    // order() filled in "%8,85", but a rate is kept for contributions only, so six blanks remain.
    EXPECT_EQ(r.get(VersumRecord::Percent), "      ");
    EXPECT_EQ(r.get(VersumRecord::Numero), 0);
    EXPECT_EQ(r.get(VersumRecord::Data), "16-07-24");
    EXPECT_EQ(r.get(VersumRecord::Importo), core::Currency::fromRaw(8505000));
}

TEST(DocumentCompositionTest, InailAndInpsTakeTheirTotalAsTypedAndTheirOwnDate) {
    // Neither a means nor a clause is ticked: the due-date box alone makes an INAIL document.
    EntryState inail;
    inail.kind = PaymentKind::Inail;
    inail.inailDueDate = true;
    inail.inailDate = "31-07-24";
    inail.amountText = "0,87";
    const auto composedInail = composeDocument(inail);
    const VersumRecord i = record(composedInail);
    // Son and Sonocosi are set to empty text, which reads back as blanks over the full widths of
    // 27 and 32.
    EXPECT_EQ(i.get(VersumRecord::Son), std::string(27, ' '));
    EXPECT_EQ(i.get(VersumRecord::Sonocosi), std::string(32, ' '));
    EXPECT_EQ(i.get(VersumRecord::Data), "31-07-24");
    EXPECT_EQ(i.get(VersumRecord::Importo), core::Currency::fromRaw(8700));

    EntryState inps;
    inps.kind = PaymentKind::Inps;
    inps.f24 = true;
    inps.duplicateCopy = true;
    inps.f24Date = "01-08-24";
    inps.amountText = "39,54";
    const VersumRecord p = record(composeDocument(inps));
    EXPECT_EQ(p.get(VersumRecord::Mother), "Inps      ");
    EXPECT_EQ(p.get(VersumRecord::Son), "Mod. F24                   ");
    EXPECT_EQ(p.get(VersumRecord::Data), "01-08-24");
}

TEST(DocumentCompositionTest, TicksThatMakeNoDocumentAndBadNumbersAreRefused) {
    // order() as it comes already lacks the clause, so this entry needs no change.
    EntryState noClause = order(PaymentKind::Copren);
    EntryState noMeans = order(PaymentKind::Copren);
    noMeans.paymentOrder = false;
    noMeans.originalCopy = true;
    EntryState noKind = order(PaymentKind::Copren);
    noKind.kind.reset();
    noKind.originalCopy = true;
    // INPS is accepted by F24 only; the payment order tick does not count for it, even with a
    // clause.
    EntryState inpsOrder = order(PaymentKind::Inps);
    inpsOrder.originalCopy = true;
    EntryState badNumber = order(PaymentKind::Coprdi);
    badNumber.originalCopy = true;
    badNumber.orderNumber = "12a";
    EntryState badAmount = order(PaymentKind::Irpef);
    badAmount.originalCopy = true;
    badAmount.amountText = "mille";
    const struct {
        const char* what;
        EntryState entry;
        CompositionRefusal refusal;
    } cases[] = {
        {"no clause", noClause, CompositionRefusal::NoDocument},
        {"no means", noMeans, CompositionRefusal::NoDocument},
        {"no kind", noKind, CompositionRefusal::NoDocument},
        {"INPS by order", inpsOrder, CompositionRefusal::NoDocument},
        {"number", badNumber, CompositionRefusal::BadOrderNumber},
        {"amount", badAmount, CompositionRefusal::BadAmount},
    };
    for (const auto& c : cases) {
        const auto result = composeDocument(c.entry);
        // Stops the test before std::get, which would throw on a composed document.
        ASSERT_TRUE(std::holds_alternative<CompositionRefusal>(result)) << c.what;
        EXPECT_EQ(std::get<CompositionRefusal>(result), c.refusal) << c.what;
    }
}

}  // namespace
}  // namespace payments
