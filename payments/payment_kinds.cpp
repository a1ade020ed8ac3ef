/*
 * Translates between payment kinds and stored codes through one table. The table is indexed by the
 * enum's value, so its order must match PaymentKind; the reverse lookup searches it.
 */
#include "payments/payment_kinds.h"

#include "core/blanks.h"

namespace payments {

std::string_view kindCode(PaymentKind kind) {
    static constexpr std::array<std::string_view, 7> codes{"Coprdi", "Cofocrdi", "Copren", "Coirap",
                                                           "Irpef",  "Inail",    "Inps"};
    return codes[indexOf(kind)];
}

std::optional<PaymentKind> kindOfCode(std::string_view storedCode) {
    const std::string_view code = core::trimBlanks(storedCode);
    for (PaymentKind kind : kPaymentKinds)
        if (kindCode(kind) == code) return kind;
    return std::nullopt;
}

}  // namespace payments
