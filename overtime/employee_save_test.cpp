/*
 * Exercises saveEmployee against real files under a temporary root and compares the results byte
 * by byte or field by field. Each test starts from the valid request of firstEmployee(), changes
 * what it needs and then looks at the outcome and the disk. The successful saves check file layout
 * and what a second save keeps; the others check that a refused or failed save stores nothing.
 */
#include "overtime/employee_save.h"

#include "overtime/election_activation.h"

#include "core/file_numbers.h"
#include "core/records/golden_record_test_support.h"
#include "core/records/name_record.h"
#include "core/records/overtime_control_record.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace overtime {
namespace {

using Record = core::EmployeeOvertimeRecord;
using Control = core::OvertimeControlRecord;

// Low byte first: 280 is 0x0118 and gives the bytes 0x18, 0x01.
std::string le16(std::int16_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// Eight bytes, lowest first, for the currency amounts. These are whole numbers of ten-thousandths,
// so "12,5" is expected as 125000 and "0,35" as 3500.
std::string le64(std::int64_t value) {
    std::string bytes;
    for (int i = 0; i < 8; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// Fills with blanks up to the field width; a text longer than the width would be cut to it.
std::string padded(std::string_view text, std::size_t width) {
    std::string out(text);
    out.resize(width, ' ');
    return out;
}

// A request that passes every check, with figures that agree: 6 employees at 40 hours make 240,
// another 40 makes the 280 of `globo`, and the authorised hours 10 + 5 + 2 make 17. A test that
// spoils one field therefore fails for that field alone.
SaveRequest firstEmployee() {
    SaveRequest request;
    request.type = "Comunali";
    request.date = "05-06-24";
    EmployeeEntry& e = request.entry;
    e.declaredCount = "6";
    e.employeeNumber = "1";
    e.name = "Rossi Mario";
    e.monteOre = "40";
    e.moGlob = "240";
    e.globo = "280";
    e.periods[0] = {"01-05-24", "30-05-24", "10", "5", "0"};
    // Deliberately untidy input: the start date has a one-digit day and month and is expected in
    // the record as "01-06-24", and one hours box is left empty.
    e.periods[1] = {"1/6/24", "05-06-24", "2", "", "0"};
    // Two slashes exclude the period. They are stored as typed, each filled with blanks to the
    // eight characters of a date.
    e.periods[2] = {"//", "//", "0", "0", "0"};
    e.totalAuthorised = "17";
    // Ten characters here, but the expected bytes have the level's dash seven places after the
    // category begins, so the last blanks do not reach the record.
    e.category = "C4        ";
    e.level = "-";
    e.tariffs = {"12,5", "14,10", "16,20"};
    e.rates = {"23,8", "8,5", "8,8", "0,35"};
    request.controlFigures = {{"40", "7", "0", "", ""}, {"240", "40", "0", "", ""}};
    request.decree = "20-04-24";
    request.determination = "25-04-24";
    return request;
}

class EmployeeSaveTest : public core::testing::RootTest {
protected:
    // The folder of the name file has to be there before a save. It is also why an untouched root
    // lists as "Params" alone in the tests below.
    EmployeeSaveTest() { std::filesystem::create_directories(root_ / "Params"); }

    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // string.
    std::string fileBytes(const std::filesystem::path& relative) const {
        std::ifstream in(root_ / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Opens the file anew instead of going through `files_`, so the record comes from what the
    // save left on disk.
    template <typename R>
    R readRecord(const std::filesystem::path& relative, std::int64_t n) {
        auto file = core::RecordFile::open(root_.path(), relative, R::kSize);
        R record;
        file.read(n, record.span());
        return record;
    }

    static constexpr const char* kEmployees = "Elezioni/Comunali/05-06-24/05-06-24.tvd";
    static constexpr const char* kControl = "Elezioni/Comunali/05-06-24/Meirin.tvd";
    static constexpr const char* kDates = "Elezioni/Comunali/05-06-24/Duedate.tvd";

    core::FileNumbers numbers_;
    AuthorisationFiles files_{numbers_};
};

TEST_F(EmployeeSaveTest, FirstEmployeeWritesEveryFileWithTheExpectedBytes) {
    const SaveOutcome outcome = saveEmployee(files_, firstEmployee());
    ASSERT_TRUE(outcome.stored);
    EXPECT_FALSE(outcome.message);
    EXPECT_EQ(outcome.recordNumber, 1);
    EXPECT_EQ(outcome.name, NameStored::Appended);

    ASSERT_EQ(fileBytes(kEmployees).size(), 301u);
    // The pieces follow the record's layout: six 16-bit numbers fill bytes 0 to 11, the name takes
    // 60 from byte 12, the two dates of period 1 take 16 from byte 72, and its hours begin at byte
    // 88.
    const std::string name = padded("Rossi Mario", 60), p1 = "01-05-2430-05-24", p2 = "01-06-2405-06-24",
                      p3 = "//      //      ", hours1 = le16(10) + le16(5), hours2 = le16(2),
                      head = le16(40) + le16(0) + le16(240) + le16(280) + le16(1) + le16(6), total = le16(17),
                      category = "C4     -         ",
                      tariffs = le64(125000) + le64(141000) + le64(162000), cpStato = le64(238000),
                      irap = le64(85000), cpDip = le64(88000), fonCre = le64(3500);
    EXPECT_TRUE(core::holdsExactly(readRecord<Record>(kEmployees, 1),
                                   {{0, head}, {12, name}, {72, p1}, {88, hours1}, {102, p2}, {118, hours2},
                                    {132, p3}, {162, total}, {172, category}, {189, tariffs}, {221, cpStato},
                                    {237, irap}, {261, cpDip}, {277, fonCre}}));

    // The name file has no separators or line ends: one name is exactly its 60 characters.
    EXPECT_EQ(fileBytes("Params/Dipend.dat"), name);

    ASSERT_EQ(fileBytes(kControl).size(), 86u);
    const std::string averages = le16(40) + le16(7) + le16(0), pools = le16(240) + le16(40) + le16(0),
                      flags = le16(1) + le16(1) + le16(1), one = le16(1);
    EXPECT_TRUE(core::holdsExactly(readRecord<Control>(kControl, 1),
                                   {{24, averages}, {30, pools}, {36, flags}, {46, one}, {60, one}}));

    // Decree date first, determination date directly after it, eight characters each.
    EXPECT_EQ(fileBytes(kDates), "20-04-2425-04-24");
}

TEST_F(EmployeeSaveTest, SecondEmployeeKeepsTheElectionsAmountsAndDates) {
    ASSERT_TRUE(saveEmployee(files_, firstEmployee()).stored);
    // What the revision and the payments store in between, and a hours-used figure.
    {
        auto control = core::RecordFile::open(root_.path(), kControl, Control::kSize);
        // These values are not part of a SaveRequest, so they survive the second save only if it
        // changes the existing control record instead of building a new one.
        ASSERT_TRUE(core::patchRecord<Control>(control, 1, [](Control& r) {
            r.set(Control::Irpef, core::Currency::fromRaw(1234500));
            r.set(Control::datainail, "16-07-24");
            r.set(Control::inail, core::Currency::fromRaw(50000));
            r.set(Control::InailPrimo, core::Currency::fromRaw(20000));
            r.set(Control::inps, core::Currency::fromRaw(70000));
            r.set(Control::datainps, "16-08-24");
            r.set(Control::InailSecondo, core::Currency::fromRaw(30000));
            r.set(Control::Medio4, 12);
            r.setPhase(2, core::PhaseFlag::Authorisation);
        }));
        auto employees = core::RecordFile::open(root_.path(), kEmployees, Record::kSize);
        // Nothing in the second request says 15; finding it in record 2 shows that the hours used
        // were carried over from the last employee.
        ASSERT_TRUE(core::patchRecord<Record>(employees, 1, [](Record& r) { r.set(Record::MoUtil, 15); }));
    }
    const std::string datesBefore = fileBytes(kDates);

    SaveRequest second = firstEmployee();
    second.entry.employeeNumber = "2";
    second.entry.name = "Bianchi Anna";
    // Differs from the first save's 40, so that a limit rewritten by the save can be told from one
    // merely kept.
    second.controlFigures.averageLimits[0] = "39";
    const SaveOutcome outcome = saveEmployee(files_, second);
    ASSERT_TRUE(outcome.stored);
    EXPECT_EQ(outcome.recordNumber, 2);

    const auto record = readRecord<Record>(kEmployees, 2);
    EXPECT_EQ(record.get(Record::NDip), 2);
    EXPECT_EQ(record.get(Record::MoUtil), 15);
    const auto control = readRecord<Control>(kControl, 1);
    EXPECT_EQ(control.get(Control::Irpef), core::Currency::fromRaw(1234500));
    EXPECT_EQ(control.get(Control::datainail), "16-07-24");
    EXPECT_EQ(control.get(Control::inail), core::Currency::fromRaw(50000));
    EXPECT_EQ(control.get(Control::InailPrimo), core::Currency::fromRaw(20000));
    EXPECT_EQ(control.get(Control::inps), core::Currency::fromRaw(70000));
    EXPECT_EQ(control.get(Control::datainps), "16-08-24");
    EXPECT_EQ(control.get(Control::InailSecondo), core::Currency::fromRaw(30000));
    EXPECT_EQ(control.get(Control::Medio1), 39);
    EXPECT_EQ(control.get(Control::Medio4), 12);  // its caption is empty in this form
    // The one patched value that does change: phase 2 was set to Authorisation above, and the save
    // puts it to Liquidation.
    EXPECT_EQ(control.phase(2), core::PhaseFlag::Liquidation);
    EXPECT_EQ(fileBytes(kDates), datesBefore);
    // The second name goes directly behind the first, making 120 bytes.
    EXPECT_EQ(fileBytes("Params/Dipend.dat"), padded("Rossi Mario", 60) + padded("Bianchi Anna", 60));
}

// The resume and the save count a file alike: a last record cut short is no record (the resume
// names nobody from it), and the next save, which would write over it, is refused without the
// person setting it aside, and stores nothing, in the employee file as in "Dipend.dat".
TEST_F(EmployeeSaveTest, ARecordCutShortIsNeitherCountedNorNamedNorWrittenOver) {
    ASSERT_TRUE(saveEmployee(files_, firstEmployee()).stored);
    // One byte short of the 301 of a whole record, which brings the count down to 0.
    std::filesystem::resize_file(root_ / kEmployees, 300);
    const std::string employeesBefore = fileBytes(kEmployees);
    const std::string namesBefore = fileBytes("Params/Dipend.dat");

    auto employees = core::RecordFile::open(root_.path(), kEmployees, Record::kSize);
    const StoredElection resumed = readStoredElection(&employees, true, "");
    EXPECT_EQ(resumed.count, 0);
    EXPECT_EQ(resumeQuestion(resumed.count, resumed.last).text.find("Rossi Mario"), std::string::npos);

    SaveRequest second = firstEmployee();
    // With no whole record left the next employee is number 1 again. The name is a new one because
    // a name already known would leave "Dipend.dat" unchanged in any case.
    second.entry.employeeNumber = "1";
    second.entry.name = "Bianchi Anna";
    const SaveOutcome outcome = saveEmployee(files_, second);
    EXPECT_FALSE(outcome.stored);
    EXPECT_EQ(fileBytes(kEmployees), employeesBefore);
    EXPECT_EQ(fileBytes("Params/Dipend.dat"), namesBefore);
}

TEST_F(EmployeeSaveTest, RefusesBeforeWritingAnything) {
    // Each case spoils one field of a valid entry and gives the full message expected. The lambdas
    // capture nothing, which lets them convert to plain function pointers.
    const struct {
        const char* what;
        void (*spoil)(EmployeeEntry&);
        const char* text;
    } cases[] = {
        {"blank name", [](EmployeeEntry& e) { e.name = "   "; }, "Inserire il nominativo"},
        {"letters after hours", [](EmployeeEntry& e) { e.periods[0].day = "12abc"; },
         "Il valore ( 12abc ) non è valido. Le ore autorizzate devono essere un numero intero da 0 a 32767."},
        {"negative hours", [](EmployeeEntry& e) { e.periods[1].nf = "-5"; },
         "Il valore ( -5 ) non è valido. Le ore autorizzate devono essere un numero intero da 0 a 32767."},
        {"period dates emptied", [](EmployeeEntry& e) { e.periods[1].end = ""; },
         "\rDate del 2° periodo incomplete.\r\rInserire le date del periodo. Altrimenti se si deve escludere il "
         "periodo dal conteggio, inserire nelle caselle delle date [ // ] senza spazi."},
        {"no category", [](EmployeeEntry& e) { e.category = ""; },
         "Scegliere la categoria del dipendente con il pulsante Tariffe."},
        {"no tariff", [](EmployeeEntry& e) { e.tariffs[2] = ""; },
         "Scegliere la categoria del dipendente con il pulsante Tariffe."},
        {"no rates", [](EmployeeEntry& e) { e.rates = {"", "", "", ""}; },
         "Mancano i parametri per le ritenute previdenziali ed assistenziali per il calcolo"},
    };
    for (const auto& c : cases) {
        // A fresh request for each case, so that one case's damage does not carry into the next.
        SaveRequest request = firstEmployee();
        c.spoil(request.entry);
        const SaveOutcome outcome = saveEmployee(files_, request);
        EXPECT_FALSE(outcome.stored) << c.what;
        // An assertion rather than an expectation, because the next line dereferences the message.
        ASSERT_TRUE(outcome.message) << c.what;
        EXPECT_EQ(outcome.message->text, c.text) << c.what;
        // Not even the election's folders may appear: the entry check has to come before they are
        // created.
        EXPECT_EQ(root_.listing(), "Params\n") << c.what;
    }
}

TEST_F(EmployeeSaveTest, AnEmployeeRecordThatCannotBeWrittenStopsTheSave) {
    root_.put("Elezioni/Comunali");  // a plain file where the type folder should be
    const SaveOutcome outcome = saveEmployee(files_, firstEmployee());
    EXPECT_FALSE(outcome.stored);
    ASSERT_TRUE(outcome.message);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // text after it depends on the system's own error description.
    EXPECT_EQ(outcome.message->text.rfind("Il dipendente n. 1 non è stato memorizzato: ", 0), 0u)
        << outcome.message->text;
    EXPECT_EQ(root_.listing(), "Elezioni\nElezioni/Comunali\nParams\n");
}

// The employee, the names, the pools and the dates are one save: a later file that cannot be
// written is named, and nothing is stored.
TEST_F(EmployeeSaveTest, ALaterFileThatCannotBeWrittenIsNamedAndNothingIsStored) {
    // The control file comes after the employee and name files, so both writes have already been
    // accepted when this folder makes the save fail.
    std::filesystem::create_directories(root_ / "Elezioni/Comunali/05-06-24/Meirin.tvd");  // a folder in the way
    const SaveOutcome outcome = saveEmployee(files_, firstEmployee());
    EXPECT_FALSE(outcome.stored);
    ASSERT_TRUE(outcome.message);
    EXPECT_EQ(outcome.message->text.rfind("Il dipendente n. 1 non è stato memorizzato: Elezioni/Comunali/05-06-24/Meirin.tvd (", 0), 0u)
        << outcome.message->text;
    // Opening the employee file creates it, so it remains, but with no bytes: the record written
    // inside the transaction never arrived.
    EXPECT_EQ(std::filesystem::file_size(root_ / "Elezioni/Comunali/05-06-24/05-06-24.tvd"), 0u);
    // The dates file is opened after the control file, a step this save does not reach.
    EXPECT_FALSE(std::filesystem::exists(root_ / kDates));
}

// Type and date become folder names: ".." would lead out of the elections folder, and a slash
// would split one name into two levels. Such an election is refused before anything is created.
TEST_F(EmployeeSaveTest, AnElectionThatCannotBeNamedTouchesNoDisk) {
    for (const auto& [type, date] : {std::pair{"..", "05-06-24"}, std::pair{"Comunali", "05/06/24"},
                                     std::pair{"Comunali/x", "05-06-24"}}) {
        SaveRequest request = firstEmployee();
        request.type = type;
        request.date = date;
        EXPECT_FALSE(saveEmployee(files_, request).stored) << type << " " << date;
        EXPECT_EQ(root_.listing(), "Params\n") << type << " " << date;
    }
}

}  // namespace
}  // namespace overtime
