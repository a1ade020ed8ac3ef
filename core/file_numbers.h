#pragma once
// The program's file numbers. A form opens a record file under a number and later handlers, its
// own or another form's, reach or close it by that number: the main window closes 1 to 6 each time
// it becomes active, whichever form opened them. The numbers are shared by the whole program, so
// there is one table, which the running application owns (ui::Application::files).
#include "core/record_file.h"

#include <cstddef>
#include <filesystem>
#include <map>

namespace core {

class FileNumbers {
public:
    // Closes whatever is open under `number`, then opens `relative` below `base` there, as
    // RecordFile::open does (a missing file in an existing folder is created empty). The returned
    // file tells whether the open succeeded (isOpen, error); a failed open leaves the number free.
    RecordFile& open(int number, const std::filesystem::path& base, const std::filesystem::path& relative,
                     std::size_t recordLength);

    // The file open under `number`, or nullptr.
    RecordFile* get(int number);
    bool isOpen(int number) const;

    // Closing a number that is not open is no error.
    void close(int number);
    void closeRange(int first, int last);
    void closeAll();

private:
    std::map<int, RecordFile> files_;
};

}  // namespace core
