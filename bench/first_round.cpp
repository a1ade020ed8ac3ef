#include "bench/first_round.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {
namespace {

constexpr const char* kRootVariable = "BORV_BENCH_FIRST_ROUND_ROOT";
constexpr const char* kTold = "borv-first-round-ms ";
constexpr const char* kToldPeak = "borv-first-round-peak-MB ";

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

const std::optional<std::filesystem::path>& firstRoundRoot() {
    static const std::optional<std::filesystem::path> root = []() -> std::optional<std::filesystem::path> {
        const char* given = std::getenv(kRootVariable);
        if (!given || !*given) return std::nullopt;
        return std::filesystem::path(given);
    }();
    return root;
}

void tellFirstRound(double milliseconds, double peakMegabytes) {
    std::printf("%s%.3f\n%s%.3f\n", kTold, milliseconds, kToldPeak, peakMegabytes);
    std::fflush(stdout);
}

std::optional<std::vector<FirstRound>> firstRoundsInPrograms(const std::string& benchmark,
                                                             const std::filesystem::path& root, int times,
                                                             const std::function<void()>& between, std::string& why) {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    const std::string command = std::string(kRootVariable) + "=" + quoted(root.string()) + " " +
                                quoted(program.string()) + " " + quoted("--benchmark_filter=^" + benchmark + "$") +
                                " 2>/dev/null";
    std::vector<FirstRound> rounds;
    for (int i = 0; i < times; ++i) {
        std::FILE* output = ::popen(command.c_str(), "r");
        if (!output) {
            why = "borv_bench could not be started again";
            return std::nullopt;
        }
        std::optional<double> told;
        double toldPeak = 0;
        std::string failure;   // the benchmark's own report of what went wrong, if any
        char line[4096];
        while (std::fgets(line, sizeof line, output)) {
            if (std::strncmp(line, kTold, std::strlen(kTold)) == 0) told = std::atof(line + std::strlen(kTold));
            if (std::strncmp(line, kToldPeak, std::strlen(kToldPeak)) == 0)
                toldPeak = std::atof(line + std::strlen(kToldPeak));
            if (std::strstr(line, "ERROR OCCURRED")) failure = line;
        }
        const int status = ::pclose(output);
        between();
        if (!told || status != 0) {
            why = "no first round from a program started for it" + (failure.empty() ? "" : ": " + failure);
            while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
            return std::nullopt;
        }
        rounds.push_back({*told, toldPeak});
    }
    return rounds;
}

}  // namespace bench
