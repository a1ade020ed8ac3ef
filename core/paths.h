#pragma once
// Where the program keeps its files, and the one place that turns a name into a path.
#include <filesystem>
#include <string_view>

namespace core {

// $TOLVARINE_ROOT if set and not empty, else $XDG_DATA_HOME/Tolvarine, else ~/.local/share/Tolvarine.
std::filesystem::path dataRoot();
std::filesystem::path paramsDir();   // <root>/Params
std::filesystem::path stampeDir();   // <root>/Stampe
std::filesystem::path elezioniDir(); // <root>/Elezioni

// Names are matched without regard to case and without trailing blanks. Returns the existing
// entry of `folder` that matches `name`, or folder / name (trailing blanks removed) when none does.
std::filesystem::path resolveName(const std::filesystem::path& folder, std::string_view name);

// Resolves each component of `relative` in turn below `base` ("Elezioni/POLITICHE/01-01-24/x.tvd").
std::filesystem::path resolvePath(const std::filesystem::path& base, const std::filesystem::path& relative);

}  // namespace core
