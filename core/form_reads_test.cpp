#include "core/form_reads.h"

#include "core/disk_gate.h"
#include "core/folders.h"
#include "core/numbered_file.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "core/save_journal.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

core::ConstBytes bytes(const std::string& text) {
    return core::ConstBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

class FormReadsTest : public core::testing::RootTest {
protected:
    void SetUp() override {
        root_.put("Elezioni/E/Straord.tvd", "AAAABBBBCCCC");
        root_.put("Elezioni/E/Meirin.tvd", "MMMM");
        root_.put("Elezioni/E/Rendi.tvd", "RRRR");
    }
    fs::path folder() const { return root_ / "Elezioni/E"; }
    std::string bytesOf(const std::string& name) {
        std::ifstream in(folder() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // A save of record n of `name` (records of 4 bytes), made by whichever form's handler stands.
    std::error_code save(const std::string& name, std::int64_t n, const std::string& record) {
        core::SaveTransaction transaction;
        core::RecordFile file = core::RecordFile::open(folder(), name, 4);
        if (!file.write(n, bytes(record))) return file.error();
        const std::error_code error = transaction.commit();
        failedFile_ = transaction.failedFile();
        return error;
    }
    // The form loads: it reads the employee file and the control file.
    void load(core::FormReads& reads) {
        core::ReadingAs as(reads);
        core::RecordFile employees = core::RecordFile::open(folder(), "STRAORD.TVD", 4);  // found without regard to case
        core::FixedRecord<4> record;
        employees.read(2, record);
        core::RecordFile control = core::RecordFile::open(folder(), "Meirin.tvd", 4);
        EXPECT_EQ(control.recordCount(), 1);
    }
    fs::path resolved(const std::string& name) const { return core::resolveName(folder(), name).lexically_normal(); }

    fs::path failedFile_;
};

// A change to any file the form read, by another form or by hand outside the program, refuses the
// form's save whole, across all its files, telling what happened to the file the form read in
// sentences of their own; a change to a file it did not read, or a missing file it read found
// made empty, refuses nothing.
TEST_F(FormReadsTest, AChangeElsewhereRefusesTheSaveAndStoresNothing) {
    const auto byOtherForm = [this](const char* name) {
        return [this, name] {
            core::FormReads other;
            core::ReadingAs as(other);
            ASSERT_FALSE(save(name, 1, "XXXX"));
        };
    };
    const auto replacedByHand = [this](const char* name, const std::string& bytes) {
        return [this, name, bytes] {
            fs::remove(folder() / name);
            root_.put(std::string("Elezioni/E/") + name, bytes);
        };
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* told;  // "" when the save is stored
    };
    const char* const loadedAgain = " I dati sono stati caricati di nuovo.";
    const Case cases[] = {
        {"another form's save of the employees", byOtherForm("Straord.tvd"),
         "Il file Elezioni/E/Straord.tvd \u00e8 stato modificato in un'altra finestra."},
        {"another form's save of the control file", byOtherForm("Meirin.tvd"),
         "Il file Elezioni/E/Meirin.tvd \u00e8 stato modificato in un'altra finestra."},
        {"another form's save of a file not read", byOtherForm("Rendi.tvd"), ""},
        {"the control file removed by hand", [this] { fs::remove(folder() / "Meirin.tvd"); },
         "Il file Elezioni/E/Meirin.tvd \u00e8 stato rimosso in un'altra finestra."},
        // Bytes written into a file in place are the record layer's to judge (a part of a record
        // told and set aside), not a change of which file stands there.
        {"the employees cut by hand", [this] { fs::resize_file(folder() / "Straord.tvd", 8); }, ""},
        {"the control file replaced by hand by another as long", replacedByHand("Meirin.tvd", "ZZZZ"),
         "Il file Elezioni/E/Meirin.tvd \u00e8 stato modificato in un'altra finestra."},
        {"the folder removed by hand", [this] { fs::remove_all(folder()); },
         "La cartella Elezioni/E \u00e8 stata rimossa in un'altra finestra."},
        {"a file not read removed by hand", [this] { fs::remove(folder() / "Rendi.tvd"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        core::FormReads ours;
        load(ours);
        c.change();
        const std::string employeesBefore = bytesOf("Straord.tvd"), controlBefore = bytesOf("Meirin.tvd");
        const bool folderBefore = fs::exists(folder());

        core::ReadingAs as(ours);
        core::SaveTransaction transaction;
        core::RecordFile employees = core::RecordFile::open(folder(), "Straord.tvd", 4);
        core::RecordFile control = core::RecordFile::open(folder(), "Meirin.tvd", 4);
        const bool written = employees.write(2, bytes("VVVV")) && control.write(1, bytes("NNNN"));
        const std::error_code error = written ? transaction.commit() : employees.error() ? employees.error() : control.error();
        EXPECT_EQ(ours.refused(), *c.told != '\0');
        if (*c.told) {
            EXPECT_TRUE(core::isChangedInAnotherWindow(error)) << error.message();
            EXPECT_EQ(bytesOf("Straord.tvd"), employeesBefore);
            EXPECT_EQ(bytesOf("Meirin.tvd"), controlBefore);
            EXPECT_EQ(fs::exists(folder()), folderBefore) << "a folder removed came back";
            EXPECT_EQ(core::describeFailure(transaction.failedFile(), error), c.told + std::string(loadedAgain));
            EXPECT_TRUE(core::tellsChangeElsewhere(error.message()));
        } else {
            EXPECT_FALSE(error) << error.message();
            EXPECT_EQ(bytesOf("Straord.tvd").substr(4, 4), "VVVV");
        }
    }
}

// The form's own saves change the length of files it read, and its own read made a missing file
// empty: none of it refuses its next save.
TEST_F(FormReadsTest, TheFormsOwnChangesToWhatItReadRefuseNothing) {
    core::FormReads ours;
    {
        core::ReadingAs as(ours);
        core::RecordFile missing = core::RecordFile::open(folder(), "Congs.tvd", 4);
        EXPECT_EQ(missing.recordCount(), 0);
    }
    load(ours);
    core::ReadingAs as(ours);
    ASSERT_FALSE(save("Straord.tvd", 4, "DDDD"));
    ASSERT_FALSE(save("Meirin.tvd", 2, "OOOO"));
    EXPECT_FALSE(save("Straord.tvd", 1, "EEEE"));
    EXPECT_FALSE(ours.refused());
    EXPECT_EQ(bytesOf("Straord.tvd"), "EEEEBBBBCCCCDDDD");
}

// Every change the disk gate lets through counts against what a form read: a file deleted, made
// anew, cut by an open, renamed over, and a folder above it deleted or renamed.
TEST_F(FormReadsTest, DeletionsRenamesAndCutsCountAsChanges) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"the file deleted", [this] { EXPECT_FALSE(core::deleteFile(folder(), "Straord.tvd")); }},
        {"another file renamed over it",
         [this] { EXPECT_FALSE(core::renameEntry(folder() / "Rendi.tvd", folder() / "Straord.tvd")); }},
        {"the file renamed away",
         [this] { EXPECT_FALSE(core::renameEntry(folder() / "Straord.tvd", folder() / "Vecchio.tvd")); }},
        {"the file cut by an open",
         [this] {
             const int fd = core::openFile(folder() / "Straord.tvd", O_WRONLY | O_TRUNC | O_CLOEXEC);
             EXPECT_GE(fd, 0);
             ::close(fd);
         }},
        {"the election folder deleted",
         [this] {
             // Its files go behind the gate's back: the folder's deletion alone still counts.
             for (const auto& entry : std::filesystem::directory_iterator(folder())) std::filesystem::remove(entry);
             EXPECT_FALSE(core::removeEmptyFolder(root_ / "Elezioni", "E"));
         }},
        {"the election folder renamed",
         [this] { EXPECT_FALSE(core::renameEntry(folder(), root_ / "Elezioni/F")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        core::FormReads ours, other;
        load(ours);
        {
            core::ReadingAs as(other);
            c.change();
        }
        const auto changed = ours.changed();
        ASSERT_TRUE(changed);
        EXPECT_EQ(changed->parent_path(), folder().lexically_normal());
        EXPECT_FALSE(other.changed());  // the change was the other form's own
    }
}

// A file the form cannot open because another window deleted its election's folder is no failure of
// the disk: the open tells the change, the form is refused, and no folder is made where it was.
// The same open outside a form, or after the form loaded again, tells the disk's reason.
TEST_F(FormReadsTest, AnOpenAfterTheFolderWasDeletedTellsTheChange) {
    core::FormReads ours, other;
    load(ours);
    {
        core::ReadingAs as(other);
        for (const auto& entry : std::filesystem::directory_iterator(folder())) std::filesystem::remove(entry);
        EXPECT_FALSE(core::removeEmptyFolder(root_ / "Elezioni", "E"));
    }
    {
        core::ReadingAs as(ours);
        const core::RecordFile employees = core::RecordFile::open(folder(), "Straord.tvd", 4);
        EXPECT_FALSE(employees.isOpen());
        EXPECT_TRUE(core::isChangedInAnotherWindow(employees.error())) << employees.error().message();
        EXPECT_TRUE(ours.refused());
        std::error_code error;
        EXPECT_FALSE(core::makeFolder(folder(), error));
        EXPECT_TRUE(core::isChangedInAnotherWindow(error)) << error.message();
        core::makeFolders(folder() / "Sub", error);
        EXPECT_TRUE(core::isChangedInAnotherWindow(error)) << error.message();
    }
    EXPECT_FALSE(fs::exists(folder()));

    const core::RecordFile outside = core::RecordFile::open(folder(), "Straord.tvd", 4);
    EXPECT_EQ(outside.error(), std::errc::no_such_file_or_directory);
    ours.forget();
    core::ReadingAs as(ours);
    const core::RecordFile reloaded = core::RecordFile::open(folder(), "Meirin.tvd", 4);
    EXPECT_EQ(reloaded.error(), std::errc::no_such_file_or_directory);
    std::error_code error;
    EXPECT_TRUE(core::makeFolder(folder(), error));
    EXPECT_FALSE(error);
    EXPECT_FALSE(ours.refused());
}

// What a form changes while its handler runs is its own: its saves, its deletions and a save that
// changed no byte never refuse its next save, nor does a read after another form's change hide that
// change; forgetting what it read (the reload) lets it save again.
TEST_F(FormReadsTest, OwnChangesNeverRefuseAndTheFirstCountStands) {
    core::FormReads ours, other;
    load(ours);
    {
        core::ReadingAs as(ours);
        for (const char* record : {"VVVV", "WWWW"}) EXPECT_FALSE(save("Straord.tvd", 2, record)) << record;
        EXPECT_FALSE(core::deleteFile(folder(), "Rendi.tvd"));
    }
    EXPECT_EQ(bytesOf("Straord.tvd"), "AAAAWWWWCCCC");
    EXPECT_FALSE(ours.changed());
    {
        core::ReadingAs as(other);
        EXPECT_FALSE(save("Straord.tvd", 1, "AAAA"));  // writes what stands: no change
        EXPECT_FALSE(ours.changed());
        EXPECT_FALSE(save("Straord.tvd", 1, "ZZZZ"));
    }
    core::ReadingAs as(ours);
    core::RecordFile employees = core::RecordFile::open(folder(), "Straord.tvd", 4);
    EXPECT_EQ(employees.recordCount(), 3);  // read again: the count first read stands
    EXPECT_TRUE(core::isChangedInAnotherWindow(save("Straord.tvd", 2, "YYYY")));
    EXPECT_EQ(failedFile_, resolved("Straord.tvd"));
    EXPECT_TRUE(ours.refused());

    ours.forget();
    EXPECT_FALSE(ours.refused());
    EXPECT_FALSE(save("Straord.tvd", 2, "YYYY"));
    EXPECT_EQ(bytesOf("Straord.tvd"), "ZZZZYYYYCCCC");
}

// A load the person asked for again (a new search) after another window's change: once it has
// put up what the form shows, the files it read again count as read now and the save stores; the
// files it did not read again keep their first count. A load that stopped half way changes nothing.
TEST_F(FormReadsTest, ALoadDoneAfreshTakesWhatItReadAgainAndOneStoppedHalfWayTakesNothing) {
    const auto changeElsewhere = [&] {
        core::FormReads other;
        core::ReadingAs as(other);
        EXPECT_FALSE(save("Straord.tvd", 3, "XXXX"));
        EXPECT_FALSE(save("Meirin.tvd", 1, "NNNN"));
    };
    const auto loadAgain = [&](core::FormReads& reads, bool done) {
        core::FormReads again;
        load(again);
        reads.takeLoad(again, done);
    };
    for (const bool done : {false, true}) {
        SCOPED_TRACE(done ? "loaded afresh" : "stopped half way");
        core::FormReads ours;
        load(ours);
        {
            core::ReadingAs as(ours);
            core::RecordFile statement = core::RecordFile::open(folder(), "Rendi.tvd", 4);
            EXPECT_EQ(statement.recordCount(), 1);
        }
        changeElsewhere();
        loadAgain(ours, done);
        EXPECT_EQ(ours.changed().has_value(), !done);
        // Another window's change to a file the new load did not read still refuses the save.
        {
            core::FormReads other;
            core::ReadingAs as(other);
            EXPECT_FALSE(save("Rendi.tvd", 1, "SSSS"));
        }
        core::ReadingAs as(ours);
        EXPECT_TRUE(core::isChangedInAnotherWindow(save("Straord.tvd", 2, "YYYY")));
        EXPECT_EQ(failedFile_, done ? resolved("Rendi.tvd") : resolved("Meirin.tvd"));
        EXPECT_EQ(bytesOf("Straord.tvd"), "AAAABBBBXXXX");
        ours.forget();
        root_.put("Elezioni/E/Straord.tvd", "AAAABBBBCCCC");
        root_.put("Elezioni/E/Rendi.tvd", "RRRR");
    }
}

// A load done afresh of another election (a search of 16-04-24 after one of 15-04-24): the form now
// shows and writes the new election alone, so another window's change to the first election's
// files, saved or its folder deleted, no longer refuses its save. A parameter file read at the
// form's Load and not read again keeps its first count, as do the files of the election loaded
// that the load did not read again; a load that read no election's file and one that stopped half
// way change no note.
TEST_F(FormReadsTest, ALoadOfAnotherElectionDropsTheFirstElectionsNotesOnly) {
    const fs::path first = "Elezioni/Comunali/15-04-24", second = "Elezioni/Comunali/16-04-24";
    const auto saveRecord = [this](const fs::path& file, const std::string& record) {
        core::SaveTransaction transaction;
        core::RecordFile opened = core::RecordFile::open(root_ / file.parent_path(), file.filename().string(), 4);
        if (!opened.write(1, bytes(record))) return opened.error();
        const std::error_code error = transaction.commit();
        failedFile_ = transaction.failedFile();
        return error;
    };
    const auto read = [this](core::FormReads& reads, const std::vector<fs::path>& files) {
        core::ReadingAs as(reads);
        for (const fs::path& file : files) {
            core::RecordFile opened = core::RecordFile::open(root_ / file.parent_path(), file.filename().string(), 4);
            EXPECT_EQ(opened.recordCount(), 1) << file;
        }
    };
    const std::function<void()> firstSaved = [&] { EXPECT_FALSE(saveRecord(first / "Straord.tvd", "XXXX")); };
    const std::function<void()> firstDeleted = [&] {
        for (const char* name : {"Straord.tvd", "Meirin.tvd"}) EXPECT_FALSE(core::deleteFile(root_ / first, name));
        EXPECT_FALSE(core::removeEmptyFolder(root_ / first.parent_path(), first.filename().string()));
    };
    const std::function<void()> tariffsSaved = [&] { EXPECT_FALSE(saveRecord("Params/Tarseg.dat", "TTTT")); };
    const std::function<void()> firstControlSaved = [&] { EXPECT_FALSE(saveRecord(first / "Meirin.tvd", "NNNN")); };
    struct Case {
        const char* what;
        const std::function<void()>& change;
        std::vector<fs::path> loadReads;
        bool loaded;
        fs::path refusedOver;  // empty when the save stores
    };
    const Case cases[] = {
        {"the first election saved, the second loaded", firstSaved, {second / "Straord.tvd"}, true, ""},
        {"the first election deleted, the second loaded", firstDeleted, {second / "Straord.tvd"}, true, ""},
        {"the first election's control saved, the first loaded again without it", firstControlSaved,
         {first / "Straord.tvd"}, true, first / "Meirin.tvd"},
        {"the tariffs saved, the second loaded", tariffsSaved, {second / "Straord.tvd"}, true, "Params/Tarseg.dat"},
        {"the first election saved, the second stopped half way", firstSaved, {second / "Straord.tvd"}, false,
         first / "Straord.tvd"},
        {"the first election saved, a load of the tariffs alone", firstSaved, {"Params/Tarseg.dat"}, true,
         first / "Straord.tvd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const fs::path& folder : {first, second}) {
            root_.put(folder / "Straord.tvd", "SSSS");
            root_.put(folder / "Meirin.tvd", "MMMM");
        }
        root_.put("Params/Tarseg.dat", "PPPP");
        core::FormReads ours;
        read(ours, {"Params/Tarseg.dat", first / "Straord.tvd", first / "Meirin.tvd"});
        {
            core::FormReads other;
            core::ReadingAs as(other);
            c.change();
        }
        core::FormReads load;
        read(load, c.loadReads);
        ours.takeLoad(load, c.loaded);

        core::ReadingAs as(ours);
        const std::error_code error = saveRecord(second / "Straord.tvd", "VVVV");
        if (c.refusedOver.empty()) {
            EXPECT_FALSE(error) << error.message();
            EXPECT_EQ(core::testing::contentOf(root_ / second / "Straord.tvd"), "VVVV");
        } else {
            EXPECT_TRUE(core::isChangedInAnotherWindow(error)) << error.message();
            EXPECT_EQ(failedFile_, (root_ / c.refusedOver).lexically_normal());
            EXPECT_EQ(core::testing::contentOf(root_ / second / "Straord.tvd"), "SSSS");
        }
    }
}

// A load done afresh puts away what the steps after the load before it put up (a fee worked out
// from the tariffs, a pricing from the rates): the files those steps read first are dropped from
// the form's notes, and another window's change to them before the new load no longer refuses the
// save; their next read notes them afresh, so that a change after it does. A file read before the
// form's first load (a parameter read at its Load) stands as first read, and a load that stopped
// half way drops nothing.
TEST_F(FormReadsTest, ALoadDoneAfreshDropsWhatTheStepsAfterTheLastLoadRead) {
    const auto readFile = [&](core::FormReads& reads, const std::string& name) {
        core::ReadingAs as(reads);
        core::RecordFile file = core::RecordFile::open(folder(), name, 4);
        EXPECT_EQ(file.recordCount(), 1) << name;
    };
    const auto loadAgain = [&](core::FormReads& reads, bool done) {
        core::FormReads again;
        load(again);
        reads.takeLoad(again, done);
    };
    struct Case {
        const char* what;
        const char* readBeforeTheFirstLoad;  // or nullptr
        const char* readByAStep;             // after the first load, or nullptr
        const char* changedElsewhere;
        bool loadedAgain;
        bool readAgainAfterTheLoad;
        const char* refusedOver;  // nullptr when the save stores
    };
    const Case cases[] = {
        {"a step's file changed, loaded again", nullptr, "Rendi.tvd", "Rendi.tvd", true, false, nullptr},
        {"a step's file changed, loaded again and read again", nullptr, "Rendi.tvd", "Rendi.tvd", true, true,
         nullptr},
        {"a step's file changed, the load stopped half way", nullptr, "Rendi.tvd", "Rendi.tvd", false, false,
         "Rendi.tvd"},
        {"a file read before the first load changed, loaded again", "Rendi.tvd", nullptr, "Rendi.tvd", true, false,
         "Rendi.tvd"},
        {"a file read before the first load and by a step changed, loaded again", "Rendi.tvd", "Rendi.tvd",
         "Rendi.tvd", true, false, "Rendi.tvd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root_.put("Elezioni/E/Straord.tvd", "AAAABBBBCCCC");
        root_.put("Elezioni/E/Rendi.tvd", "RRRR");
        core::FormReads ours;
        if (c.readBeforeTheFirstLoad) readFile(ours, c.readBeforeTheFirstLoad);
        loadAgain(ours, true);
        if (c.readByAStep) readFile(ours, c.readByAStep);
        {
            core::FormReads other;
            core::ReadingAs as(other);
            EXPECT_FALSE(save(c.changedElsewhere, 1, "SSSS"));
        }
        loadAgain(ours, c.loadedAgain);
        if (c.readAgainAfterTheLoad) readFile(ours, c.readByAStep);
        {
            core::ReadingAs as(ours);
            const std::error_code error = save("Straord.tvd", 2, "YYYY");
            if (!c.refusedOver) {
                EXPECT_FALSE(error) << error.message();
                EXPECT_EQ(bytesOf("Straord.tvd"), "AAAAYYYYCCCC");
            } else {
                EXPECT_TRUE(core::isChangedInAnotherWindow(error)) << error.message();
                EXPECT_EQ(failedFile_, resolved(c.refusedOver));
                EXPECT_EQ(bytesOf("Straord.tvd"), "AAAABBBBCCCC");
            }
        }
        if (c.refusedOver || !c.readAgainAfterTheLoad) continue;
        // Read afresh after the load: another window's change now refuses the save again.
        {
            core::FormReads other;
            core::ReadingAs as(other);
            EXPECT_FALSE(save(c.readByAStep, 1, "TTTT"));
        }
        core::ReadingAs as(ours);
        EXPECT_TRUE(core::isChangedInAnotherWindow(save("Straord.tvd", 2, "ZZZZ")));
        EXPECT_EQ(failedFile_, resolved(c.readByAStep));
        EXPECT_EQ(bytesOf("Straord.tvd"), "AAAAYYYYCCCC");
    }
}

// Handlers nest (a form's handler shows another form, whose Load saves): a change made while the
// inner one runs is the inner form's and the outer's own; a save is checked against the reads of
// the form whose handler runs innermost, and a form standing outside it is not refused for it.
TEST_F(FormReadsTest, NestedHandlersShareTheirChangesAndTheInnermostIsChecked) {
    core::FormReads outer, inner, other;
    load(outer);
    load(inner);
    {
        core::ReadingAs asOuter(outer);
        core::ReadingAs asInner(inner);
        EXPECT_FALSE(save("Straord.tvd", 1, "IIII"));
    }
    EXPECT_FALSE(outer.changed());
    EXPECT_FALSE(inner.changed());
    {
        core::ReadingAs as(other);
        EXPECT_FALSE(save("Meirin.tvd", 1, "OOOO"));
    }
    inner.forget();
    load(inner);
    {
        core::ReadingAs asOuter(outer);
        core::ReadingAs asInner(inner);
        EXPECT_FALSE(save("Straord.tvd", 3, "JJJJ"));  // the inner form read afresh
        EXPECT_FALSE(inner.refused());
    }
    {
        core::ReadingAs asOuter(outer);
        EXPECT_TRUE(core::isChangedInAnotherWindow(save("Straord.tvd", 3, "KKKK")));
        EXPECT_TRUE(outer.refused());
    }
    EXPECT_EQ(bytesOf("Straord.tvd"), "IIIIBBBBJJJJ");
}

// A handler of a form runs inside another of the same form (an event run by a property set in code,
// the reload after a refusal): the form's own change moves its notes once, however deep the nesting,
// so that its next save, or a save of the handler it runs in, is never refused for it.
TEST_F(FormReadsTest, AFormsOwnChangeInItsNestedHandlersNeverRefusesIt) {
    for (int depth = 1; depth <= 3; ++depth) {
        SCOPED_TRACE(depth);
        core::FormReads reads;
        load(reads);
        const std::function<void(int)> nested = [&](int left) {
            core::ReadingAs handler(reads);
            if (left > 1) return nested(left - 1);
            EXPECT_FALSE(save("Straord.tvd", 1, std::string(4, static_cast<char>('0' + depth))));
            EXPECT_FALSE(save("Straord.tvd", 2, std::string(4, static_cast<char>('0' + depth))));
        };
        nested(depth);
        EXPECT_FALSE(reads.changed());
        core::ReadingAs handler(reads);
        EXPECT_FALSE(save("Straord.tvd", 3, std::string(4, static_cast<char>('0' + depth))));
        EXPECT_FALSE(reads.refused());
    }
}

// One file read by a form right after another form read it, or by the same form once it loaded
// afresh, is noted for it all the same: a walk reading a file record after record notes it once,
// but never for the wrong form, so a change made since by the first form refuses the second's save.
TEST_F(FormReadsTest, AFileReadJustBeforeByAnotherFormIsNotedForThisOneToo) {
    const auto readEmployees = [&](core::FormReads& reads) {
        core::ReadingAs as(reads);
        core::RecordFile employees = core::RecordFile::open(folder(), "Straord.tvd", 4);
        EXPECT_EQ(employees.recordCount(), 3);
    };
    for (const bool sameFormAfresh : {false, true}) {
        SCOPED_TRACE(sameFormAfresh ? "the same form, loaded afresh" : "another form");
        SetUp();
        core::FormReads first, second;
        readEmployees(first);
        core::FormReads& reader = sameFormAfresh ? first : second;
        if (sameFormAfresh) first.forget();
        readEmployees(reader);
        EXPECT_TRUE(reader.hasRead(folder() / "Straord.tvd"));
        {
            core::FormReads other;
            core::ReadingAs as(sameFormAfresh ? other : first);
            ASSERT_FALSE(save("Straord.tvd", 1, "XXXX"));
        }
        core::ReadingAs as(reader);
        EXPECT_TRUE(core::isChangedInAnotherWindow(save("Straord.tvd", 2, "YYYY")));
        EXPECT_EQ(bytesOf("Straord.tvd"), "XXXXBBBBCCCC");
    }
}

// Reads and changes with no form's handler standing (a tool, the start) note nothing and are
// checked against nothing; they still count against what the forms read.
TEST_F(FormReadsTest, WorkOutsideAnyFormIsNotCheckedButCounts) {
    core::FormReads ours;
    load(ours);
    EXPECT_FALSE(save("Straord.tvd", 1, "XXXX"));
    EXPECT_FALSE(save("Straord.tvd", 4, "DDDD"));
    EXPECT_EQ(bytesOf("Straord.tvd"), "XXXXBBBBCCCCDDDD");
    EXPECT_EQ(ours.changed(), resolved("Straord.tvd"));
    EXPECT_FALSE(ours.hasRead(resolved("Rendi.tvd")));
}

}  // namespace
