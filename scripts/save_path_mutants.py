#!/usr/bin/env python3
"""One-line mutants of the save path, each applied in turn: the tests that should catch it are
built and run, and the mutant is told killed (a test failed) or survived (every test passed).
The source is put back after each, whatever happens. Exit status 1 when any survived.

    scripts/save_path_mutants.py [--build build/debug] [--only NAME] [--jobs N] [--timeout SECONDS]

The tests are first run once on the sources as they stand: a test failing there would count every
mutant killed, so the script stops, saying which. A run of a mutant's tests that outlasts the
timeout is told HUNG (a test that fails must end) and makes the exit status 2.

Run from a clean tree: it edits files of the checkout while it runs."""

import argparse
import os
import signal
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

ORDER = "SaveFlushOrderTest.*"
START = "SaveFlushOrderTest.*:SaveRecoveryTest.TheStart*"
REFUSED = "SaveFlushOrderTest.ACallTheDiskRefuses*:SaveFlushOrderTest.AnUndo*"
JOINING = "SaveJournalTest.ACommitJournals*:SaveJournalTest.AJoinedWrite*"
EDGES = "SaveJournalTest.ChangesAtThePageEdges*"
DELETION = "ElectionDeletionTest.*"
# Tests that wait on another process or loop until a save goes through: each must end when it fails.
WAITING = "DataRootLockTest.*:SaveJournalTest.*"
WAITING_DESKTOP = "KeptJournalStartTest.*"

