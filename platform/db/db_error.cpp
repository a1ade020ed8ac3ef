/*
 * Puts a database error into the one-line text for users, number before description.
 */
#include "platform/db/db_error.h"

namespace db {

std::string fasMsgText(const DbError& error) {
    return "FasMsg: " + std::to_string(error.number()) + " " + error.description();
}

}  // namespace db
