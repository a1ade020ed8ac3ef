#pragma once
// The printer of the desktop: the lines a form prints, in the font it asked for, go to the
// default printer when the document ends (without one, to a PDF file in Stampe, and the person
// is told where).
#include "desktop/print_output.h"
#include "platform/print/printer.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace desktop {

class DesktopPrinter : public print::Printer {
public:
    using Notice = std::function<void(const QString&)>;
    using OutputChooser = std::function<PrintOutput(const std::filesystem::path& stampeDir, const QString& documentName)>;

    explicit DesktopPrinter(Notice notice, OutputChooser chooseOutput = defaultPrinterOrPdf);

    void setFont(const std::string& name, double size) override;
    void printLine(const std::string& text) override;
    // Prints the lines gathered since the last end; a document without lines prints nothing.
    void endDoc() override;

private:
    Notice notice_;
    OutputChooser chooseOutput_;
    QString fontName_ = QStringLiteral("Courier New");
    double fontSize_ = 10;
    QStringList lines_;
};

}  // namespace desktop
