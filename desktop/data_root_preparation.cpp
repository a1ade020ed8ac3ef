/*
 * Runs prepareDataRoot on a worker thread and relays its messages, one at a time through toTell_,
 * to the thread that calls finish(). The worker sets toTell_, clears told_ and waits; finish()
 * takes the text, shows it and sets told_, which lets the worker go on. All of this state is
 * guarded by mutex_, and changed_ serves both directions, so each wait checks its own condition.
 */
#include "desktop/data_root_preparation.h"

#include "desktop/desktop_program.h"

#include <exception>
#include <utility>

namespace desktop {
namespace {

// Ends a preparation whose telling nobody will show: the recovery stops where a kill would stop it.
struct NobodyToTell : std::exception {
    const char* what() const noexcept override { return "start abandoned"; }
};

}  // namespace

DataRootPreparation::DataRootPreparation(std::filesystem::path dataRoot)
    : thread_([this, root = std::move(dataRoot)] { prepare(root); }) {}

DataRootPreparation::~DataRootPreparation() {
    {
        const std::lock_guard lock(mutex_);
        abandoned_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void DataRootPreparation::prepare(const std::filesystem::path& dataRoot) {
    std::shared_ptr<db::Database> opened;
    QString problem = prepareDataRoot(dataRoot, [this](const std::string& text) { tellFromPreparation(text); }, &opened);
    {
        const std::lock_guard lock(mutex_);
        problem_ = std::move(problem);
        reportDatabase_ = std::move(opened);
        done_ = true;
    }
    changed_.notify_all();
}

void DataRootPreparation::tellFromPreparation(const std::string& text) {
    std::unique_lock lock(mutex_);
    if (abandoned_) throw NobodyToTell();
    toTell_ = text;
    told_ = false;
    changed_.notify_all();
    changed_.wait(lock, [this] { return told_ || abandoned_; });
    if (!told_) throw NobodyToTell();
}

QString DataRootPreparation::finish(const core::TellAtStart& tell, std::shared_ptr<db::Database>* reportDatabase) {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return done_ || toTell_; });
        // A waiting text goes before done_; with none left, the wait can only have ended because
        // done_ is set.
        if (!toTell_) break;
        const std::string text = std::move(*toTell_);
        toTell_.reset();
        lock.unlock();
        tell(text);
        lock.lock();
        told_ = true;
        changed_.notify_all();
    }
    lock.unlock();
    // With the worker joined, the results can be read without the lock, and the destructor finds
    // nothing left to join.
    thread_.join();
    if (reportDatabase) *reportDatabase = std::move(reportDatabase_);
    return problem_;
}

}  // namespace desktop
