/*
 * Measures the CPU time of reading, rebuilding and comparing the files of a change set. Sizes and
 * cut lengths are gathered first, off the clock; then each file goes through the three steps in
 * turn, with buffers of its own.
 */
#include "bench/one_pass.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {
namespace {

// Time this thread spends blocked, as on a disk, is not counted. Only the difference of two
// readings on the same thread means anything.
double threadCpuMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// How many of the first `length` bytes of `a` and `b` differ, 8 at a time.
std::uint64_t differingWords(const char* a, const char* b, std::size_t length) {
    std::uint64_t differing = 0;
    std::size_t i = 0;
    // Each unequal word adds one, however many of its bytes differ; the tail is counted byte by
    // byte. A length of 20 gives two words and four single bytes. Written as i + 8 because length
    // - 8 would wrap for lengths under 8.
    for (; i + 8 <= length; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        differing += x != y;
    }
    for (; i < length; ++i) differing += a[i] != b[i];
    return differing;
}

}  // namespace

double onePassMilliseconds(const FileSnapshot& before, const FileChanges& changes) {
    struct File {
        std::filesystem::path copy;
        std::size_t length = 0;
        std::size_t dropped = 0;   // from its start
    };
    std::vector<File> files;
    for (const auto& [file, runs] : changes.runs) {
        File f{before.copyOf(file), static_cast<std::size_t>(std::filesystem::file_size(before.copyOf(file))), 0};
        const std::uint64_t now = changes.lengthAfter.at(file);
        // A file going from 1000 to 900 bytes drops its first 100. One that grew or kept its
        // length drops none, and the bytes it gained are not part of the pass.
        if (now < f.length) f.dropped = f.length - static_cast<std::size_t>(now);
        files.push_back(std::move(f));
    }
    volatile std::uint64_t differing = 0;   // kept, so that the pass is not left out
    const double start = threadCpuMilliseconds();
    for (const File& f : files) {
        std::vector<char> old(f.length);
        const int fd = ::open(f.copy.c_str(), O_RDONLY | O_CLOEXEC);
        std::size_t read = 0;
        while (fd >= 0 && read < f.length) {
            // A read may return less than asked, so the loop goes on from where it stopped; an
            // error or an early end leaves it.
            const ssize_t got = ::read(fd, old.data() + read, f.length - read);
            if (got <= 0) break;
            read += static_cast<std::size_t>(got);
        }
        if (fd >= 0) ::close(fd);
        // Built in memory of its own, as a plain loop builds them.
        const std::vector<char> built(old.begin() + static_cast<std::ptrdiff_t>(f.dropped), old.end());
        differing = differing + differingWords(built.data(), old.data(), built.size());
    }
    return threadCpuMilliseconds() - start;
}

}  // namespace bench
