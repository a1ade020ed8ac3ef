#pragma once
// For the shell's form tests: the shell's forms registered, and helpers to look at the data root.
#include "platform/db/binding.h"
#include "platform/db/report_database.h"
#include "platform/db/shipped_data.h"
#include "shell/forms/register_forms.h"
#include "testing/form_test.h"

#include <fstream>
#include <iterator>
#include <string>

namespace shell::testing {

class ShellFormTest : public harness::FormTest {
protected:
    ShellFormTest() { registerShellForms(forms); }

    std::filesystem::path root() const { return session.dataRoot(); }
    void put(const std::filesystem::path& relative, std::string_view content = "") const {
        std::filesystem::create_directories((root() / relative).parent_path());
        std::ofstream(root() / relative, std::ios::binary) << content;
    }
    std::string raw(const std::filesystem::path& relative) const {
        std::ifstream in(root() / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    bool exists(const std::filesystem::path& relative) const { return std::filesystem::exists(root() / relative); }

    // The report database alone, so that a start does not need to build the rest of what ships.
    std::filesystem::path makeReportDatabase() const {
        std::filesystem::create_directories(root() / "Stampe");
        const auto file = db::reportDatabasePath(root() / "Stampe");
        db::ensureReportDatabase(file, db::readWholeFile(db::shippedDataDir() / "report_tables.sql"));
        return file;
    }
    static std::string padded(std::string_view name) { return std::string(name) + std::string(60 - name.size(), ' '); }
    void storeInstitution(std::string_view name) const { put("Params/Ente.dat", padded(name)); }
    void storeMunicipalities(std::initializer_list<std::string_view> names) const {
        std::string all;
        for (std::string_view name : names) all += padded(name);
        put("Params/Comuni.dat", all);
    }

    // Every box shown since the last call, as "title: text" lines.
    std::string takeMessages() {
        std::string all;
        while (const harness::ShownBox* box = session.messageBoxes.takeUnchecked())
            all += box->request.title + ": " + box->request.text + "\n";
        return all;
    }
};

}  // namespace shell::testing
