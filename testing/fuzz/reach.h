#pragma once
// What a fuzz run reached: the forms shown, and the save signs seen (save_signs.h), told apart by
// whether a scripted walk or the random actions brought them about. Looked at after each
// statement: the message boxes shown since, and the record files written by it.
#include "testing/session.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fuzz {

struct SignCount {
    long walked = 0;   // during a scripted opening or walk
    long random = 0;   // during the random actions
};

struct Reach {
    std::set<std::string> forms;
    std::map<std::size_t, SignCount> signs;   // by index in saveSigns()
    SignCount refusals;   // saves refused over another window's change (isRefusalOverAnotherWindow)

    void add(const Reach& other);
    // One line a form or sign, for passing between processes.
    std::string serialize() const;
    static Reach parse(const std::string& text);
};

// Stands between the program and the session's scripted message boxes while it lives, to note
// which form each box came up on: the form may be gone by the time the action returns.
class ReachWatch : private ui::MessageBoxService {
public:
    ReachWatch(Reach& reach, harness::Session& session);
    ~ReachWatch() override;
    ReachWatch(const ReachWatch&) = delete;
    ReachWatch& operator=(const ReachWatch&) = delete;

    // Before the statement is played.
    void before(const std::string& statement);
    // After it: `walking` when it was part of a scripted opening or walk.
    void after(const std::string& statement, bool walking);

private:
    ui::MsgAnswer show(const ui::MessageBoxRequest& request) override;

    using Stamps = std::map<std::filesystem::path, std::pair<std::uintmax_t, std::filesystem::file_time_type>>;
    static Stamps recordStamps(const std::filesystem::path& dataRoot);

    struct Box {
        std::string owner;
        std::string text;
        bool refusal = false;
    };

    Reach& reach_;
    harness::Session& session_;
    std::vector<Box> boxes_;   // the boxes of the statement being played
    Stamps stamps_;
};

}  // namespace fuzz