# name, file, the text as it stands (once in the file), the mutant, test program, gtest filter
MUTANTS = [
    ("file flush removed", "core/file_io.cpp",
     "if (::fdatasync(fd) != 0) return lastSystemError();", "", "core", ORDER),
    ("every file flush refused by the disk", "core/file_io.cpp",
     "if (::fdatasync(fd) != 0) return lastSystemError();", "return std::make_error_code(std::errc::io_error);",
     "core", WAITING),
    ("every file flush refused by the disk, the real program", "core/file_io.cpp",
     "if (::fdatasync(fd) != 0) return lastSystemError();", "return std::make_error_code(std::errc::io_error);",
     "desktop", WAITING_DESKTOP),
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
    ("journal head written after its flush", "core/save_commit.cpp",
     "    if (!error) error = writeAt(journalFile_.get(), headFirst.data(), journal::kHeadSize, 0);\n"
     "    if (!error) error = writeAt(journalFile_.get(), completionMark_.data(), completionMark_.size(), fileLength - completionMark_.size());\n"
     "    if (!error) error = step(SaveStep::JournalFlush, journal_);\n"
     "    if (!error) error = flushFile(journalFile_.get());\n",
     "    if (!error) error = writeAt(journalFile_.get(), completionMark_.data(), completionMark_.size(), fileLength - completionMark_.size());\n"
     "    if (!error) error = step(SaveStep::JournalFlush, journal_);\n"
     "    if (!error) error = flushFile(journalFile_.get());\n"
     "    if (!error) error = writeAt(journalFile_.get(), headFirst.data(), journal::kHeadSize, 0);\n",
     "core", ORDER),
    ("journal head never written", "core/save_commit.cpp",
     "    if (!error) error = writeAt(journalFile_.get(), headFirst.data(), journal::kHeadSize, 0);\n", "",
     "core", START),
    ("journal body written over its head", "core/save_commit.cpp",
     "if (!error) error = body.writeAt(journalFile_.get(), journal::kHeadSize);",
     "if (!error) error = body.writeAt(journalFile_.get(), 0);", "core", START),
    ("new journal's folder flush removed", "core/save_commit.cpp",
     "if (!error && made) error = flushFolderStep(root_);", "", "core", ORDER),
    ("file flush of the commit removed", "core/save_joined_writes.cpp",
     "if (!error) error = flushFile(f->fd);", "", "core", ORDER),
    ("file flushed before its last length change", "core/save_joined_writes.cpp",
     "    if (!error && onDisk != f.length) {\n"
     "        error = step(SaveStep::FileResize, f.path);\n"
     "        if (!error) error = resizeFile(f.fd, f.length);\n"
     "    }\n"
     "    return error;\n",
     "    if (!error) error = flushFile(f.fd);\n"
     "    if (!error && onDisk != f.length) {\n"
     "        error = step(SaveStep::FileResize, f.path);\n"
     "        if (!error) error = resizeFile(f.fd, f.length);\n"
     "    }\n"
     "    return error;\n",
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
    ("joined write cap raised", "core/staged_file.h",
     "inline constexpr std::size_t kRunBytes = 1 << 20;", "inline constexpr std::size_t kRunBytes = 1 << 24;", "core", JOINING),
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

PROGRAMS = {"core": ("core_test", "core/core_test"), "shell": ("shell_test", "shell/shell_test"),
            "desktop": ("desktop_test", "desktop/desktop_test")}


def run(command, cwd, log):
    with open(log, "w") as out:
        return subprocess.run(command, cwd=cwd, stdout=out, stderr=subprocess.STDOUT).returncode


def build(folder, targets, jobs, log):
    return run(["cmake", "--build", folder, f"-j{jobs}", "--target", *targets], ROOT, log) == 0


def run_tests(folder, program, tests, timeout, log):
    """'passed', 'failed' or 'hung' (stopped after `timeout` seconds)."""
    # As CTest runs them: the real program's Qt keeps caches until exit that the leak checker names.
    env = dict(os.environ, BORV_TEST="1", QT_QPA_PLATFORM="offscreen",
               LSAN_OPTIONS=f"suppressions={os.path.join(ROOT, 'desktop', 'lsan.supp')}:print_suppressions=0")
    command = [os.path.join(folder, PROGRAMS[program][1]), f"--gtest_filter={tests}"]
    with open(log, "w") as out:
        # A session of its own, so that a hung test is stopped with every process it started.
        test = subprocess.Popen(command, cwd=folder, env=env, stdout=out, stderr=subprocess.STDOUT,
                                start_new_session=True)
        try:
            return "passed" if test.wait(timeout=timeout) == 0 else "failed"
        except subprocess.TimeoutExpired:
            os.killpg(test.pid, signal.SIGKILL)
            test.wait()
            return "hung"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build/debug")
    parser.add_argument("--only")
    parser.add_argument("--jobs", type=int, default=os.cpu_count(), help="build jobs (default: every core)")
    parser.add_argument("--timeout", type=int, default=900, help="seconds a mutant's tests may take")
    args = parser.parse_args()
    folder = os.path.join(ROOT, args.build)
    log = os.path.join(folder, "mutant.log")
    chosen = [m for m in MUTANTS if not args.only or args.only in m[0]]
    for name, path, original, _, _, _ in chosen:
        with open(os.path.join(ROOT, path)) as f:
            if f.read().count(original) != 1:
                print(f"{name}: its line is not once in {path}: the script needs mending")
                return 2
    programs = sorted({m[4] for m in chosen})

    # The tests on the sources as they stand: each must pass, or no mutant's result means anything.
    if not build(folder, [PROGRAMS[p][0] for p in programs], args.jobs, log):
        print(f"the sources as they stand do not build (see {log})")
        return 2
    for program, tests in sorted({(m[4], m[5]) for m in chosen}):
        outcome = run_tests(folder, program, tests, args.timeout, log)
        if outcome != "passed":
            print(f"the tests {outcome} on the sources as they stand: {PROGRAMS[program][1]} --gtest_filter={tests}"
                  f" (see {log}); mend them first, or every mutant would count as killed")
            return 2

    survived = hung = 0
    for name, path, original, mutant, program, tests in chosen:
        source = os.path.join(ROOT, path)
        with open(source) as f:
            text = f.read()
        try:
            with open(source, "w") as f:
                f.write(text.replace(original, mutant))
            if not build(folder, [PROGRAMS[program][0]], args.jobs, log):
                print(f"{name}: does not build (see {log})")
                return 2
            started = time.monotonic()
            outcome = run_tests(folder, program, tests, args.timeout, log)
            seconds = time.monotonic() - started
        finally:
            with open(source, "w") as f:
                f.write(text)
        told = {"failed": "killed  ", "passed": "SURVIVED", "hung": "HUNG    "}[outcome]
        print(f"{told}  {name}  ({path}, {seconds:.0f} s)", flush=True)
        survived += outcome == "passed"
        hung += outcome == "hung"
    # The programs built again from the sources as they stand.
    build(folder, [PROGRAMS[p][0] for p in programs], args.jobs, log)
    if hung:
        return 2
    return 1 if survived else 0


if __name__ == "__main__":
    sys.exit(main())
