#include "desktop/report_preview.h"

#include "desktop/print_output.h"
#include "desktop/qt_values.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace desktop {

ReportPreview::ReportPreview(std::unique_ptr<QTextDocument> document, const QString& title,
                             std::filesystem::path stampeDir)
    : QWidget(nullptr, Qt::Window), document_(std::move(document)), stampeDir_(std::move(stampeDir)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    resize(760, 900);

    auto* view = new QTextBrowser(this);
    view->setDocument(document_.get());
    auto* printButton = new QPushButton(QStringLiteral("Stampa..."), this);
    auto* pdfButton = new QPushButton(QStringLiteral("Salva PDF..."), this);
    auto* closeButton = new QPushButton(QStringLiteral("Chiudi"), this);
    QObject::connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    QObject::connect(pdfButton, &QPushButton::clicked, this, [this] { askAndSavePdf(); });
    QObject::connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(printButton);
    buttons->addWidget(pdfButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(view);
}

ReportPreview::~ReportPreview() = default;

bool ReportPreview::saveAsPdf(const QString& file) const {
    auto printer = pdfPrinter(file);
    printer->setDocName(windowTitle());
    document_->print(printer.get());
    const QFileInfo written(file);
    return written.exists() && written.size() > 0;
}

void ReportPreview::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) document_->print(&printer);
}

void ReportPreview::askAndSavePdf() {
    const QString suggested = toQString((stampeDir_ / "").string()) + windowTitle() + QStringLiteral(".pdf");
    QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Salva PDF"), suggested,
                                                QStringLiteral("PDF (*.pdf)"));
    if (file.isEmpty()) return;
    if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) file += QStringLiteral(".pdf");
    if (!saveAsPdf(file))
        QMessageBox::critical(this, windowTitle(), QStringLiteral("Impossibile salvare il file\n%1").arg(file));
}

}  // namespace desktop
