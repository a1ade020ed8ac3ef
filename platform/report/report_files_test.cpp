/*
 * Exercises the set-up of a data root in scratch folders and checks what it leaves on disk: the
 * files a fresh root receives, the files an existing root keeps, and the permissions of new ones.
 * The set-up tests prepare a root, call installShippedData on it, then read the outcome through
 * the db helpers or straight from the file system. The last test covers reportDefinitionPath
 * alone, on a folder holding one definition.
 */
#include "platform/report/report_files.h"

#include "platform/db/binding.h"
#include "platform/db/municipality_database.h"
#include "platform/db/report_database.h"
#include "platform/db/scratch_folder_for_tests.h"
#include "platform/db/shipped_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace report {
namespace {

TEST(ShippedData, AFreshRootGetsBothDatabasesTheDefinitionsAndTheMunicipalityList) {
    db::ScratchFolder root;
    installShippedData(root.path());
    const auto stampe = root.path() / "Stampe";
    EXPECT_EQ(db::Binding(db::reportDatabasePath(stampe), "tabella12")->rowCount(), 0);
    EXPECT_EQ(db::prefixSearch(db::municipalityDatabasePath(stampe), db::PlaceTable::Comuni, "rom").place.code, "H501");
    EXPECT_EQ(db::readWholeFile(stampe / "tariffe.rpt"), db::readWholeFile(db::shippedDataDir() / "reports" / "tariffe.rpt"));
    // 7899 times 60 is 473,940 bytes; the unsigned factors keep the comparison with file_size from
    // mixing signed and unsigned values.
    EXPECT_EQ(std::filesystem::file_size(root.path() / "Params" / "Comuni.dat"), 7899u * 60u);
}

TEST(ShippedData, TheDataIsNeverOverwrittenButAnOlderDefinitionIsReplaced) {
    db::ScratchFolder root;
    std::filesystem::create_directories(root.path() / "STAMPE");  // names are matched without regard to case
    std::filesystem::create_directories(root.path() / "Params");
    std::ofstream(root.path() / "STAMPE" / "Tariffe.RPT") << "title: an older layout\n";
    // Sixty bytes are enough to make the list count as data to be kept; an empty file is filled
    // instead, as the next test shows.
    std::ofstream(root.path() / "Params" / "comuni.dat") << std::string(60, 'X');
    installShippedData(root.path());
    // The second run meets the results of the first, so the checks below also show that repeating
    // the set-up adds and changes nothing.
    installShippedData(root.path());

    EXPECT_FALSE(std::filesystem::exists(root.path() / "Stampe"));
    EXPECT_EQ(db::readWholeFile(root.path() / "STAMPE" / "Tariffe.RPT"),
              db::readWholeFile(db::shippedDataDir() / "reports" / "tariffe.rpt"));
    // Both spellings are counted because a file system that tells case apart could hold them side
    // by side, and a lookup without regard to case would then be ambiguous.
    int tariffDefinitions = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root.path() / "STAMPE"))
        if (entry.path().filename() == "Tariffe.RPT" || entry.path().filename() == "tariffe.rpt") ++tariffDefinitions;
    EXPECT_EQ(tariffDefinitions, 1) << "the definition is replaced under the name it has, not written beside it";
    EXPECT_EQ(db::readWholeFile(root.path() / "Params" / "comuni.dat"), std::string(60, 'X'));

    // Rows in the report database survive a second set-up with the same schema.
    db::Binding header(db::reportDatabasePath(root.path() / "STAMPE"), "Tabella5");
    header->addNew();
    header->setField("Comune", std::string("ROMA"));
    header->update();
    installShippedData(root.path());
    // The count is read through the binding opened before the set-up ran, so it also shows that an
    // open report database stays usable across it.
    EXPECT_EQ(header->rowCount(), 1);
}

TEST(ShippedData, AnEmptyMunicipalityListLeftByAnOpenIsFilled) {
    db::ScratchFolder root;
    std::filesystem::create_directories(root.path() / "Params");
    // Opening the stream creates the file and nothing is written, so its length is zero when the
    // set-up finds it.
    std::ofstream(root.path() / "Params" / "Comuni.dat").flush();
    installShippedData(root.path());
    EXPECT_EQ(std::filesystem::file_size(root.path() / "Params" / "Comuni.dat"), 7899u * 60u);
}

