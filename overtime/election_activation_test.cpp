/*
 * Tests the activation decisions in two ways. The number, message and decision tests work on
 * literals and compare texts in full, so a change of wording must be made here too. The
 * StoredElectionTest cases use employee files under the fixture's root, or a null file, to reach
 * the New, Stored and Unreadable states.
 */
#include "overtime/election_activation.h"

#include "core/record_file.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace overtime {
namespace {

using Kind = CountDecision::Kind;

TEST(DeclaredCount, TakesOnlyWholeNumbersFromOneTo32767) {
    const struct {
        const char* text;
        // 0 can serve as the mark for a refusal because 0 is itself never accepted.
        int value;  // 0: refused
    } cases[] = {{"5", 5}, {" 12 ", 12}, {"05", 5}, {"32767", 32767}, {"1", 1}, {"0", 0}, {"32768", 0},
                 {"-3", 0}, {"7,5", 0}, {"12.5", 0}, {"1e2", 0}, {"abc", 0}, {"12abc", 0}, {"", 0}};
    for (const auto& c : cases) {
        const DeclaredCount count = readDeclaredCount(c.text);
        if (c.value) {
            // Compares an optional with a plain number, which fails without a dereference when the
            // optional is empty.
            EXPECT_EQ(count.value, c.value) << c.text;
            EXPECT_FALSE(count.refusal) << c.text;
        } else {
            EXPECT_FALSE(count.value) << c.text;
            // Must hold before the title is read through the optional.
            ASSERT_TRUE(count.refusal) << c.text;
            EXPECT_EQ(count.refusal->title, "Errore!");
        }
    }
}

// Each row is count, declared and stored. In 3, 7, 5 the difference shown is 7 - 5 = 2 and in 3,
// 4, 5 it is 1: both measure declared against stored, whereas the first row measures count against
// declared, 5 - 4 = 1.
TEST(DeclaredCountDecision, FollowsTheFirstRowThatApplies) {
    const struct {
        int count, declared, stored;
        Kind kind;
        const char* text;
        const char* title;
    } cases[] = {
        {5, 4, 5, Kind::RefuseFewerThanStored,
         "Impossibile eliminare n. 1 record. Il numero dei dipendenti inserito è inferiore a quello già memorizzato",
         "Inserimento dipendenti"},
        {5, 5, 5, Kind::RefuseEqual,
         "Impossibile aggiungere record. Il numero dei dipendenti inserito è uguale a quello già memorizzato",
         "Inserimento dipendenti"},
        {5, 5, 8, Kind::Closing,
         "Il numero dei dipendenti su cui operare il calcolo è inferiore a quello già inserito di n. 3 unità. Si "
         "desidera decurtare il numero dei dipendenti?",
         "Diminuzione numero dipendenti"},
        {3, 7, 5, Kind::Raising,
         "Il numero dei dipendenti su cui operare il calcolo è superiore a quello già inserito di n. 2 unità. Si "
         "desidera aggiungere altri dipendenti?",
         "Inserimento dipendenti"},
        {3, 4, 5, Kind::Lowering,
         "Il numero dei dipendenti su cui operare il calcolo è inferiore a quello già inserito di n. 1 unità. Si "
         "desidera decurtare il numero dei dipendenti?",
         "Inserimento dipendenti"},
    };
    for (const auto& c : cases) {
        const CountDecision decision = decideDeclaredCount(c.count, c.declared, c.stored);
        // Prints the three numbers on failure, since the rows share one assertion.
        EXPECT_EQ(decision.kind, c.kind) << c.count << "/" << c.declared << "/" << c.stored;
        ASSERT_TRUE(decision.message);
        EXPECT_EQ(decision.message->text, c.text);
        EXPECT_EQ(decision.message->title, c.title);
        // The two refusals only inform and carry an OK button; the other kinds in the table ask
        // Yes or No.
        const bool question = c.kind != Kind::RefuseFewerThanStored && c.kind != Kind::RefuseEqual;
        EXPECT_EQ(decision.message->buttons, question ? Message::Buttons::YesNo : Message::Buttons::Ok);
    }
    // Kept out of the table because Resuming has no message, which the loop requires of its rows.
    const CountDecision resuming = decideDeclaredCount(3, 5, 5);
    EXPECT_EQ(resuming.kind, Kind::Resuming);
    EXPECT_FALSE(resuming.message);
}

TEST(ActivationMessages, NameTheLastEmployeeWithoutItsPaddingAndReportTheClosing) {
    core::EmployeeOvertimeRecord last;
    // The name is shorter than its field, so the expected text, ending right after "MARIO", shows
    // that the padding is removed.
    last.set(core::EmployeeOvertimeRecord::Nome, "ROSSI MARIO");
    const Message question = resumeQuestion(3, last);
    EXPECT_EQ(question.text,
              "Questo tipo di Elezione già è in memoria! Se si desidera continuare ad aggiungere altri dati scegliere "
              "SI. Per questo tipo di elezione sono stati inseriti  n. 3 Dipendenti. L'ultimo nominativo inserito è "
              "ROSSI MARIO");
    EXPECT_EQ(question.title, "Inserimento Dipendenti");
    EXPECT_EQ(question.buttons, Message::Buttons::YesNo);

    const Message report = closingReport(5, 5);
    EXPECT_EQ(report.text, "Il numero dei dipendenti su cui operare il calcolo è terminato.           Dipendenti "
                           "inseriti  n. 5    Records memorizzati n. 5");
    EXPECT_EQ(report.title, "Fine inserimento");
}

class StoredElectionTest : public core::testing::RootTest {};

TEST_F(StoredElectionTest, IsNewOnlyWhenTheFolderOrTheFileIsMissingOrEmpty) {
    // A null file with no folder is New, and the failure text is not used.
    EXPECT_EQ(readStoredElection(nullptr, false, "").state, StoredElection::State::New);

    root_.put("Elezioni/Comunali/05-06-24/05-06-24.tvd");
    // 301 stands where election_records.cpp passes the record's kSize, so it has to follow any
    // change in the length of the employee record.
    auto empty = core::RecordFile::open(root_.path(), "Elezioni/Comunali/05-06-24/05-06-24.tvd", 301);
    EXPECT_EQ(readStoredElection(&empty, true, "").state, StoredElection::State::New);
}

TEST_F(StoredElectionTest, ReadsTheCountAndTheLastRecord) {
    root_.put("Elezioni/Comunali/05-06-24/x.tvd");
    auto file = core::RecordFile::open(root_.path(), "Elezioni/Comunali/05-06-24/x.tvd", 301);
    // Each record gets its own number, so that reading the wrong one would show: record 1 holds 1,
    // the last holds 3.
    for (std::int16_t n = 1; n <= 3; ++n) {
        core::EmployeeOvertimeRecord record;
        record.set(core::EmployeeOvertimeRecord::NDip, n);
        // Stops at the first failed append, as the counts checked below would mean nothing after
        // it.
        ASSERT_TRUE(file.append(record));
    }
    const StoredElection stored = readStoredElection(&file, true, "");
    EXPECT_EQ(stored.state, StoredElection::State::Stored);
    EXPECT_EQ(stored.count, 3);
    EXPECT_EQ(stored.last.get(core::EmployeeOvertimeRecord::NDip), 3);
}

// Differs from the first case of the New test only in the existing folder and the reason given,
// which is enough to turn New into Unreadable.
TEST_F(StoredElectionTest, AnUnopenableFileInAnExistingFolderIsNeverNew) {
    const StoredElection stored = readStoredElection(nullptr, true, "x.tvd (Permission denied)");
    EXPECT_EQ(stored.state, StoredElection::State::Unreadable);
    ASSERT_TRUE(stored.failure);
    // Looks only for the reason inside the text, leaving the wording around it free to change.
    EXPECT_NE(stored.failure->text.find("x.tvd (Permission denied)"), std::string::npos);
}

}  // namespace
}  // namespace overtime
