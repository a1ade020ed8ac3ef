#include "platform/report/report_files.h"

#include "core/disk_gate.h"
#include "core/paths.h"
#include "core/read_only_data.h"
#include "core/text_case.h"
#include "platform/db/db_error.h"
#include "platform/db/municipality_database.h"
#include "platform/db/municipality_list_file.h"
#include "platform/db/report_database.h"
#include "platform/db/shipped_data.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace report {
namespace {

std::filesystem::path folderIn(const std::filesystem::path& root, std::string_view name) {
    const auto folder = core::resolveName(root, name);
    std::error_code ec;
    core::makeFolders(folder, ec);
    if (ec) throw db::DbError(db::DbErrorCode::BadSource, "Impossibile creare la cartella " + folder.string());
    return folder;
}

// A file the program opened while it was missing is there but empty: it holds nothing of the person's.
bool missingOrEmpty(const std::filesystem::path& file) {
    std::error_code ec;
    return !std::filesystem::exists(file, ec) || std::filesystem::file_size(file, ec) == 0;
}

// A report definition of the program: a data root set up by an older version gets the new layout,
// and one that is already the same is not written again.
void installDefinition(const std::filesystem::path& source, const std::filesystem::path& folder) {
    const auto target = core::resolveName(folder, source.filename().string());
    const std::string shipped = db::readWholeFile(source);
    if (!missingOrEmpty(target) && db::readWholeFile(target) == shipped) return;
    db::writeFileAtomically(target, shipped);
}

const std::vector<db::MunicipalityRow>& shippedMunicipalityRows(const std::filesystem::path& source) {
    static const auto rows = db::parseMunicipalityCsv(db::readWholeFile(source / "comuni.csv"));
    return rows;
}

// The municipality database is the same for every data root: built once per process beside its
// target in the first root, then copied into the next (the tests set up many fresh roots).
void installMunicipalityDatabase(const std::filesystem::path& file, const std::filesystem::path& source) {
    static std::optional<std::string> built;
    if (built) return db::writeFileAtomically(file, *built);
    db::createMunicipalityDatabase(file, db::readWholeFile(source / "municipality_tables.sql"),
                                   shippedMunicipalityRows(source));
    built = db::readWholeFile(file);
}

}  // namespace

std::filesystem::path reportDefinitionPath(const std::filesystem::path& stampeDir, std::string_view reportFileName) {
    const std::size_t slash = reportFileName.find_last_of("\\/");
    const std::string_view name = slash == std::string_view::npos ? reportFileName : reportFileName.substr(slash + 1);
    return core::resolveName(stampeDir, name);
}

std::shared_ptr<db::Database> installShippedDatabases(const std::filesystem::path& dataRoot) {
    const auto source = db::shippedDataDir();
    const auto params = folderIn(dataRoot, core::kParamsFolder);
    const auto stampe = folderIn(dataRoot, core::kStampeFolder);

    auto reportDatabase =
        db::ensureReportDatabase(db::reportDatabasePath(stampe), db::readWholeFile(source / "report_tables.sql"));

    if (const auto file = db::municipalityDatabasePath(stampe); missingOrEmpty(file))
        installMunicipalityDatabase(file, source);
    if (const auto file = core::resolveName(params, db::kMunicipalityListFile); missingOrEmpty(file))
        db::writeMunicipalityListFile(file, shippedMunicipalityRows(source));
    return reportDatabase;
}

void installShippedDefinition(const std::filesystem::path& stampeDir, std::string_view reportFileName) {
    if (core::dataReadOnly()) return;
    const auto shipped = reportDefinitionPath(db::shippedDataDir() / "reports", reportFileName);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(shipped, ec)) return;
    // Once a run of the program, as a set-up at start would do it: a definition changed in Stampe
    // after that is run as it stands.
    static std::set<std::string> installed;
    const std::string key = (stampeDir / core::lowerAscii(shipped.filename().string())).string();
    if (installed.count(key)) return;
    installDefinition(shipped, stampeDir);
    installed.insert(key);
}

std::shared_ptr<db::Database> installShippedData(const std::filesystem::path& dataRoot) {
    auto reportDatabase = installShippedDatabases(dataRoot);
    const auto stampe = core::resolveName(dataRoot, core::kStampeFolder);
    for (const auto& entry : std::filesystem::directory_iterator(db::shippedDataDir() / "reports"))
        if (entry.is_regular_file() && entry.path().extension() == ".rpt") installDefinition(entry.path(), stampe);
    return reportDatabase;
}

}  // namespace report
