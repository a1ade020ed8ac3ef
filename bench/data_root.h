#pragma once
// A fresh data root in the temporary folder for one benchmark: the program's data root while it
// lives, removed with everything in it afterwards. Or a data root another process made, used and
// left as it is (in a process started for one first round, first_round.h, every root is that one).
#include <filesystem>

namespace bench {

class DataRoot {
public:
    DataRoot();
    explicit DataRoot(std::filesystem::path existing);
    ~DataRoot();
    DataRoot(const DataRoot&) = delete;
    DataRoot& operator=(const DataRoot&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    bool owned_ = true;
};

}  // namespace bench
