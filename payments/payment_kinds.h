#pragma once
// The seven kinds of payment a document settles, in the order the form lists them, with the code
// a document stores for each.
#include <array>
#include <optional>
#include <string_view>

namespace payments {

enum class PaymentKind { Coprdi, Cofocrdi, Copren, Coirap, Irpef, Inail, Inps };

inline constexpr std::array<PaymentKind, 7> kPaymentKinds{PaymentKind::Coprdi, PaymentKind::Cofocrdi,
                                                          PaymentKind::Copren, PaymentKind::Coirap,
                                                          PaymentKind::Irpef,  PaymentKind::Inail,
                                                          PaymentKind::Inps};

// "Coprdi", "Cofocrdi", "Copren", "Coirap", "Irpef", "Inail", "Inps".
std::string_view kindCode(PaymentKind kind);

// The kind of a stored code, compared without the blanks around it and with its case; nothing for
// a code that names no kind.
std::optional<PaymentKind> kindOfCode(std::string_view storedCode);

// The four contributions carry a rate and settle a total summed over the employees; IRPEF, INAIL
// and INPS settle a total the person types.
constexpr bool isContribution(PaymentKind kind) { return kind <= PaymentKind::Coirap; }
// The kinds whose stored amounts follow the totals shown (all but INPS).
constexpr bool followsTotal(PaymentKind kind) { return kind != PaymentKind::Inps; }
constexpr std::size_t indexOf(PaymentKind kind) { return static_cast<std::size_t>(kind); }

}  // namespace payments
