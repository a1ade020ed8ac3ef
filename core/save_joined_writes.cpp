#include "core/disk_gate.h"
#include "core/file_io.h"
#include "core/save_commit.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

namespace core {
// Hands `write(offset, data, size)` what the commit writes, in the order of the file: the
// ranges that changed among the bytes kept on disk, and every byte past them. A range in the same
// page as the one handed before it, or in the page right after that one, is handed with the
// bytes between: they lie in pages the save writes anyway, which the disk receives whole, and a
// call costs far more than those bytes. A change alone in its pages is handed alone.
template <typename Write>
void StagedSave::File::forEachWrite(Write&& write) {
    std::uint64_t end = 0;  // where the last range handed ends
    const Page* previous = nullptr;  // the last page that handed anything
    std::uint64_t previousIndex = 0;
    for (auto& [index, page] : pages) {
        const std::uint64_t start = index * kPage;
        if (start >= length) break;
        const std::size_t size = static_cast<std::size_t>(std::min(kPage, length - start));
        const std::size_t kept = keptOnDisk > start ? static_cast<std::size_t>(std::min<std::uint64_t>(keptOnDisk - start, size)) : 0;
        bool joins = previous && previousIndex + 1 == index;
        const auto hand = [&](std::size_t from, std::size_t to) {
            const std::uint64_t at = start + from;
            if (joins && at > end) {
                if (end < start) write(end, previous->bytes + (end - previousIndex * kPage), static_cast<std::size_t>(start - end));
                const std::uint64_t between = std::max(end, start);
                write(between, page.bytes + (between - start), static_cast<std::size_t>(at - between));
            }
            write(at, page.bytes + from, to - from);
            end = start + to;
            joins = true;
            previous = &page;
            previousIndex = index;
        };
        if (kept > 0 && !page.spans.empty())
            for (const Span& span : page.orderSpans()) {
                if (span.from >= kept) break;
                hand(span.from, std::min<std::size_t>(span.to, kept));
            }
        if (kept < size) hand(kept, size);
    }
}

// 2. The changes, then each file flushed, then the folders of the files new to them: from here the
// save is stored. Every file is written before the first flush, so that the disk takes the pages of
// one file while the next is written, and a flush waits only for what is still on its way.
std::error_code SaveCommit::writeFiles() {
    for (File* f : changing_)
        if (std::error_code error = writeFile(*f)) return failed(error, f->path);
    std::set<fs::path> newEntries;
    for (File* f : changing_) {
        std::error_code error = step(SaveStep::FileFlush, f->path);
        if (!error) error = flushFile(f->fd);
        if (error) return failed(error, f->path);
        // A file new to its folder: the folders from its own up to the data root are flushed, the
        // ones a first save into a new election made among them.
        if (!f->existed || f->originalLength == 0)
            for (fs::path folder = f->path.parent_path(); folder.has_relative_path() && newEntries.insert(folder).second;
                 folder = folder.parent_path())
                if (folder == root_) break;
    }
    for (const fs::path& folder : newEntries)
        if (std::error_code error = flushFolderStep(folder)) return failed(error, folder);
    return {};
}

// One file: its new length where it is shorter, the bytes that change, its length.
// Changes that follow one another in the file go in one call, up to kRunBytes.
std::error_code SaveCommit::writeFile(File& f) {
    std::error_code error = step(SaveStep::FileWrite, f.path);
    if (!error && !f.writable) {
        const int fd = openFile(f.path, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) return lastSystemError();
        f.reopen(fd, true);
    }
    // The length on the disk as the writes go, so that only a length still wrong is set.
    std::uint64_t onDisk = f.existed ? f.originalLength : 0;
    if (!error && f.keptOnDisk < f.originalLength) {
        error = step(SaveStep::FileResize, f.path);
        if (!error) error = resizeFile(f.fd, f.keptOnDisk);
        onDisk = f.keptOnDisk;
    }
    if (!error && f.stream) {
        error = writeStream(f, onDisk);
    } else if (!error) {
        error = writeStaged(f, onDisk);
    }
    if (!error && onDisk != f.length) {
        error = step(SaveStep::FileResize, f.path);
        if (!error) error = resizeFile(f.fd, f.length);
    }
    return error;
}

// The staged pages' changes, those that follow one another in the file in one call, up to kRunBytes.
std::error_code SaveCommit::writeStaged(File& f, std::uint64_t& onDisk) {
    std::error_code error;
    GatheredWrite run;
    std::uint64_t runStart = 0;
    const auto writeRun = [&] {
        if (error || run.size() == 0) return;
        error = step(SaveStep::FileWrite, f.path);
        if (!error) error = run.writeAt(f.fd, runStart);
        // The disk starts on a long run while the next is copied; the flush below waits for all.
        if (!error && run.size() >= kRunBytes) startWriteback(f.fd, runStart, run.size());
        onDisk = std::max(onDisk, runStart + run.size());
        run.clear();
    };
    if (!error)
        f.forEachWrite([&](std::uint64_t offset, const std::uint8_t* data, std::size_t size) {
            if (error) return;
            if (run.size() > 0 && (offset != runStart + run.size() || run.size() >= kRunBytes)) writeRun();
            if (run.size() == 0) runStart = offset;
            run.add(data, size);
        });
    writeRun();
    return error;
}

// A streamed file: its new content where it changed, in the calls its changes were noted into
// (StreamRuns), then what the stream gave past the file's old end.
std::error_code SaveCommit::writeStream(File& f, std::uint64_t& onDisk) {
    File::Stream& stream = *f.stream;
    std::error_code error;
    for (const auto& [from, to] : stream.runs.ranges()) {
        error = step(SaveStep::FileWrite, f.path);
        if (!error) error = writeAt(f.fd, stream.content.data() + from, static_cast<std::size_t>(to - from), from);
        // The disk starts on a long run while the next is handed over; the flush waits for all.
        if (!error && to - from >= kRunBytes / 2) startWriteback(f.fd, from, to - from);
        if (error) return error;
        onDisk = std::max(onDisk, to);
    }
    if (!stream.tail.empty()) {
        error = step(SaveStep::FileWrite, f.path);
        if (!error) error = writeAt(f.fd, stream.tail.data(), stream.tail.size(), f.keptOnDisk);
        onDisk = std::max<std::uint64_t>(onDisk, f.keptOnDisk + stream.tail.size());
    }
    return error;
}

}  // namespace core
