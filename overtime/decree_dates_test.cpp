/*
 * Runs both decisions on literal dates and compares the kinds and message texts they return. The
 * first test is a table with the election fixed at 05-06-24, so its rows vary only the type, the
 * two dates and the expected outcome; the second passes whole calendars.
 */
#include "overtime/decree_dates.h"

#include <gtest/gtest.h>

namespace overtime {
namespace {

using Kind = DecreeDecision::Kind;

// The accepted rows cover exactly 55 days and a determination five days after the election. The
// exempt type passes at 119 days, and 31-02-24 has the right shape but is no calendar day, so it
// gets the format message.
TEST(DecreeDates, TheDeterminationMayComeAtMost55DaysBeforeTheElection) {
    const struct {
        const char *type, *decree, *determination;
        Kind kind;
        // Empty stands for no message, as the loop below turns a missing one into an empty text.
        const char* text;
    } cases[] = {
        {"Comunali", "01-04-24", "11-04-24", Kind::Accepted, ""},
        {"Comunali", "01-04-24", "10-04-24", Kind::Refused,
         "data autorizzazione oltre i termini di gg 55 dalla data delle elezioni."},
        {"Comunali", "01-04-24", "10-06-24", Kind::Accepted, ""},
        {"Politiche_Regionali", "01-01-24", "07-02-24", Kind::AcceptedAsException,
         "IN CASO ECCEZIONALE E' STATA DATA LA POSSIBILITA' DI\rAUTORIZZARE OLTRE 10 GIORNI LA DATA DI PUBBLICAZIONE "
         "DEL DECRETO"},
        {"Comunali", "", "11-04-24", Kind::Refused, "Date incomplete"},
        {"Comunali", "01-04-24", "31-02-24", Kind::Refused, "Le date devono essere nel formato gg-mm-aa."},
    };
    for (const auto& c : cases) {
        const DecreeDecision decision = decideDecreeDates(c.type, "05-06-24", c.decree, c.determination);
        EXPECT_EQ(decision.kind, c.kind) << c.determination;
        EXPECT_EQ(decision.message ? decision.message->text : "", c.text) << c.determination;
    }
    EXPECT_EQ(decideDecreeDates("Politiche_Regionali", "05-06-24", "01-01-24", "07-02-24").message->title,
              "AUTORIZZAZIONE ELEZIONI Politiche_Regionali");
}

TEST(PeriodCalendar, IncompletePeriodsAreListedAndTheFirstTakesTheFocus) {
    // Periods 2 and 3 are excluded with "//", which is not empty and so does not hold the calendar
    // back.
    EXPECT_FALSE(checkCalendar({"01-05-24", "30-05-24", "//", "//", "//", "//"}));
    const auto onlySecond = checkCalendar({"01-05-24", "30-05-24", "", "05-06-24", "//", "//"});
    // An assertion that ends the test, because the next lines dereference the optional.
    ASSERT_TRUE(onlySecond);
    EXPECT_EQ(onlySecond->firstIncompletePeriod, 2);
    // The leading "\r" is the line of the complete period 1; the second of the pair is that of
    // period 3.
    EXPECT_EQ(onlySecond->message.text,
              "\rDate del 2° periodo incomplete.\r\rInserire le date del periodo. Altrimenti se si deve escludere il "
              "periodo dal conteggio, inserire nelle caselle delle date [ // ] senza spazi.");
    EXPECT_EQ(onlySecond->message.title, "Date periodi");
    const auto firstAndThird = checkCalendar({"01-05-24", "", "//", "//", "", ""});
    ASSERT_TRUE(firstAndThird);
    EXPECT_EQ(firstAndThird->firstIncompletePeriod, 1);
    // Searching backwards from position 0 can match only at the start, so this compares a prefix.
    EXPECT_EQ(firstAndThird->message.text.rfind("Date del 1° periodo incomplete.\r\rDate del 3° periodo incomplete.\rInserire", 0),
              0u);
}

}  // namespace
}  // namespace overtime
