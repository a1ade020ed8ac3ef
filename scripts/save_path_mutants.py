#!/usr/bin/env python3
"""One-line mutants of the save path, each applied in turn: the tests that should catch it are
built and run, and the mutant is told killed (a test failed) or survived (every test passed).
The source is put back after each, whatever happens. Exit status 1 when any survived.

    scripts/save_path_mutants.py [--build build/debug] [--only NAME]

Run from a clean tree: it edits files of the checkout while it runs."""

import argparse
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

ORDER = "SaveFlushOrderTest.*"
START = "SaveFlushOrderTest.*:SaveRecoveryTest.TheStart*"
REFUSED = "SaveFlushOrderTest.ACallTheDiskRefuses*:SaveFlushOrderTest.AnUndo*"
JOINING = "SaveJournalTest.ACommitJournals*:SaveJournalTest.AJoinedWrite*"
EDGES = "SaveJournalTest.ChangesAtThePageEdges*"
DELETION = "ElectionDeletionTest.*"

# name, file, the text as it stands (once in the file), the mutant, test program, gtest filter
MUTANTS = [
    ("file flush removed", "core/file_io.cpp",
     "if (::fdatasync(fd) != 0) return lastSystemError();", "", "core", ORDER),
    ("file flush error ignored", "core/file_io.cpp",
     "if (::fdatasync(fd) != 0) return lastSystemError();", "::fdatasync(fd);", "core", REFUSED),
    ("folder flush removed", "core/file_io.cpp",
     "if (::fsync(fd) != 0 && errno != EINVAL) error = lastSystemError();", "", "core", ORDER),
    ("folder flush error ignored", "core/file_io.cpp",
     "if (::fsync(fd) != 0 && errno != EINVAL) error = lastSystemError();", "::fsync(fd);", "core", REFUSED),
    ("journal flush removed", "core/save_commit.cpp",
     "if (!error) error = flushFile(journalFile_.get());", "", "core", ORDER),
    ("journal flush error ignored", "core/save_commit.cpp",
     "if (!error) error = flushFile(journalFile_.get());", "if (!error) flushFile(journalFile_.get());", "core", REFUSED),
    ("journal mark written after its flush", "core/save_commit.cpp",
     "    if (!error) error = writeAt(journalFile_.get(), completionMark_.data(), completionMark_.size(), fileLength - completionMark_.size());\n"
     "    if (!error) error = step(SaveStep::JournalFlush, journal_);\n"
     "    if (!error) error = flushFile(journalFile_.get());\n",
     "    if (!error) error = step(SaveStep::JournalFlush, journal_);\n"
     "    if (!error) error = flushFile(journalFile_.get());\n"
     "    if (!error) error = writeAt(journalFile_.get(), completionMark_.data(), completionMark_.size(), fileLength - completionMark_.size());\n",
     "core", ORDER),
    ("new journal's folder flush removed", "core/save_commit.cpp",
     "if (!error && made) error = flushFolderStep(root_);", "", "core", ORDER),
    ("file flush of the commit removed", "core/save_joined_writes.cpp",
     "if (!error) error = flushFile(f.fd);", "", "core", ORDER),
    ("file flush moved before its last length change", "core/save_joined_writes.cpp",
     "    if (!error && onDisk != f.length) {\n"
     "        error = step(SaveStep::FileResize, f.path);\n"
     "        if (!error) error = resizeFile(f.fd, f.length);\n"
     "    }\n"
     "    if (!error) error = step(SaveStep::FileFlush, f.path);\n"
     "    if (!error) error = flushFile(f.fd);\n",
     "    if (!error) error = step(SaveStep::FileFlush, f.path);\n"
     "    if (!error) error = flushFile(f.fd);\n"
     "    if (!error && onDisk != f.length) {\n"
     "        error = step(SaveStep::FileResize, f.path);\n"
     "        if (!error) error = resizeFile(f.fd, f.length);\n"
     "    }\n",
     "core", "SaveFlushOrderTest.AFileIsFlushedAfterItsLastLengthChange"),
    ("new files' folders not flushed", "core/save_joined_writes.cpp",
     "if (std::error_code error = flushFolderStep(folder)) return failed(error, folder);", "", "core", ORDER),
    ("new files' folder flush error ignored", "core/save_joined_writes.cpp",
     "if (std::error_code error = flushFolderStep(folder)) return failed(error, folder);", "flushFolderStep(folder);", "core", REFUSED),
    ("a failed undo still wipes the journal", "core/save_commit.cpp",
     "if (undoJournalledSave(root_, inspection.entries).empty())",
     "if (undoJournalledSave(root_, inspection.entries).empty() || true)", "core", REFUSED),
    ("the save's wipe misses the head", "core/save_commit.cpp",
     "return writeAt(fd, nothing, sizeof nothing, 0);", "return writeAt(fd, nothing, sizeof nothing, 8);", "core", ORDER),
    ("the start's wipe leaves the completion mark", "core/save_recovery.cpp",
     "if (static_cast<std::size_t>(st.st_size) > 2 * sizeof zeros)", "if (false)", "core", START),
    ("the start's wipe not flushed", "core/save_recovery.cpp",
     "    return flushFile(fd);\n}\n\n// Keeps the journal under a name of its own",
     "    return {};\n}\n\n// Keeps the journal under a name of its own", "core", START),
    ("the start flushes a file before putting it back", "core/save_recovery.cpp",
     "        std::error_code error = stored ? std::error_code() : putBack(root / file.entry->relativePath, file);\n"
     "        if (!error) error = flushUpToRoot(root, file, foldersFlushed);\n",
     "        std::error_code error = flushUpToRoot(root, file, foldersFlushed);\n"
     "        if (!error && !stored) error = putBack(root / file.entry->relativePath, file);\n",
     "core", START),
    ("the start's file flush error ignored", "core/save_recovery.cpp",
     "if (std::error_code error = flushFile(file.found.file.get())) return error;", "flushFile(file.found.file.get());",
     "core", START),
    ("the start's folder flush error ignored", "core/save_recovery.cpp",
     "if (std::error_code error = flushFolder(folder)) return error;", "flushFolder(folder);", "core", START),
    ("the start's folder flushes removed", "core/save_recovery.cpp",
     "if (std::error_code error = flushFolder(folder)) return error;", "", "core", START),
    ("joined write cap raised", "core/save_joined_writes.cpp",
     "constexpr std::size_t kRunBytes = 1 << 20;", "constexpr std::size_t kRunBytes = 1 << 24;", "core", JOINING),
    ("joined write cap not checked", "core/save_joined_writes.cpp",
     "(offset != runStart + run.size() || run.size() >= kRunBytes)", "(offset != runStart + run.size())", "core", JOINING),
    ("a page's last byte left out of its writes", "core/save_joined_writes.cpp",
     "std::min(kPage, length - start)", "std::min(kPage - 1, length - start)", "core", EDGES),
    ("a page's last byte left out of the journal", "core/save_commit.cpp",
     "std::min(start + kPage, f.keptOnDisk) - start", "std::min(start + kPage - 1, f.keptOnDisk) - start", "core", EDGES),
    ("the byte before a page's edge not joined", "core/save_joined_writes.cpp",
     "if (end < start) write(", "if (end + 1 < start) write(", "core", JOINING),
    ("pages two apart joined", "core/save_joined_writes.cpp",
     "bool joins = previous && previousIndex + 1 == index;", "bool joins = previous && previousIndex + 2 >= index;", "core", JOINING),
    ("the last save's wipe not flushed before a deletion", "core/save_recovery.cpp",
     "if (journalFile.isOpen() && !saveFaultAt(SaveStep::JournalFlush, journalPath)) flushFile(journalFile.get());",
     "if (journalFile.isOpen()) saveFaultAt(SaveStep::JournalFlush, journalPath);", "shell", DELETION),
    ("the deletion's folder flush removed", "shell/election_deletion.cpp",
     "    return core::flushFolder(folder);\n}", "    return {};\n}", "shell", DELETION),
]

