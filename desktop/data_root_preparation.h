#pragma once
// The data root made ready (prepareDataRoot) on a thread of its own while Qt starts on the main
// thread: the two need nothing of each other, so the program's start waits for the longer of them,
// not for both. What the recovery has to tell is still told on the main thread, in its order and
// before the recovery goes on: the preparation waits for the person to have seen it, as it would
// on the main thread, so that a journal is set aside only once it was told.
#include "core/start_recovery.h"

#include <QString>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace db {
class Database;
}

namespace desktop {

class DataRootPreparation {
public:
    // Starts preparing `dataRoot` at once.
    explicit DataRootPreparation(std::filesystem::path dataRoot);
    // Waits for the preparation to end; what it still had to tell is not told, and a journal that
    // waited on it stays for the next start to tell.
    ~DataRootPreparation();
    DataRootPreparation(const DataRootPreparation&) = delete;
    DataRootPreparation& operator=(const DataRootPreparation&) = delete;

    // Waits for the preparation, passing to `tell` on this thread each thing it has to tell as it
    // comes. Returns what prepareDataRoot returns; the report database's connection goes to
    // `reportDatabase`. Called once.
    QString finish(const core::TellAtStart& tell, std::shared_ptr<db::Database>* reportDatabase);

private:
    void prepare(const std::filesystem::path& dataRoot);
    // Run on the preparation's thread: hands `text` over and waits until it was told.
    void tellFromPreparation(const std::string& text);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::string> toTell_;
    bool told_ = false;
    bool abandoned_ = false;
    bool done_ = false;
    QString problem_;
    std::shared_ptr<db::Database> reportDatabase_;
    std::thread thread_;
};

}  // namespace desktop
