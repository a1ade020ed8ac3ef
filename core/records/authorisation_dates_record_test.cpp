/*
 * Checks that the two dates lie back to back and are padded or cut to eight characters.
 */
#include "core/records/authorisation_dates_record.h"

#include "core/records/golden_record_test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(AuthorisationDatesRecordTest, TwoEightCharacterDates) {
    core::AuthorisationDatesRecord r;
    r.set(r.DataDecreto, "01-03-09");
    r.set(r.DataDetermina, "1-3-9");
    EXPECT_TRUE(core::holdsExactly(r, {{0, "01-03-091-3-9   "}}));
    // Ten characters lose their last two, and the neighbouring date stays unchanged.
    r.set(r.DataDetermina, "10-03-2009");
    EXPECT_EQ(r.get(r.DataDetermina), "10-03-20");
    EXPECT_EQ(r.get(r.DataDecreto), "01-03-09");
}

}  // namespace
