#include "bench/data_root.h"

#include "bench/first_round.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace bench {

DataRoot::DataRoot() {
    // A process started for one first round works on the root its benchmark made, and leaves it.
    if (const auto& given = firstRoundRoot()) {
        path_ = *given;
        owned_ = false;
        setenv("TOLVARINE_ROOT", path_.c_str(), 1);
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "borv-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    setenv("TOLVARINE_ROOT", path_.c_str(), 1);
}

DataRoot::DataRoot(std::filesystem::path existing) : path_(std::move(existing)), owned_(false) {
    setenv("TOLVARINE_ROOT", path_.c_str(), 1);
}

DataRoot::~DataRoot() {
    unsetenv("TOLVARINE_ROOT");
    if (!owned_) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace bench
