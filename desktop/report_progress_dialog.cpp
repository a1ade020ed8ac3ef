#include "desktop/report_progress_dialog.h"

#include "desktop/qt_values.h"

#include <QApplication>
#include <QProgressDialog>

#include <algorithm>

namespace desktop {

namespace {

constexpr int kShownSteps = 20;
constexpr qint64 kShowAtLeastEveryMs = 100;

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
    nextShown_ = 1;
    shownLast_.invalidate();
}

bool ReportProgressDialog::advance(int done) {
    if (!dialog_) return true;
    // A step is shown when the run has gone a twentieth further, or a tenth of a second has passed,
    // since the step shown last, and the last step always: a short run shows every step, and the
    // thousand quick steps of a long one are not each repainted, which would take longer than the
    // work. The cancel button is answered where a step is shown.
    if (done < count_ && done < nextShown_ && shownLast_.isValid() && !shownLast_.hasExpired(kShowAtLeastEveryMs))
        return !dialog_->wasCanceled();
    nextShown_ = done + std::max(1, count_ / kShownSteps);
    shownLast_.start();
    dialog_->setLabelText(countText(what_, done, count_));
    dialog_->setValue(done);   // a modal dialog's setValue also lets the cancel button be pressed
    QApplication::processEvents();
    return !dialog_->wasCanceled();
}

void ReportProgressDialog::end() { dialog_.reset(); }

}  // namespace desktop
