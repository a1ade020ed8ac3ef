/*
 * Times zlib and plain file calls on the content of an existing PDF. The file is read whole and
 * its page streams are inflated before the clock starts; the timed part deflates each page again,
 * then writes, flushes and renames a copy of the original bytes. The newly deflated data is only
 * measured, never written. Both temporary files are removed after the clock stops.
 */
#include "bench/pdf_baseline.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>

namespace bench {
namespace {

// zlib's fastest level, the one the program writes its pages at.
constexpr int kLevel = 1;

// Inflates a whole zlib stream in pieces of 64 KiB. Only a stream that reaches its end marker
// counts: damaged or cut-off data ends the loop with another status and gives nothing.
std::optional<std::string> inflated(const char* data, std::size_t size) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream.avail_in = static_cast<uInt>(size);
    std::string out;
    char piece[1 << 16];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(piece);
        stream.avail_out = sizeof piece;
        status = inflate(&stream, Z_NO_FLUSH);
        // What zlib left unused of the piece is subtracted, since the last piece is seldom full.
        out.append(piece, sizeof piece - stream.avail_out);
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

// The page content of a PDF the program wrote: its streams with no other entry than their length
// and filter (fonts and images name more).
std::vector<std::string> pageContents(const std::string& pdf) {
    std::vector<std::string> pages;
    const std::string opening = "<< /Length ";
    for (std::size_t at = pdf.find(opening); at != std::string::npos; at = pdf.find(opening, at + 1)) {
        const std::size_t lengthEnd = pdf.find(' ', at + opening.size());
        if (lengthEnd == std::string::npos) break;
        const std::string rest = " /Filter /FlateDecode >>\nstream\n";
        // The text after the number must match exactly, so a dictionary with further entries, or a
        // length given as a reference such as "12 0 R", is passed over.
        if (pdf.compare(lengthEnd, rest.size(), rest) != 0) continue;
        const std::size_t length = std::stoul(pdf.substr(at + opening.size(), lengthEnd - at - opening.size()));
        const std::size_t data = lengthEnd + rest.size();
        // Keeps inflate from reading past the end of the file when the stated length is too large.
        if (data + length > pdf.size()) break;
        if (auto page = inflated(pdf.data() + data, length)) pages.push_back(std::move(*page));
    }
    return pages;
}

}  // namespace

std::optional<double> deflateAndWriteMilliseconds(const std::filesystem::path& pdf, std::string& why) {
    std::ifstream in(pdf, std::ios::binary);
    // A file that cannot be opened gives an empty string, and so ends in the "no page content"
    // answer below.
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<std::string> pages = pageContents(file);
    if (pages.empty()) {
        why = "no page content in " + pdf.string();
        return std::nullopt;
    }
    const std::filesystem::path beside = pdf.string() + ".baseline";
    const std::filesystem::path placed = pdf.string() + ".baseline.pdf";
    const auto start = std::chrono::steady_clock::now();
    std::vector<Bytef> out;
    std::size_t deflated = 0;
    for (const std::string& page : pages) {
        // The size goes in as the room available, the worst case for this page, and comes back
        // from compress2 as the bytes used. The buffer is overwritten by the next page.
        uLongf size = compressBound(static_cast<uLong>(page.size()));
        out.resize(size);
        if (compress2(out.data(), &size, reinterpret_cast<const Bytef*>(page.data()), static_cast<uLong>(page.size()),
                      kLevel) != Z_OK) {
            why = "zlib could not deflate a page";
            return std::nullopt;
        }
        deflated += size;
    }
    const int fd = ::open(beside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The order matters: the data is flushed before the rename puts it under its final name. A
    // partial write counts as a failure, and each later step is skipped once one fails.
    bool written = fd >= 0 && ::write(fd, file.data(), file.size()) == static_cast<ssize_t>(file.size()) &&
                   ::fdatasync(fd) == 0;
    if (fd >= 0) ::close(fd);
    written = written && ::rename(beside.c_str(), placed.c_str()) == 0;
    const auto stop = std::chrono::steady_clock::now();
    std::error_code ignored;
    // After a successful rename this name no longer exists; the error_code form lets both removals
    // pass without throwing.
    std::filesystem::remove(beside, ignored);
    std::filesystem::remove(placed, ignored);
    if (!written || deflated == 0) {
        why = "the baseline could not write " + placed.string();
        return std::nullopt;
    }
    return std::chrono::duration<double, std::milli>(stop - start).count();
}

}  // namespace bench