TEST(ShippedData, TheMunicipalityDatabaseIsBuiltBesideItsTargetAndNothingElseIsTouched) {
    // What others keep in the system's temporary folder and beside the target stays as it was.
    const auto elsewhere = std::filesystem::temp_directory_path() / ("borv-municipality-" + std::to_string(::getpid()));
    // The process id in the folder's name keeps test runs going on at the same time out of each
    // other's way.
    std::filesystem::create_directories(elsewhere);
    std::ofstream(elsewhere / "keep") << "mine";
    for (int round = 0; round < 2; ++round) {   // the first root builds it, the second gets a copy
        db::ScratchFolder root;
        std::filesystem::create_directories(root.path() / "Stampe");
        // This is a likely name for a half-built database, so a set-up that used it for its own
        // work would overwrite or remove the file.
        std::ofstream(root.path() / "Stampe" / "Comuni.db.tmp") << "mine";
        installShippedData(root.path());

        EXPECT_EQ(db::readWholeFile(root.path() / "Stampe" / "Comuni.db.tmp"), "mine");
        EXPECT_EQ(db::prefixSearch(db::municipalityDatabasePath(root.path() / "Stampe"), db::PlaceTable::Comuni, "rom").place.code,
                  "H501");
        // A name starting with a dot in either folder is taken as a working file the set-up failed
        // to remove or rename.
        for (const auto* folder : {"Stampe", "Params"})
            for (const auto& entry : std::filesystem::directory_iterator(root.path() / folder))
                EXPECT_NE(entry.path().filename().string().front(), '.') << "left behind: " << entry.path();
    }
    EXPECT_EQ(db::readWholeFile(elsewhere / "keep"), "mine");
    std::filesystem::remove_all(elsewhere);
}

// What the set-up copies or builds is made as a record file is, 0666 less the umask, so that a
// second person sharing the root reads it as they read the records. The first root builds the
// municipality database, the second gets a copy of it: both ways are checked.
TEST(ShippedData, TheCopiedFilesAreMadeAsRecordFilesAre) {
    for (const mode_t mask : {022, 027}) {
        // The umask belongs to the whole process, so it is put back right after the set-up and
        // before the checks run.
        const mode_t previous = ::umask(mask);
        db::ScratchFolder root;
        installShippedData(root.path());
        ::umask(previous);
        // Modes are compared as octal text so that a failure reads 644 rather than 420. Mask 022
        // turns 0666 into 644, and 027 turns it into 640.
        const auto octal = [](unsigned mode) { return (std::ostringstream() << std::oct << mode).str(); };
        for (const char* file : {"Params/Comuni.dat", "Stampe/Comuni.db", "Stampe/tariffe.rpt"})
            EXPECT_EQ(octal(static_cast<unsigned>(std::filesystem::status(root.path() / file).permissions())),
                      octal(0666 & ~mask))
                << file << " under umask " << octal(mask);
    }
}

TEST(ReportFiles, TheDefinitionIsFoundByTheLastComponentWithoutRegardToCase) {
    db::ScratchFolder stampe;
    std::ofstream(stampe.path() / "tariffe.rpt") << "x";
    // On a POSIX system std::filesystem takes a backslash for an ordinary character, so the last
    // name matches only if the function itself cuts at backslashes.
    for (const char* name : {"tariffe.rpt", "TARIFFE.RPT", "C:\\Program Files\\Tolvarine\\Stampe\\Tariffe.rpt"})
        EXPECT_EQ(reportDefinitionPath(stampe.path(), name), stampe.path() / "tariffe.rpt") << name;
    // With no matching file the result is still a path, built from the name asked for, so a caller
    // has to check that the file exists.
    EXPECT_EQ(reportDefinitionPath(stampe.path(), "seggi.rpt"), stampe.path() / "seggi.rpt");
}

}  // namespace
}  // namespace report
