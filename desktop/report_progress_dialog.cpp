#include "desktop/report_progress_dialog.h"

#include "desktop/qt_values.h"

#include <QApplication>
#include <QProgressDialog>

namespace desktop {

namespace {

QString countText(const QString& what, int done, int count) {
    return QStringLiteral("%1: %2 di %3").arg(what).arg(done).arg(count);
}

}  // namespace

ReportProgressDialog::ReportProgressDialog() = default;
ReportProgressDialog::~ReportProgressDialog() = default;

void ReportProgressDialog::begin(const std::string& what, int count) {
    what_ = toQString(what);
    count_ = count;
    dialog_ = std::make_unique<QProgressDialog>(countText(what_, 0, count), QStringLiteral("Annulla"), 0, count,
                                                QApplication::activeWindow());
    dialog_->setWindowTitle(QStringLiteral("Stampa"));
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(0);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setValue(0);
}

bool ReportProgressDialog::advance(int done) {
    if (!dialog_) return true;
    dialog_->setLabelText(countText(what_, done, count_));
    dialog_->setValue(done);   // a modal dialog's setValue also lets the cancel button be pressed
    QApplication::processEvents();
    return !dialog_->wasCanceled();
}

void ReportProgressDialog::end() { dialog_.reset(); }

}  // namespace desktop
