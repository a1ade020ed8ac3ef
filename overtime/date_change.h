#pragma once
// Changing the period dates of an election (frmModDate), without the form: the new limits and
// pools of a period, the employees over a new limit, the save of the new dates with the new
// pools, and the rule on the decree and determination dates.
#include "core/election_folder.h"
#include "core/message.h"
#include "overtime/extra_periods.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace overtime {

// The monthly hours M and employee count N a period's new figures are computed with.
struct PeriodStaffing {
    double monteOre = 0;
    double employees = 0;
    bool byCountRule = false;  // periods 4 and 5: M by the 70/50 rule, the period file holding nothing yet
    bool wholeHoursADay = false;  // period 5 without current dates: hours a day rounded to whole hours
};
// Periods 1 to 3: MonteOre and Dipendenti of the employee file's record 1. Period 4: MonteOre of
// record 1 of "Quartum.tvd" when it holds records, else 70 or 50 by `countAfter`; period 5 the same
// with "Pentium.tvd", whose dates are taken as present when the current period-5 date boxes are not
// both empty. N of periods 4 and 5 is `count`.
PeriodStaffing periodStaffing(const core::ElectionFolder& election, int period, std::string_view count,
                              std::string_view countAfter, bool currentFifthDatesEmpty);

// The new figures of a period from its new date boxes (Modate1 to Modate5, steps M1 to M4).
struct NewPeriodFigures {
    bool excluded = false;  // "//" in both boxes: the limit box keeps what it holds
    std::string limit;       // "Limite ", "#####"
    std::string individual;  // "#####", or "####0" for period 5 with whole hours a day
    std::string pool;
};
NewPeriodFigures newPeriodFigures(int period, std::string_view start, std::string_view end, int electionYear,
                                  const PeriodStaffing& staffing);

// The employees whose hours of the period exceed `limit` (the limit box as it stands), read from
// the period's file (steps M5 and M6).
struct OverLimit {
    std::vector<std::string> lines;  // name, two blanks, the excess
    int count = 0;
    double excess = 0;               // added to Label29
    std::string usedText;            // the period's Utilizzato after the change
};
OverLimit overLimit(const core::ElectionFolder& election, int period, std::string_view limit,
                    std::string_view newStart, const PeriodStaffing& staffing);

// The save of the new period dates, from the boxes as they stand (index 0 is period 1).
struct NewDatesSave {
    std::string countAfter;                  // txtNumDipD
    std::array<std::string, 6> dates;        // periods 1 to 3, start and end, formatted
    ExtraPeriods shown;                      // the rows of periods 4 and 5 on the form
    std::array<std::string, 2> fourthDates;  // periods 4 and 5, formatted
    std::array<std::string, 2> fifthDates;
    bool fifthIsNew = false;                 // both current period-5 date boxes empty
    std::array<std::string, 5> averageAfter;  // txtIndiD1 to txtIndiD5
    std::array<std::string, 5> poolAfter;     // txtMensD1 to txtMensD5
};
// Writes the dates and globo into every employee record (MoGlob stays as stored), the shown period
// files' records, and the new pools into "Meirin.tvd" (read again now, only the ten pool fields
// changed), all swapped in together. No value on success; otherwise the error naming the file, with
// every file as it was.
std::optional<core::Message> saveNewPeriodDates(const core::ElectionFolder& election, const NewDatesSave& save);

// cmdSalva2: "Date incomplete" when a box is empty (the dates are stored all the same); the 10-day
// refusal when the determination comes more than 10 days after the decree (nothing is stored).
struct AuthorisationDatesDecision {
    bool store = false;
    std::optional<core::Message> message;
};
AuthorisationDatesDecision decideAuthorisationDates(std::string_view decree, std::string_view determination);

}  // namespace overtime
