#pragma once
// A printer that keeps what the program printed: each document with its font and lines.
#include "platform/print/printer.h"

#include <string>
#include <vector>

namespace harness {

struct PrintedDocument {
    std::string fontName;
    double fontSize = 0;
    std::vector<std::string> lines;
    bool ended = false;
};

class CapturingPrinter : public print::Printer {
public:
    void setFont(const std::string& name, double size) override;
    void printLine(const std::string& text) override;
    void endDoc() override;

    const std::vector<PrintedDocument>& documents() const { return documents_; }
    // Every line printed, all documents in order.
    std::vector<std::string> lines() const;

private:
    PrintedDocument& current();

    std::vector<PrintedDocument> documents_;
};

}  // namespace harness
