/*
 * Checks both directions between typed rates and the stored record, and the message for a box that
 * is refused. The first test follows good texts into raw values and back; the second gives one bad
 * box at a time and expects its index and the kind of fault.
 */
#include "parameters/contribution_rates_entry.h"

#include <gtest/gtest.h>

namespace {

TEST(ContributionRatesEntryTest, RatesKeepTheirDecimalsAndShowBackAsTyped) {
    // "0,355" has three decimals on purpose: rounding to two, as for money, would break both the
    // raw value 3550 and the text shown back.
    const parameters::RateTexts typed{"23,8", "8,5", "8,8", "0,355"};
    const auto entry = parameters::ratesFromPage(typed);
    ASSERT_TRUE(entry.rates);
    const core::ContributionRates& r = *entry.rates;
    EXPECT_EQ(r.get(r.ContrPrev).raw(), 238000);
    EXPECT_EQ(r.get(r.IrapEnte).raw(), 85000);
    EXPECT_EQ(r.get(r.ContrDip).raw(), 88000);
    EXPECT_EQ(r.get(r.foncred).raw(), 3550);
    EXPECT_EQ(parameters::pageFromRates(r), typed);

    // One rate is set and the rest keep their initial value, which shows as "0" and not as an
    // empty box.
    core::ContributionRates whole;
    whole.set(whole.ContrPrev, core::Currency::fromRaw(90000));
    EXPECT_EQ(parameters::pageFromRates(whole)[0], "9");
    EXPECT_EQ(parameters::pageFromRates(whole)[1], "0");
}

TEST(ContributionRatesEntryTest, BoxThatCannotBeARateStopsTheRecord) {
    using Fault = parameters::RatesEntry::Fault;
    const struct {
        parameters::RateTexts texts;
        std::size_t bad;
        Fault fault;
    } cases[] = {
        {{"abc", "8,5", "8,8", "0,35"}, 0, Fault::NotANumber},
        {{"23,8", "8,5", "", "0,35"}, 2, Fault::NotANumber},
        {{"23,8", "8,5", "8,8", "0,3x"}, 3, Fault::NotANumber},
        {{"23.80", "8,5", "8,8", "0,35"}, 0, Fault::NotANumber},  // pasted: the point groups no thousands
        {{"2.380", "8,5", "8,8", "0,35"}, 0, Fault::AboveHundred},  // the point groups thousands
        {{"23,8", "100,0001", "8,8", "0,35"}, 1, Fault::AboveHundred},
        {{"23,8", "8,5", "-3", "0,35"}, 2, Fault::Negative},
        {{"23,8", "8,5", "8,8", "-0,0001"}, 3, Fault::Negative},
    };
    for (const auto& c : cases) {
        const auto entry = parameters::ratesFromPage(c.texts);
        // No rates at all, even when the boxes before the bad one were good.
        EXPECT_FALSE(entry.rates);
        EXPECT_EQ(entry.bad, c.bad);
        EXPECT_EQ(entry.fault, c.fault);
    }
    // The limits themselves are valid: exactly 100 passes, and "-0" counts as zero, not as
    // negative.
    EXPECT_TRUE(parameters::ratesFromPage({"100", "0", "0", "0"}).rates);
    EXPECT_TRUE(parameters::ratesFromPage({"-0", "0", "0", "0"}).rates);
    // Without a second argument the fault is NotANumber.
    EXPECT_EQ(parameters::badRateMessage(1),
              "L'aliquota \"IRAP a carico Ente\" non è un numero valido. Correggerla prima di salvare.");
    EXPECT_EQ(parameters::badRateMessage(0, Fault::AboveHundred),
              "L'aliquota \"Contributo previdenziale a carico Ente\" supera il 100%. Correggerla prima di salvare.");
    EXPECT_EQ(parameters::badRateMessage(2, Fault::Negative),
              "L'aliquota \"Contributo Previdenziale a carico Dipendenti\" è negativa. Correggerla prima di salvare.");
}

}  // namespace
