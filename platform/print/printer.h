#pragma once
// The default printer as the program uses it: a font, then lines, then the end of the document.
#include <string>

namespace print {

class Printer {
public:
    virtual ~Printer() = default;
    virtual void setFont(const std::string& name, double size) = 0;
    virtual void printLine(const std::string& text) = 0;
    virtual void endDoc() = 0;
};

}  // namespace print
