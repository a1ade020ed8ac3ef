#include "bench/resident_memory.h"

#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace bench {

namespace {
// The kernel forgets a peak once it is reset: the largest one read is kept here.
double largestPeakRead = 0;

// A size the kernel reports in /proc/self/status ("VmHWM:", "VmRSS:"), in MB.
double statusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024;
    return 0;
}
}  // namespace

double residentMegabytes() { return statusMegabytes("VmRSS:"); }

void resetPeakResident() {
    peakResidentMegabytes();
    // "5" resets the peak resident size to the present one.
    std::ofstream("/proc/self/clear_refs") << "5";
}

double peakResidentMegabytes() {
    const double peak = statusMegabytes("VmHWM:");
    largestPeakRead = std::max(largestPeakRead, peak);
    return peak;
}

double processPeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double sinceStart = static_cast<double>(usage.ru_maxrss) / 1024;   // kB on Linux
    return std::max({sinceStart, largestPeakRead, peakResidentMegabytes()});
}

}  // namespace bench
