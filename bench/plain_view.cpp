/*
 * Times a stock Qt widget from its creation until its events are settled. The widest row picks the
 * widget: a list for one column, a table for more. A QApplication must exist before the call, as
 * widgets cannot be made without one.
 */
#include "bench/plain_view.h"

#include "bench/desktop_session.h"

#include <QListWidget>
#include <QStringList>
#include <QTableWidget>

#include <algorithm>
#include <chrono>
#include <memory>

namespace bench {

double plainViewMilliseconds(const PlainRows& rows, int pick) {
    // Starts at 1, so no rows at all, or only empty ones, still give a list.
    std::size_t columns = 1;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<QWidget> view;
    if (columns == 1) {
        auto list = std::make_unique<QListWidget>();
        QStringList texts;
        texts.reserve(static_cast<qsizetype>(rows.size()));
        // An empty row becomes an empty text and is not skipped, which keeps list positions equal
        // to row numbers for `pick`.
        for (const auto& row : rows) texts << (row.empty() ? QString() : QString::fromStdString(row.front()));
        list->addItems(texts);
        if (pick >= 0) list->setCurrentRow(pick);
        view = std::move(list);
    } else {
        auto table = std::make_unique<QTableWidget>(static_cast<int>(rows.size()), static_cast<int>(columns));
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                table->setItem(static_cast<int>(r), static_cast<int>(c),
                               new QTableWidgetItem(QString::fromStdString(rows[r][c])));
        if (pick >= 0) table->setCurrentCell(pick, 0);
        view = std::move(table);
    }
    view->resize(640, 480);
    view->show();
    DesktopSession::settle();
    const auto stop = std::chrono::steady_clock::now();
    // Destroyed and settled after the clock has stopped, so the teardown is not in the result and
    // leaves no pending events to the next measurement.
    view.reset();
    DesktopSession::settle();
    return std::chrono::duration<double, std::milli>(stop - start).count();
}

}  // namespace bench
