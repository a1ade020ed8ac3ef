#pragma once
// The printed résumé of a date change: what the form shows after an application with problems,
// line by line, as it goes to the printer. It computes nothing.
#include <array>
#include <string>
#include <vector>

namespace overtime {

struct ResumeContent {
    std::string type;  // Combo1, untrimmed
    std::string date;  // txtDataEle
    // Index 0 is period 1.
    std::array<std::string, 5> limit{}, individual{}, pool{}, used{}, residue{};
    std::vector<std::string> considerations{};  // List2
    std::vector<std::string> overLimit{};       // List1, its heading first
};

inline constexpr const char* kResumeFont = "Times New Roman";
inline constexpr double kResumeFontSize = 10;

std::vector<std::string> resumeLines(const ResumeContent& content);

}  // namespace overtime
