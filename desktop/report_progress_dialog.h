#pragma once
// The progress of a long printout on the desktop: a modal progress dialog with the count of what
// is done ("Seggi stampati: 12 di 1000") and a cancel button, answered between the steps it shows.
#include "platform/report/run_progress.h"

#include <QElapsedTimer>
#include <QString>

#include <memory>

class QProgressDialog;

namespace desktop {

class ReportProgressDialog : public report::RunProgress {
public:
    ReportProgressDialog();
    ~ReportProgressDialog() override;

    void begin(const std::string& what, int count) override;
    bool advance(int done) override;
    void end() override;

    // The dialog while the work runs; null otherwise.
    QProgressDialog* dialog() const { return dialog_.get(); }

private:
    std::unique_ptr<QProgressDialog> dialog_;
    QString what_;
    int count_ = 0;
    int nextShown_ = 1;            // the step that is shown whatever the time
    QElapsedTimer shownLast_;      // since the step shown last
};

}  // namespace desktop
