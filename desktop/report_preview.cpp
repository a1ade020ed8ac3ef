#include "desktop/report_preview.h"

#include "desktop/print_output.h"
#include "desktop/qt_values.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace desktop {

namespace {
constexpr int kFramePixels = 60;   // room for the window system's title bar and borders
}  // namespace

ReportPreview::ReportPreview(std::unique_ptr<QTextDocument> document, const QString& title,
                             std::filesystem::path stampeDir)
    : QWidget(nullptr, Qt::Window), document_(std::move(document)), stampeDir_(std::move(stampeDir)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    // A page's width and most of its height, within the screen, so that a smaller screen still
    // shows the whole window, its buttons and its scroll bar; centred like the forms.
    QRect place(0, 0, 760, 900);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        place.setSize(place.size().boundedTo(area.size() - QSize(kFramePixels, kFramePixels)));
        place.moveCenter(area.center());
    }
    setGeometry(place);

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
