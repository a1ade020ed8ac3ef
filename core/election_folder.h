#pragma once
// The folder of one election: <root>/Elezioni/<type>/<date>, holding its ".tvd" record files.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace core {

// The eleven election types, in the order the entry forms' type pickers offer them.
inline constexpr std::array<std::string_view, 11> kElectionTypes = {
    "Europee",   "Europee_Comunali",     "Provinciali", "Comunali",            "Referendum",         "Politiche_Comunali",
    "Regionali", "Provinciali_Comunali", "Politiche",   "Politiche_Regionali", "Referendum_Comunali",
};

class ElectionFolder {
public:
    // The type and date as the person gave them; blanks around them do not count. Gives nothing,
    // without creating or reading anything, unless both are single names, the date reads as a
    // "dd-mm-yy" date and the type is one of the eleven election types; only then is a type
    // outside those eleven looked for among the existing type folders.
    static std::optional<ElectionFolder> from(std::string_view type, std::string_view date);

    const std::string& type() const { return type_; }
    const std::string& date() const { return date_; }

    // Where the folder is or will be; existing folders are found whatever the case of their names.
    std::filesystem::path path() const;
    // A file of the election, by one of the program's own file names ("Seggi.tvd").
    std::filesystem::path file(std::string_view name) const;
    bool exists() const;

    // The folder "Elezioni", made when an election is activated; an existing folder is no error.
    static std::error_code createElectionRoot();
    // The type folder alone, as "Continua" makes it before the first save.
    std::error_code createTypeFolder() const;
    // Type and date folders, made by the first save of an entry form.
    std::error_code create() const;

private:
    ElectionFolder(std::string type, std::string date) : type_(std::move(type)), date_(std::move(date)) {}

    std::string type_;
    std::string date_;
};

}  // namespace core
