/*
 * Writes the list lines for one kind of document per call, and reads a record number back from a
 * clicked line. documentListBlock goes over the documents twice: once to find the kind's first
 * document for the heading and amount, then to write a line for each document of that kind through
 * documentLine. The two directions are tied together: documentLine puts the number last, and
 * pickedRecordNumber relies on that and on how the lines begin.
 */
#include "payments/document_list.h"

#include "core/blanks.h"
#include "core/number_writers.h"
#include "core/text_case.h"

namespace payments {
namespace {

using core::VersumRecord;

// The contribution headings end in blanks because the rate is joined on directly.
std::string_view heading(PaymentKind kind) {
    switch (kind) {
    case PaymentKind::Coprdi: return "Contributo Previdenziale a carico dipendente ";
    case PaymentKind::Cofocrdi: return "Fondo Credito a carico dipendente  ";
    case PaymentKind::Copren: return "Contributo Previdenziale a carico Ente  ";
    case PaymentKind::Coirap: return "IRAP a carico Ente  ";
    case PaymentKind::Irpef: return "IRPEF";
    case PaymentKind::Inail: return "INAIL";
    case PaymentKind::Inps: return "INPS";
    }
    return {};
}

const std::string kHundredBlanks(100, ' ');

std::string documentLine(const VersumRecord& record, std::size_t number, PaymentKind kind, PaymentMode mode) {
    const std::string n = std::to_string(number);
    const std::string data = record.get(VersumRecord::Data);
    if (kind == PaymentKind::Inail) return "in data " + data + kHundredBlanks + n;
    const std::string son = record.get(VersumRecord::Son);
    if (kind == PaymentKind::Inps) return son + " in data " + data + kHundredBlanks + n;
    // "Mo" is the start of "Mod. F24"; "Mandato di pagamento" starts with "Ma" and keeps the short
    // spacing.
    const bool f24Layout = mode == PaymentMode::Normal && son.compare(0, 2, "Mo") == 0;
    return son + (f24Layout ? "         n.    " : "  n.") + std::to_string(record.get(VersumRecord::Numero)) +
           "  del " + data + "   " + record.get(VersumRecord::Sonocosi) + std::string(10, ' ') + n;
}

}  // namespace

std::vector<std::string> documentListBlock(PaymentKind kind, const std::vector<VersumRecord>& documents,
                                           PaymentMode mode, std::string_view totalText) {
    std::vector<std::string> lines;
    const auto ofKind = [kind](const VersumRecord& r) { return kindOfCode(r.get(VersumRecord::Mother)) == kind; };
    const bool dated = kind == PaymentKind::Inail || kind == PaymentKind::Inps;
    for (const VersumRecord& first : documents) {
        if (!ofKind(first)) continue;
        if (dated) {
            lines.emplace_back(heading(kind));
            lines.push_back("importo versato  " + core::AmountFormat::showText(totalText));
            lines.emplace_back();
            lines.emplace_back("verrà versata l'imposta");
        } else {
            lines.push_back(isContribution(kind) ? core::upperCase(heading(kind)) + first.get(VersumRecord::Percent)
                                                 : std::string(heading(kind)));
            lines.push_back("   importo versato  " + core::AmountFormat::show(first.get(VersumRecord::Importo)));
            lines.emplace_back(" ");
        }
        break;
    }
    for (std::size_t i = 0; i < documents.size(); ++i) {
        if (!ofKind(documents[i])) continue;
        if (dated) lines.emplace_back(" ");
        // i + 1 counts the documents of all kinds, since the number must name the record in the
        // file, not the place in this block.
        lines.push_back(documentLine(documents[i], i + 1, kind, mode));
        lines.emplace_back(" ");
    }
    lines.emplace_back(kListSeparator);
    lines.emplace_back(" ");
    return lines;
}

std::optional<std::string> pickedRecordNumber(std::string_view line) {
    const std::string_view t = core::trimBlanks(line);
    // Letter case and the second letter matter: "in data" starts a document line, while "INAIL"
    // and "importo versato" do not.
    const bool document = t.starts_with("Mo") || t.starts_with("Ma") || t.starts_with("in") || t.starts_with("Q");
    if (!document) return std::nullopt;
    // Blanks ahead of a short number come along: a line ending in record 12 gives "  12".
    return std::string(t.size() > 4 ? t.substr(t.size() - 4) : t);
}

}  // namespace payments
