/*
 * Opens reports from scratch data roots through openReport and checks both outcomes: a definition
 * paired with its database, or the exact message of the exception. The second test also follows
 * how the shipped definition reaches the root's Stampe folder as a side effect of opening.
 */
#include "platform/report/runnable_report.h"

#include "platform/db/scratch_folder_for_tests.h"
#include "platform/db/shipped_data.h"
#include "platform/report/report_files.h"

#include <gtest/gtest.h>

#include <fstream>

namespace report {
namespace {

// The message a report that cannot run gives, or "" when it opens.
std::string openingError(const std::filesystem::path& root, std::string_view name) {
    try {
        openReport(root, name);
        return "";
    } catch (const std::exception& e) {
        return e.what();
    }
}

TEST(RunnableReport, OpensByTheLastComponentOfItsNameOrSaysWhyNot) {
    db::ScratchFolder root;
    installShippedData(root.path());
    // The text has to parse as a definition, so that opening fails on the unknown field and not
    // earlier on the reading.
    std::ofstream(root.path() / "Stampe" / "rotto.rpt") << "title: x\ntable: Tabella7\ncolumn: Nope | n | text\n";

    const RunnableReport tariffs = openReport(root.path(), "C:\\Tolvarine\\Stampe\\TARIFFE.RPT");
    EXPECT_EQ(tariffs.definition.title, "Compensi orari per lavoro straordinario dei dipendenti");
    EXPECT_FALSE(tariffs.database->table("Tabella1").columns.empty());

    EXPECT_EQ(openingError(root.path(), "nessuno.rpt"), "Report inesistente: nessuno.rpt");
    // An empty name skips the installation of a definition and goes straight to the error, which
    // therefore ends after the colon and space.
    EXPECT_EQ(openingError(root.path(), ""), "Report inesistente: ");
    EXPECT_EQ(openingError(root.path(), "rotto.rpt"), "Il report rotto.rpt usa campi inesistenti: Tabella7.Nope");
}

// A data root whose definitions are missing or older gets the shipped one of a report as it runs.
TEST(RunnableReport, ItsShippedDefinitionComesIntoTheDataRootAsItIsRun) {
    db::ScratchFolder root;
    // Only the databases are set up here, so a definition found in Stampe later was brought by
    // openReport or written by the test.
    installShippedDatabases(root.path());
    const auto stampe = root.path() / "Stampe";
    std::ofstream(stampe / "Tariffe.RPT") << "title: an older layout\n";
    const auto shipped = [](const char* name) { return db::readWholeFile(db::shippedDataDir() / "reports" / name); };

    EXPECT_EQ(openReport(root.path(), "tariffe.rpt").definition.title,
              "Compensi orari per lavoro straordinario dei dipendenti");
    EXPECT_EQ(db::readWholeFile(stampe / "Tariffe.RPT"), shipped("tariffe.rpt"));
    // The new text went into the file under its existing spelling; this check relies on a file
    // system that tells case apart.
    EXPECT_FALSE(std::filesystem::exists(stampe / "tariffe.rpt"));

    // The name is asked for in capitals, yet the file arrives under the shipped lower-case
    // spelling.
    EXPECT_EQ(openingError(root.path(), "C:\\Stampe\\SEGGI.RPT"), "");
    EXPECT_EQ(db::readWholeFile(stampe / "seggi.rpt"), shipped("seggi.rpt"));
}

}  // namespace
}  // namespace report
