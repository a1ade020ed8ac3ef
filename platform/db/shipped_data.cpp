/*
 * Locates the data folder fixed at build time, reads whole files and replaces files in one step.
 * writeFileAtomically gets an empty hidden file from freshFileBeside, fills it and renames it over
 * the target, so a reader meets the old content or the new. Failures of the core calls, which
 * report by return value, become DbError BadSource here.
 */
#include "platform/db/shipped_data.h"

#include "core/disk_gate.h"
#include "core/file_io.h"
#include "platform/db/db_error.h"

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <random>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace db {

std::filesystem::path shippedDataDir() { return BORV_DATA_DIR; }

std::string readWholeFile(const std::filesystem::path& file) {
    std::vector<std::uint8_t> content;
    // A true result means failure.
    if (core::readWholeFile(file, content))
        throw DbError(DbErrorCode::BadSource, "File non leggibile: " + file.string());
    return std::string(content.begin(), content.end());
}

std::filesystem::path freshFileBeside(const std::filesystem::path& target) {
    // Hidden, so that a listing of the folder never shows it while it is being written.
    if (const std::error_code refused = core::diskChangeRefusal())
        throw DbError(DbErrorCode::BadSource, "Scrittura non riuscita: " + target.string() + " (" + refused.message() + ")");
    // Made as the record files are (0666 less the umask), so that whoever shares the data root
    // reads it as they read those.
    thread_local std::mt19937 draw{std::random_device{}()};
    constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = '.' + target.filename().string() + '.';
        // The size of the array counts its closing zero, hence the minus one: 62 characters to
        // draw from.
        for (int i = 0; i < 6; ++i) name += kLetters[draw() % (sizeof kLetters - 1)];
        const auto fresh = target.parent_path() / name;
        // O_EXCL makes the test for an existing name and the creation a single step, so two
        // writers cannot both get the same file.
        const int fd = core::openFile(fresh, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return fresh;
        }
        // Only a taken name is worth another draw; other errors, such as a missing folder, end the
        // loop at once.
        if (errno != EEXIST) break;
    }
    throw DbError(DbErrorCode::BadSource, "Scrittura non riuscita: " + target.string());
}

void writeFileAtomically(const std::filesystem::path& file, const std::string& content) {
    const auto temporary = freshFileBeside(file);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        // Pushes the buffered bytes out now, so that a full disk shows in the stream's state
        // before the rename.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            core::removeEntry(temporary, ignored);
            throw DbError(DbErrorCode::BadSource, "Scrittura non riuscita: " + file.string());
        }
    }
    // The stream was closed at the end of the block above, so the file is complete when it takes
    // its final name.
    std::error_code ec = core::renameEntry(temporary, file);
    if (ec) {
        core::removeEntry(temporary, ec);
        throw DbError(DbErrorCode::BadSource, "Scrittura non riuscita: " + file.string());
    }
}

}  // namespace db
