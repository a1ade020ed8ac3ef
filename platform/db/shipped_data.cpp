#include "platform/db/shipped_data.h"

#include "core/disk_gate.h"
#include "platform/db/db_error.h"

#include <fstream>
#include <sstream>

#include <stdlib.h>
#include <unistd.h>

namespace db {

std::filesystem::path shippedDataDir() { return BORV_DATA_DIR; }

std::string readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DbError(DbErrorCode::BadSource, "File non leggibile: " + file.string());
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::filesystem::path freshFileBeside(const std::filesystem::path& target) {
    // Hidden, so that a listing of the folder never shows it while it is being written.
    if (const std::error_code refused = core::diskChangeRefusal())
        throw DbError(DbErrorCode::BadSource, "Scrittura non riuscita: " + target.string() + " (" + refused.message() + ")");
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) throw DbError(DbErrorCode::BadSource, "Scrittura non riuscita: " + target.string());
    ::close(fd);
    return pattern;
}

void writeFileAtomically(const std::filesystem::path& file, const std::string& content) {
    const auto temporary = freshFileBeside(file);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            core::removeEntry(temporary, ignored);
            throw DbError(DbErrorCode::BadSource, "Scrittura non riuscita: " + file.string());
        }
    }
    std::error_code ec = core::renameEntry(temporary, file);
    if (ec) {
        core::removeEntry(temporary, ec);
        throw DbError(DbErrorCode::BadSource, "Scrittura non riuscita: " + file.string());
    }
}

}  // namespace db
