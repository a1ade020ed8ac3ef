/*
 * Stores printed output in memory as a list of documents; setting a font and printing a line both
 * go through current(), which opens a new document once the last one has ended.
 */
#include "testing/capturing_printer.h"

namespace harness {

PrintedDocument& CapturingPrinter::current() {
    if (documents_.empty() || documents_.back().ended) documents_.emplace_back();
    return documents_.back();
}

void CapturingPrinter::setFont(const std::string& name, double size) {
    auto& doc = current();
    doc.fontName = name;
    doc.fontSize = size;
}

void CapturingPrinter::printLine(const std::string& text) { current().lines.push_back(text); }

// With no document open, this records an empty one that has already ended.
void CapturingPrinter::endDoc() { current().ended = true; }

std::vector<std::string> CapturingPrinter::lines() const {
    std::vector<std::string> all;
    for (const auto& doc : documents_) all.insert(all.end(), doc.lines.begin(), doc.lines.end());
    return all;
}

}  // namespace harness
