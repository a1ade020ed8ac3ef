#pragma once
// The yardstick of a PDF the program writes: its own page content deflated on one thread at the
// level the program uses, and the file written and flushed as the program writes it (beside itself,
// then put in its place), with nothing of the program.
#include <filesystem>
#include <optional>
#include <string>

namespace bench {

// The time that takes for the PDF at `pdf` (its page content read back out of it before the clock
// starts), in milliseconds; nothing and why when the file holds no page content.
std::optional<double> deflateAndWriteMilliseconds(const std::filesystem::path& pdf, std::string& why);

}  // namespace bench
