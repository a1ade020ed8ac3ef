/*
 * Turns the ticks and texts of the entry frame into one record ready to be stored, or into the
 * reason why there is none. INAIL and INPS each have a branch that returns early; the five other
 * kinds share the path below them. The ticks are checked first, then the order number where one
 * counts, then the amount, so with several things wrong only the first is reported.
 */
#include "payments/document_composition.h"

#include "core/number_readers.h"
#include "core/number_writers.h"

namespace payments {
namespace {

using core::VersumRecord;

// The document list tells an order from an F24 by how these two begin, "Ma" and "Mo", so a new
// wording must keep those letters.
constexpr const char* kPaymentOrder = "Mandato di pagamento";
constexpr const char* kF24 = "Mod. F24";
constexpr const char* kOriginal = "in originale e copia autenticata";
constexpr const char* kDuplicate = "in duplice copia autenticata";
// The duplicate clause of an IRAP payment order has always been stored shorter.
constexpr const char* kDuplicateIrapOrder = "in duplice copia autentica";

}  // namespace

std::variant<ComposedDocument, CompositionRefusal> composeDocument(const EntryState& entry) {
    if (!entry.kind) return CompositionRefusal::NoDocument;
    const PaymentKind kind = *entry.kind;
    const bool clause = entry.originalCopy || entry.duplicateCopy;
    ComposedDocument document;
    VersumRecord& record = document.record;
    record.set(VersumRecord::Mother, kindCode(kind));

    if (kind == PaymentKind::Inail) {
        if (!entry.inailDueDate) return CompositionRefusal::NoDocument;
        const auto amount = core::readCurrency(entry.amountText);
        if (!amount) return CompositionRefusal::BadAmount;
        record.set(VersumRecord::Son, "");
        record.set(VersumRecord::Percent, "");
        record.set(VersumRecord::Importo, *amount);
        record.set(VersumRecord::Data, entry.inailDate);
        record.set(VersumRecord::Sonocosi, "");
        document.amountText = entry.amountText;
        return document;
    }
    if (kind == PaymentKind::Inps) {
        if (!entry.f24 || !clause) return CompositionRefusal::NoDocument;
        const auto amount = core::readCurrency(entry.amountText);
        if (!amount) return CompositionRefusal::BadAmount;
        record.set(VersumRecord::Son, kF24);
        record.set(VersumRecord::Percent, "");
        record.set(VersumRecord::Importo, *amount);
        record.set(VersumRecord::Data, entry.f24Date);
        // The original clause wins when both clauses are ticked.
        record.set(VersumRecord::Sonocosi, entry.originalCopy ? kOriginal : kDuplicate);
        document.amountText = entry.amountText;
        return document;
    }

    // With both means ticked the payment order wins: its text, number and date are stored and the
    // F24 date is ignored.
    if (!(entry.paymentOrder || entry.f24) || !clause) return CompositionRefusal::NoDocument;
    // Stays 0 for an F24, whatever the order number box holds.
    std::int32_t number = 0;
    if (entry.paymentOrder) {
        const auto typed = core::readWholeNumber32(entry.orderNumber);
        if (!typed) return CompositionRefusal::BadOrderNumber;
        number = *typed;
    }
    // The text is formatted before it is read, so the stored amount is the one the box will show:
    // "1234,5" becomes "1.234,50", which is then read.
    document.amountText = core::AmountFormat::showText(entry.amountText);
    const auto amount = core::readCurrency(document.amountText);
    if (!amount) return CompositionRefusal::BadAmount;

    record.set(VersumRecord::Son, entry.paymentOrder ? kPaymentOrder : kF24);
    record.set(VersumRecord::Percent, isContribution(kind) ? entry.rateCaption : std::string());
    record.set(VersumRecord::Importo, *amount);
    record.set(VersumRecord::Numero, number);
    record.set(VersumRecord::Data, entry.paymentOrder ? entry.orderDate : entry.f24Date);
    const char* duplicate = kind == PaymentKind::Coirap && entry.paymentOrder ? kDuplicateIrapOrder : kDuplicate;
    record.set(VersumRecord::Sonocosi, entry.originalCopy ? kOriginal : duplicate);
    return document;
}

}  // namespace payments
