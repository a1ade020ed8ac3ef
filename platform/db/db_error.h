#pragma once
// The one error type of the database layer. Callers that pass over a failing step catch it; the
// municipality lookups turn it into the "FasMsg: " text the forms show.
#include <stdexcept>
#include <string>

namespace db {

// Our own conditions; SQLite's failures keep SQLite's own result codes (all below 1000).
enum class DbErrorCode : int {
    NoCurrentRow = 1001,
    NotEditing = 1002,
    UnknownTable = 1003,
    UnknownField = 1004,
    TypeMismatch = 1005,
    Overflow = 1006,
    UnknownIndex = 1007,
    BadSource = 1008,
};

class DbError : public std::runtime_error {
public:
    DbError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    DbError(DbErrorCode code, const std::string& description)
        : DbError(static_cast<int>(code), description) {}

    int number() const { return number_; }
    std::string description() const { return what(); }
    bool is(DbErrorCode code) const { return number_ == static_cast<int>(code); }

private:
    int number_;
};

// "FasMsg: " followed by the error number, a blank and the description.
std::string fasMsgText(const DbError& error);

}  // namespace db
