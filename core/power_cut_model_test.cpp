// The power-cut model: what the disk may hold when the power goes at any point of a save, and the
// start that follows. At each step of a save, a state keeps, for every file, what its last flush
// made safe plus any part of what was written since (each run of bytes old or new, the length
// old or new), and loses any entry of a folder made since that folder's last flush (with all
// below it), the flushes being those the disk really got. Every such state must come back, after
// the start, wholly as before the save or wholly as after it.
#include "core/disk_call_log_test.h"
#include "core/file_io.h"
#include "core/folders.h"
#include "core/record_file.h"
#include "core/save_journal.h"
#include "core/save_recovery.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr auto bytes = core::testing::bytesOf;

struct Disk {
    std::map<std::string, std::string> files;  // by path below the root
    std::set<std::string> folders;
};

Disk diskOf(const fs::path& root) {
    Disk disk;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string relative = entry.path().lexically_relative(root).generic_string();
        if (entry.is_directory()) {
            disk.folders.insert(relative);
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            disk.files[relative] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return disk;
}

std::string parentOf(const std::string& relative) { return fs::path(relative).parent_path().generic_string(); }

// The data files as the person sees them: no journal, and an empty file the same as none (a file
// opened empty before a save may lose its entry with its folder).
std::map<std::string, std::string> dataFiles(const Disk& disk) {
    std::map<std::string, std::string> files;
    for (const auto& [path, content] : disk.files)
        if (!path.starts_with(".journal") && !content.empty()) files[path] = content;
    return files;
}

// What the disk holds at one point of a save: now, and safe from a power cut.
struct Point {
    Disk now;
    std::map<std::string, std::string> flushed;
    std::set<std::string> lastingEntries;
};

// Takes a point before every step of a save (through the fault hook), and learns what is safe from
// the flushes the kernel really got (the calls as they returned), not from the steps the
// save announces: a flush gone missing leaves what it should have made safe unsafe.
class Recorder {
public:
    explicit Recorder(const fs::path& root) : root_(fs::weakly_canonical(root)) {
        const Disk disk = diskOf(root_);
        flushed_ = disk.files;
        for (const auto& [path, content] : disk.files) lastingEntries_.insert(path);
        lastingEntries_.insert(disk.folders.begin(), disk.folders.end());
        active = this;
        core::setSaveFaultHook(hook);
    }
    ~Recorder() {
        core::setSaveFaultHook(nullptr);
        active = nullptr;
    }
    void record(bool on) { recording_ = on; }
    // After a save returns: its last step has happened.
    void saveEnded() { point(); }
    const std::vector<Point>& points() const { return points_; }

private:
    void point() {
        if (recording_) points_.push_back({diskOf(root_), flushed_, lastingEntries_});
    }
    static std::error_code hook(core::SaveStep, const fs::path&) {
        active->point();
        return {};
    }
    void diskCall(const core::testing::DiskCallSeen& seen) {
        if (seen.error == 0 && (seen.call == core::testing::DiskCall::FileFlush || seen.call == core::testing::DiskCall::FolderFlush))
            flushed(seen.call, seen.path);
    }
    // What a flush of `relative` made safe.
    void flushed(core::testing::DiskCall call, const std::string& relative) {
        const Disk now = diskOf(root_);
        if (call == core::testing::DiskCall::FileFlush) {
            if (const auto found = now.files.find(relative); found != now.files.end()) flushed_[relative] = found->second;
            return;
        }
        const std::string folder = relative == "." ? "" : relative;
        for (const auto& [path, content] : now.files)
            if (parentOf(path) == folder) lastingEntries_.insert(path);
        for (const std::string& path : now.folders)
            if (parentOf(path) == folder) lastingEntries_.insert(path);
    }

    static inline Recorder* active = nullptr;
    fs::path root_;
    core::testing::DiskCallLog disk_{root_, [this](const core::testing::DiskCallSeen& seen) { diskCall(seen); }};
    std::map<std::string, std::string> flushed_;
    std::set<std::string> lastingEntries_;
    bool recording_ = false;
    std::vector<Point> points_;
};

// One state the power cut may leave at `point`: 0 keeps only what was flushed, 1 everything
// written, others a random mix.
Disk stateAt(const Point& point, int which, std::mt19937& random) {
    const auto coin = [&] { return which == 0 ? false : which == 1 ? true : (random() & 1) != 0; };
    std::set<std::string> lost;
    for (const auto& [path, content] : point.now.files)
        if (!point.lastingEntries.count(path) && !coin()) lost.insert(path);
    for (const std::string& path : point.now.folders)
        if (!point.lastingEntries.count(path) && !coin()) lost.insert(path);
    const auto present = [&](const std::string& path) {
        for (fs::path p = path; !p.empty(); p = p.parent_path())
            if (lost.count(p.generic_string())) return false;
        return true;
    };
    Disk state;
    for (const std::string& folder : point.now.folders)
        if (present(folder)) state.folders.insert(folder);
    for (const auto& [path, now] : point.now.files) {
        if (!present(path)) continue;
        const auto flushedAt = point.flushed.find(path);
        const std::string safe = flushedAt == point.flushed.end() ? std::string() : flushedAt->second;
        std::string& mixed = state.files[path];
        mixed.assign(coin() ? now.size() : safe.size(), '\0');
        for (std::size_t at = 0; at < mixed.size();) {
            const std::size_t run = std::min<std::size_t>(mixed.size() - at, 1 + random() % 700);
            const std::string& from = coin() ? now : safe;
            for (std::size_t i = at; i < at + run && i < from.size(); ++i) mixed[i] = from[i];
            at += run;
        }
    }
    return state;
}

// Puts `state` on the disk; a file keeps its inode from one state to the next (through a link kept
// aside), as a file on a disk that lost power does.
class StateWriter {
public:
    StateWriter(fs::path root, fs::path aside) : root_(std::move(root)), aside_(std::move(aside)) { fs::create_directories(aside_); }

    void write(const Disk& state) {
        for (const auto& entry : fs::recursive_directory_iterator(root_))
            if (entry.is_regular_file()) keep(entry.path().lexically_relative(root_).generic_string());
        for (const auto& entry : fs::directory_iterator(root_)) fs::remove_all(entry.path());
        for (const std::string& folder : state.folders) fs::create_directories(root_ / folder);
        for (const auto& [path, content] : state.files) {
            fs::create_directories((root_ / path).parent_path());
            if (const auto kept = kept_.find(path); kept != kept_.end()) fs::create_hard_link(kept->second, root_ / path);
            const int fd = ::open((root_ / path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
            ::close(fd);
            keep(path);
        }
    }

private:
    void keep(const std::string& path) {
        if (kept_.count(path)) return;
        const fs::path link = aside_ / std::to_string(kept_.size());
        fs::create_hard_link(root_ / path, link);
        kept_[path] = link;
    }

    fs::path root_;
    fs::path aside_;
    std::map<std::string, fs::path> kept_;
};

class PowerCutModelTest : public core::testing::RootTest {
protected:
    void TearDown() override { fs::remove_all(root_.path().string() + "-aside"); }

    // Records `save`, then tries the states of every point of it: each must come back wholly before
    // or after it. `before` runs first, unrecorded (a previous save, folders made...).
    void everyStateRecovers(const std::function<void()>& before, const std::function<std::error_code()>& save) {
        std::vector<Point> points;
        std::map<std::string, std::string> filesBefore, filesAfter;
        {
            Recorder recorder(root_.path());
            before();
            recorder.saveEnded();
            filesBefore = dataFiles(diskOf(root_.path()));
            recorder.record(true);
            ASSERT_FALSE(save());
            recorder.saveEnded();
            filesAfter = dataFiles(diskOf(root_.path()));
            points = recorder.points();
        }
        ASSERT_NE(filesBefore, filesAfter);
        ASSERT_GT(points.size(), 5u);
        StateWriter writer(root_.path(), root_.path().string() + "-aside");
        std::mt19937 random(20261214);
        int tried = 0;
        for (std::size_t p = 0; p < points.size(); ++p) {
            for (int which = 0; which < 8; ++which, ++tried) {
                SCOPED_TRACE("point " + std::to_string(p) + ", state " + std::to_string(which));
                const Disk state = stateAt(points[p], which, random);
                writer.write(state);
                core::RecoveryReport report;
                ASSERT_FALSE(core::recoverInterruptedSave(&report));
                const auto now = dataFiles(diskOf(root_.path()));
                ASSERT_TRUE(now == filesBefore || now == filesAfter) << "outcome " << static_cast<int>(report.outcome);
                // Before the journal is flushed no file has changed; once it is, nothing is set aside.
                if (report.outcome == core::RecoveryReport::Outcome::SetAside) {
                    EXPECT_TRUE(report.damaged);
                    EXPECT_TRUE(now == filesBefore);
                }
            }
        }
        EXPECT_GT(tried, 40);
    }
};

TEST_F(PowerCutModelTest, ASaveOfRecordsPatchedAppendedShortenedAndMade) {
    const fs::path folder = root_ / "Elezioni" / "Politiche" / "01-01-24";
    root_.put("Elezioni/Politiche/01-01-24/Seggi.tvd", std::string(5000, 'S'));
    root_.put("Elezioni/Politiche/01-01-24/SosSeggi.tvd", "1111");
    root_.put("Params/Conprev.dat", std::string(9000, 'r'));
    everyStateRecovers([] {},
                       [&] {
                           core::SaveTransaction save;
                           core::RecordFile::open(folder, "Seggi.tvd", 100).write(45, std::vector<std::uint8_t>(100, 'b'));
                           core::RecordFile::open(folder, "SosSeggi.tvd", 4).append(bytes("2222"));
                           core::StagedSave::current()->replace(root_ / "Params" / "Conprev.dat", bytes("short"));
                           core::StagedSave::current()->replace(folder / "Quartum.tvd", bytes(std::string(6000, 'Q')));
                           return save.commit();
                       });
}

// The first save into a new election: its folders and its files are made just before, not yet
// flushed by anyone.
TEST_F(PowerCutModelTest, TheFirstSaveIntoANewElection) {
    root_.put("Params/Ente.dat", "ROMA");
    fs::path election;
    everyStateRecovers(
        [&] {
            std::error_code error;
            election = core::createFolders(root_.path(), "Elezioni/Europee/09-06-24", error);
            ASSERT_FALSE(error);
        },
        [&] {
            core::SaveTransaction save;
            core::RecordFile::open(election, "Dipend.tvd", 8).append(bytes("ROSSI   "));
            core::RecordFile::open(election, "Dipend.tvd", 8).append(bytes("VERDI   "));
            core::StagedSave::current()->replace(election / "Rendi.tvd", bytes(std::string(300, 'R')));
            core::StagedSave::current()->replace(root_ / "Params" / "Ente.dat", bytes("MILANO"));
            return save.commit();
        });
}

// A file of several pages rewritten whole and a field edited in every record of another, right after
// a save whose journal was longer and whose wipe was never flushed.
TEST_F(PowerCutModelTest, AWholeRewriteAndARecordWalkAfterAnotherSave) {
    const fs::path folder = root_ / "Elezioni" / "Politiche" / "01-01-24";
    std::string employees(120 * 100, '\0');
    for (std::size_t i = 0; i < employees.size(); ++i) employees[i] = static_cast<char>('a' + i % 26);
    root_.put("Elezioni/Politiche/01-01-24/Dipend.tvd", employees);
    root_.put("Elezioni/Politiche/01-01-24/Straord.tvd", std::string(10000, 'x'));
    root_.put("Params/Ente.dat", "ROMA");
    everyStateRecovers(
        [&] {
            core::SaveTransaction earlier;
            core::StagedSave::current()->replace(root_ / "Params" / "Long.dat", bytes(std::string(20000, 'L')));
            ASSERT_FALSE(earlier.commit());
        },
        [&] {
            core::SaveTransaction save;
            std::string rewritten = employees.substr(0, 9000);
            for (std::size_t i = 100; i < rewritten.size(); i += 777) rewritten[i] = '#';
            core::StagedSave::current()->replace(folder / "Straord.tvd", bytes(rewritten));
            core::RecordFile::open(folder, "Dipend.tvd", 120).editRecords(1, 100, [](std::int64_t n, core::StagedSave::RecordEdit& record) {
                const std::uint8_t counter[2] = {static_cast<std::uint8_t>(n), 0x7F};
                record.put(30, counter);
                return true;
            });
            return save.commit();
        });
}

}  // namespace
