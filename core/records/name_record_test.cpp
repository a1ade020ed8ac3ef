/*
 * Stores a short accented name and one of 62 characters in the 60-byte field and checks what is
 * kept.
 */
#include "core/records/name_record.h"

#include "core/blanks.h"

#include <gtest/gtest.h>

namespace {

TEST(NameRecordTest, NameIsSixtyCodePageCharactersPaddedOrCut) {
    core::NameRecord r;
    r.set(r.name, "FORLÌ");
    // Five one-byte characters leave 55 blanks.
    EXPECT_EQ(std::string(r.bytes.begin(), r.bytes.end()), "FORL\xCC" + std::string(55, ' '));
    EXPECT_EQ(core::trimTrailingBlanks(r.get(r.name)), "FORLÌ");

    const std::string longName(61, 'X');
    r.set(r.name, longName + "Y");
    EXPECT_EQ(r.get(r.name), std::string(60, 'X'));
}

}  // namespace
