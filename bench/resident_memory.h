#pragma once
// The process's resident memory as the kernel counts it: the peak since it was last reset
// (VmHWM), so that each action's own peak can be measured, and the peak of the whole process.
namespace bench {

// The counter under which a benchmark reports its peak, in MB.
inline constexpr const char* kPeakResidentCounter = "peak_resident_MB";
// What the program holds, in MB, after kIdleSeconds idle: after the action in a program started for
// it, and in a fresh program that did nothing. Measured (desktop_rounds.h) for an action whose peak
// is the largest of the run so far, so that the largest action of the run has them.
inline constexpr const char* kIdleAfterCounter = "idle_after_MB";
inline constexpr const char* kFreshIdleCounter = "fresh_idle_MB";
inline constexpr int kIdleSeconds = 15;

// The memory resident now, in MB (VmRSS).
double residentMegabytes();
// Starts a new peak at the memory resident now (where the kernel allows it).
void resetPeakResident();
// The peak since the last reset, in MB (VmHWM).
double peakResidentMegabytes();
// The peak of the whole process since it started, in MB (getrusage, and every peak read before a
// reset).
double processPeakResidentMegabytes();

}  // namespace bench
