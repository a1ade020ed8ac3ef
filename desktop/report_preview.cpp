/*
 * Builds the window around one shared set of laid out pages and passes the person's clicks on to
 * it. The constructor sizes the window, creates the scrolling view and the row of buttons, and
 * wires each button to the view, to printing or to saving. The view scrolls and zooms by itself
 * and reports back through one callback, which rewrites the page number. Printing and saving go to
 * the page painter directly, so neither depends on the zoom or on the page in view. The callback
 * is registered only after the label it writes to exists, and closing the window deletes it.
 */
#include "desktop/report_preview.h"

#include "desktop/print_output.h"
#include "desktop/qt_values.h"
#include "desktop/report_page_painter.h"
#include "desktop/report_preview_pages.h"
#include "platform/report/report_pages.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace desktop {

namespace {

constexpr int kFramePixels = 60;   // room for the window system's title bar and borders

// The parent owns the button, so nobody deletes it by hand; the pointer stays good as long as the
// window does.
QPushButton* button(QWidget* parent, const QString& text, const QString& tip) {
    auto* b = new QPushButton(text, parent);
    b->setToolTip(tip);
    return b;
}

}  // namespace

ReportPreview::ReportPreview(std::shared_ptr<const ReportPagePainter> pages, const QString& title,
                             std::filesystem::path stampeDir)
    : QDialog(nullptr, Qt::Window),
      pages_(std::move(pages)),
      stampeDir_(std::move(stampeDir)) {
    // Closing deletes the object, so a preview has to be created with new, and a pointer kept
    // elsewhere is dead after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    // About a page's width (a landscape page is wider) and most of its height, within the screen,
    // so that a smaller screen still shows the whole window and its buttons; centred like the forms.
    const bool landscape = pages_->orientation() == report::Orientation::Landscape;
    QRect place(0, 0, landscape ? 1100 : 820, 900);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // On a free area of 1366 by 728 a portrait window of 820 by 900 becomes 820 by 668: only
        // the side that is too long is cut.
        place.setSize(place.size().boundedTo(area.size() - QSize(kFramePixels, kFramePixels)));
        place.moveCenter(area.center());
    }
    // The geometry set here is that of the window without its frame, which is why room for the
    // frame was taken off the screen's size above.
    setGeometry(place);

    view_ = new ReportPreviewPages(pages_, this);

    auto* printButton = button(this, QStringLiteral("Stampa..."), QStringLiteral("Stampa su una stampante a scelta"));
    auto* pdfButton = button(this, QStringLiteral("Salva PDF..."), QStringLiteral("Salva le pagine in un file PDF"));
    auto* previousButton = button(this, QString(), QStringLiteral("Pagina precedente"));
    previousButton->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    auto* nextButton = button(this, QString(), QStringLiteral("Pagina successiva"));
    nextButton->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    pageNumber_ = new QLabel(this);
    // Wide enough for the last page's number, so that the buttons after it stay where they are.
    pageNumber_->setMinimumWidth(pageNumber_->fontMetrics().horizontalAdvance(
        toQString(report::pageNumberText(pages_->pageCount(), pages_->pageCount()))));
    auto* zoomOutButton = button(this, QStringLiteral("-"), QStringLiteral("Riduci"));
    auto* zoomInButton = button(this, QStringLiteral("+"), QStringLiteral("Ingrandisci"));
    auto* widthButton = button(this, QStringLiteral("Larghezza"), QStringLiteral("Adatta alla larghezza della finestra"));
    auto* wholeButton = button(this, QStringLiteral("Pagina intera"), QStringLiteral("Mostra la pagina intera"));
    auto* closeButton = button(this, QStringLiteral("Chiudi"), QStringLiteral("Chiude l'anteprima"));
    // The width follows the height the style gives the button, so the two one-character buttons
    // stay nearly square with any font.
    for (QPushButton* b : {zoomOutButton, zoomInButton}) b->setFixedWidth(b->sizeHint().height() + 8);

    QObject::connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    QObject::connect(pdfButton, &QPushButton::clicked, this, [this] { askAndSavePdf(); });
    // Pages count from 1 and the view clamps what it is given: on the first page this asks for
    // page 0 and stays on page 1, so the button needs no disabling.
    QObject::connect(previousButton, &QPushButton::clicked, this, [this] { view_->setCurrentPage(currentPage() - 1); });
    QObject::connect(nextButton, &QPushButton::clicked, this, [this] { view_->setCurrentPage(currentPage() + 1); });
    QObject::connect(zoomOutButton, &QPushButton::clicked, this, [this] { view_->zoomOut(); });
    QObject::connect(zoomInButton, &QPushButton::clicked, this, [this] { view_->zoomIn(); });
    QObject::connect(widthButton, &QPushButton::clicked, this, [this] { view_->fitToWidth(); });
    QObject::connect(wholeButton, &QPushButton::clicked, this, [this] { view_->fitInView(); });
    QObject::connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(printButton);
    buttons->addWidget(pdfButton);
    buttons->addSpacing(12);
    buttons->addWidget(previousButton);
    buttons->addWidget(nextButton);
    buttons->addWidget(pageNumber_);
    buttons->addSpacing(12);
    buttons->addWidget(zoomOutButton);
    buttons->addWidget(zoomInButton);
    buttons->addWidget(widthButton);
    buttons->addWidget(wholeButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(view_);
    // The pages have the keyboard at first (arrows and Page Up/Down scroll them); the page number
    // follows the scrolling.
    view_->setFocus();
    // The view has already fitted itself once in its own constructor, when no callback was set, so
    // the first page number is written by hand right after this.
    view_->onViewChanged([this] { showPageNumber(); });
    showPageNumber();
}

