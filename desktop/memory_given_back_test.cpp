// The memory a printout or a preview took goes back to the system as the action ends, and the C
// library's settings a printout changes do not outlive it; the memory a save keeps for the next one
// goes back once the program stays idle. The calls the library gets are watched: this program
// takes the place of the two that hand memory back and change its settings, and passes each on.
#include "core/rewrite_and_swap.h"
#include "core/spare_save_memory.h"
#include "core/test_root.h"
#include "desktop/desktop_report_engine.h"
#include "desktop/idle_memory_release.h"
#include "desktop/print_output.h"
#include "desktop/report_data_root_fixture.h"
#include "desktop/report_preview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <dlfcn.h>
#include <malloc.h>

#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace {

struct HeapCalls {
    std::mutex mutex;
    std::map<int, int> lastSetting;   // by mallopt's parameter
    int settingsMade = 0;
    int trims = 0;
};

HeapCalls& heapCalls() {
    static HeapCalls calls;
    return calls;
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int mallopt(int parameter, int value) {
    {
        const std::lock_guard lock(heapCalls().mutex);
        heapCalls().lastSetting[parameter] = value;
        ++heapCalls().settingsMade;
    }
    static const auto real = next<int (*)(int, int)>("mallopt");
    return real ? real(parameter, value) : 1;
}

extern "C" int malloc_trim(size_t pad) {
    {
        const std::lock_guard lock(heapCalls().mutex);
        ++heapCalls().trims;
    }
    static const auto real = next<int (*)(size_t)>("malloc_trim");
    return real ? real(pad) : 0;
}

namespace desktop {
namespace {

int trims() {
    const std::lock_guard lock(heapCalls().mutex);
    return heapCalls().trims;
}

int settingsMade() {
    const std::lock_guard lock(heapCalls().mutex);
    return heapCalls().settingsMade;
}

std::optional<int> lastSetting(int parameter) {
    const std::lock_guard lock(heapCalls().mutex);
    const auto it = heapCalls().lastSetting.find(parameter);
    if (it == heapCalls().lastSetting.end()) return std::nullopt;
    return it->second;
}

// The library's own starting values, which a process that never set them runs with.
constexpr int kLibraryStart = 128 * 1024;

TEST(MemoryGivenBack, DocumentsDrawnThroughQtsWriterKeepTheirSettingsUntilTheLastEndsThenPutThemBack) {
    const int trimsBefore = trims();
    {
        const PageBuffersKept outer;
        {
            const PageBuffersKept inner;
        }
        // The outer document is still being drawn: its pages still need the buffers kept.
        EXPECT_EQ(lastSetting(M_MMAP_THRESHOLD), 32 << 20);
        EXPECT_EQ(lastSetting(M_TRIM_THRESHOLD), 64 << 20);
        EXPECT_EQ(trims(), trimsBefore);
    }
    EXPECT_EQ(lastSetting(M_MMAP_THRESHOLD), kLibraryStart);
    EXPECT_EQ(lastSetting(M_TRIM_THRESHOLD), kLibraryStart);
    EXPECT_EQ(trims(), trimsBefore + 1);
}

class MemoryGivenBackByReports : public ReportDataRootFixture {
protected:
    MemoryGivenBackByReports() {
        std::ofstream(root_ / "Stampe" / "vuota.rpt") << "title: Prova\n"
                                                         "table: Tabella11\n"
                                                         "column: Mother | Versamento | text | 100%\n";
    }
};

TEST_F(MemoryGivenBackByReports, APreviewClosedHandsItsMemoryBackAtOnce) {
    DesktopReportEngine engine({});
    engine.setReportFileName("vuota.rpt");
    engine.setDestination(report::Destination::Window);
    ASSERT_TRUE(engine.run()) << engine.lastError();
    ASSERT_EQ(engine.openPreviews().size(), 1u);
    const int trimsBefore = trims();
    engine.openPreviews().front()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // No clock advanced, no idle wait: the window gone is the end of the person's action.
    EXPECT_EQ(trims(), trimsBefore + 1);
}

TEST_F(MemoryGivenBackByReports, ADocumentGatheredIntoTheProgramsOwnPdfChangesNoSettingAndGivesItsMemoryBackOnceWhole) {
    const QString pdf = QString::fromStdString((root_ / "prova.pdf").string());
    DesktopReportEngine engine([](const QString&) {},
                               [pdf](const std::filesystem::path&, const QString&) {
                                   return PrintOutput{pdfPrinter(pdf), pdf};
                               });
    engine.gatherRunsToPaper(true);
    engine.setReportFileName("vuota.rpt");
    engine.setDestination(report::Destination::Printer);
    const int before = settingsMade();
    const int trimsBefore = trims();
    ASSERT_TRUE(engine.run()) << engine.lastError();
    EXPECT_EQ(trims(), trimsBefore);   // more runs may still join the document
    engine.finishPaper();
    EXPECT_TRUE(std::filesystem::exists(root_ / "prova.pdf"));
    EXPECT_EQ(settingsMade(), before);
    EXPECT_EQ(trims(), trimsBefore + 1);
}

// The program waiting for the person for `milliseconds`.
void idleFor(int milliseconds) {
    QEventLoop idle;
    QTimer::singleShot(milliseconds, &idle, &QEventLoop::quit);
    idle.exec();
}

// Saves one after another find the memory of the last in place, however long each takes; once no
// save has come for the wait, while the program waits for the person, the memory goes back.
TEST(MemoryGivenBack, TheMemoryASaveKeepsForTheNextGoesBackOnlyOnceTheProgramStaysIdleAfterIt) {
    const core::testing::TestRoot root;
    const core::SwapTarget seggi{root.path(), "Seggi.tvd", "RevSeggi.tvd", 128};
    root.put("Seggi.tvd", std::string(2 << 20, 'S'));
    // A wait well beyond the pauses below, so that a slow save on a busy machine cannot outlast it.
    const IdleMemoryRelease release(std::chrono::milliseconds(2500));
    const int trimsBefore = trims();

    ASSERT_FALSE(core::removeRecord(seggi, 1));
    const std::size_t held = core::spareSaveMemoryHeld();
    EXPECT_GT(held, std::size_t{2} << 20);
    idleFor(1500);
    ASSERT_FALSE(core::removeRecord(seggi, 1));   // the wait starts over
    idleFor(1500);
    EXPECT_EQ(core::spareSaveMemoryHeld(), held);
    EXPECT_EQ(trims(), trimsBefore);

    idleFor(3500);
    EXPECT_EQ(core::spareSaveMemoryHeld(), 0u);
    EXPECT_EQ(trims(), trimsBefore + 1);
}

}  // namespace
}  // namespace desktop
