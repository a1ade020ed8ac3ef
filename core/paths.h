#pragma once
// Where the program keeps its files, and the one place that turns a name into a path.
#include <filesystem>
#include <string_view>

namespace core {

// The three folders of the data root, by the names the program gives them.
inline constexpr std::string_view kParamsFolder = "Params";
inline constexpr std::string_view kStampeFolder = "Stampe";
inline constexpr std::string_view kElezioniFolder = "Elezioni";

// $TOLVARINE_ROOT if set and not empty, else $XDG_DATA_HOME/Tolvarine, else ~/.local/share/Tolvarine;
// once settled (below), the folder settled.
std::filesystem::path dataRoot();
// Resolves the data root once, at start, to the folder the system reaches through it (links and
// ".." followed, as the lock on it reaches it), made first when missing, and keeps it for the rest
// of the process: the lock, the recovery, every save and every file derive from this one path.
std::filesystem::path settleDataRoot();
std::filesystem::path paramsDir();   // <root>/Params
std::filesystem::path stampeDir();   // <root>/Stampe
std::filesystem::path elezioniDir(); // <root>/Elezioni

// Names are matched without regard to case and without trailing blanks. Returns the existing
// entry of `folder` that matches `name`, or folder / name (trailing blanks removed) when none does.
std::filesystem::path resolveName(const std::filesystem::path& folder, std::string_view name);

// Resolves each component of `relative` in turn below `base` ("Elezioni/POLITICHE/01-01-24/x.tvd").
std::filesystem::path resolvePath(const std::filesystem::path& base, const std::filesystem::path& relative);

// True when two names stand for the same entry: without regard to case and trailing blanks.
bool sameName(std::string_view a, std::string_view b);

// True when `name` can stand for exactly one entry of a folder: not empty, no separator ('/' or
// '\\') or NUL, and not "." or ".." once trailing blanks are removed. Text typed by a person
// becomes a path component only after this check.
bool isSingleName(std::string_view name);

// True when `name` matches `pattern` ('*' any run of characters, '?' one character), compared as
// the resolver compares names: without regard to case and without trailing blanks.
bool nameMatchesPattern(std::string_view name, std::string_view pattern);

// Orders names without regard to case, as the election pickers list them; names that differ only
// in case keep a fixed order.
bool nameLessIgnoringCase(std::string_view a, std::string_view b);

}  // namespace core