// The view holds a share of the pages too, and as a child it would be deleted only by the base
// class, after this body. It goes first, then this window's share, and only then is free memory
// given back; in another order the pages would still be in use. Deleting a child takes it off its
// parent's list, so it is not deleted twice.
ReportPreview::~ReportPreview() {
    // The pages of a long report take much memory: the system gets it back as the window goes.
    delete view_;
    pages_.reset();
    giveBackFreeMemory();
}

int ReportPreview::pageCount() const { return pages_->pageCount(); }

int ReportPreview::currentPage() const { return view_->currentPage(); }

// A report without pages has current page 0; it is shown as 1.
void ReportPreview::showPageNumber() {
    pageNumber_->setText(toQString(report::pageNumberText(std::max(currentPage(), 1), pageCount())));
}

// Success needs both the painter's word and a file on the disk that is not empty. The file is
// looked up after the writing, so its size is the new one.
bool ReportPreview::saveAsPdf(const QString& file) const {
    if (!pages_->writePdf(file, windowTitle())) return false;
    const QFileInfo written(file);
    return written.exists() && written.size() > 0;
}

void ReportPreview::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    // Set before the dialog opens, so that it starts from the report's own page settings; it is
    // done again afterwards because the dialog can change them.
    pages_->preparePrinter(printer);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The pages are laid out for A4 in the report's orientation, whatever the dialog was set to.
    pages_->preparePrinter(printer);
    if (!pages_->draw(printer))
        QMessageBox::critical(this, windowTitle(), QStringLiteral("Impossibile stampare il documento"));
}

void ReportPreview::askAndSavePdf() {
    // Joining an empty name leaves a separator at the end of the folder, so the title can simply
    // follow it: a folder "Stampe" and the title "Versamenti" give "Stampe/Versamenti.pdf".
    const QString suggested = toQString((stampeDir_ / "").string()) + windowTitle() + QStringLiteral(".pdf");
    QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Salva PDF"), suggested,
                                                QStringLiteral("PDF (*.pdf)"));
    // An empty name means the person cancelled, which is no error and gets no message.
    if (file.isEmpty()) return;
    // "elenco" becomes "elenco.pdf", while "ELENCO.PDF" is kept as typed.
    if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) file += QStringLiteral(".pdf");
    if (!saveAsPdf(file))
        QMessageBox::critical(this, windowTitle(), QStringLiteral("Impossibile salvare il file\n%1").arg(file));
}

}  // namespace desktop
