#pragma once
// The payment document a save stores, composed from the ticks and boxes of the entry frame.
#include "core/records/versum_record.h"
#include "payments/payment_kinds.h"

#include <optional>
#include <string>
#include <variant>

namespace payments {

// What the entry frame holds when "Salva" is pressed.
struct EntryState {
    std::optional<PaymentKind> kind;  // the ticked kind box
    bool paymentOrder = false;        // "Mandato di pagamento"
    bool f24 = false;                 // "Modello F24"
    bool originalCopy = false;        // "In originale e copia autenticata"
    bool duplicateCopy = false;       // "In duplice copia Autenticata"
    bool inailDueDate = false;        // the INAIL due-date box
    std::string rateCaption;          // the kind's rate label (contributions only)
    std::string amountText;           // the kind's total box
    std::string orderNumber;          // txtMnumero
    std::string orderDate;            // txtMdata
    std::string f24Date;              // txtDataf24
    std::string inailDate;            // txtDatainail
};

enum class CompositionRefusal {
    NoDocument,      // the ticks name no kind, means and clause that go together
    BadOrderNumber,  // the order number is not a whole number
    BadAmount,       // the kind's total does not read as an amount
};

struct ComposedDocument {
    core::VersumRecord record;
    // The total box's text as the save rewrites it for the first five kinds ("850,5" → "850,50");
    // INAIL and INPS leave their box as it is.
    std::string amountText;
};

std::variant<ComposedDocument, CompositionRefusal> composeDocument(const EntryState& entry);

}  // namespace payments