PROGRAMS = {"core": ("core_test", "core/core_test"), "shell": ("shell_test", "shell/shell_test")}


def run(command, cwd, log):
    with open(log, "w") as out:
        return subprocess.run(command, cwd=cwd, stdout=out, stderr=subprocess.STDOUT).returncode


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build/debug")
    parser.add_argument("--only")
    args = parser.parse_args()
    build = os.path.join(ROOT, args.build)
    log = os.path.join(build, "mutant.log")
    survived = 0
    for name, path, original, mutant, program, tests in MUTANTS:
        if args.only and args.only not in name:
            continue
        source = os.path.join(ROOT, path)
        with open(source) as f:
            text = f.read()
        if text.count(original) != 1:
            print(f"{name}: its line is not once in {path}: the script needs mending")
            return 2
        target, binary = PROGRAMS[program]
        try:
            with open(source, "w") as f:
                f.write(text.replace(original, mutant))
            if run(["cmake", "--build", build, "-j4", "--target", target], ROOT, log) != 0:
                print(f"{name}: does not build (see {log})")
                return 2
            env = dict(os.environ, BORV_TEST="1", QT_QPA_PLATFORM="offscreen")
            caught = subprocess.run([os.path.join(build, binary), f"--gtest_filter={tests}"], cwd=build, env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0
        finally:
            with open(source, "w") as f:
                f.write(text)
        print(f"{'killed  ' if caught else 'SURVIVED'}  {name}  ({path})", flush=True)
        survived += 0 if caught else 1
    # The programs built again from the sources as they stand.
    for target, _ in PROGRAMS.values():
        run(["cmake", "--build", build, "-j4", "--target", target], ROOT, log)
    return 1 if survived else 0


if __name__ == "__main__":
    sys.exit(main())
