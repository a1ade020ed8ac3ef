#pragma once
// The process's resident memory as the kernel counts it: the peak since it was last reset
// (VmHWM), so that each action's own peak can be measured, and the peak of the whole process.
namespace bench {

// The counter under which a benchmark reports its peak, in MB.
inline constexpr const char* kPeakResidentCounter = "peak_resident_MB";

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
