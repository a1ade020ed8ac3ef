// Reports as the person gets them: the pages in a PDF read back through poppler's pdftotext, the
// preview window driven with real keys.
#include "desktop/desktop_program.h"
#include "desktop/desktop_report_engine.h"
#include "desktop/report_page_painter.h"
#include "desktop/report_preview.h"
#include "desktop/smoke_fixture.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/versum_record.h"
#include "payments/forms/frm_versamenti.h"
#include "platform/db/record_set.h"
#include "platform/db/report_database.h"
#include "platform/report/report_content.h"
#include "program/program_forms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include "desktop/report_preview_pages.h"
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <tuple>

namespace desktop {
namespace {

namespace fs = std::filesystem;

// Payments in two groups, each summed, with a grand total: enough rows for three pages.
constexpr const char* kPaymentsDefinition =
    "title: Elenco dei versamenti\n"
    "heading: Comune di {institution} | Stampato il {print date}\n"
    "heading: Elezione {Tabella5.Elezione} del {Tabella5.Data}\n"
    "table: Tabella11\n"
    "group: Percent | Capitolo\n"
    "column: Mother  | Versamento     | text   | 40%\n"
    "column: Data    | Data del\\nversamento | date\n"
    "column: Numero  | Numero         | whole  | 12%\n"
    "column: Importo | Importo        | amount | 20%\n"
    "sum: Importo\n"
    "group total: Totale capitolo\n"
    "grand total: Totale generale\n";

// Gives each test a data folder of its own, with the town's name, a payments report and an open
// report database, and removes it afterwards. The tests fill tables through database_, run an
// engine from printingTo and read the PDF back as text.
class ReportPrint : public ::testing::Test {
protected:
    ReportPrint() {
        std::random_device random;
        // A random number in the name keeps test processes running at the same time out of each
        // other's folder.
        root_ = fs::temp_directory_path() / ("borv-report-" + std::to_string(random()));
        setenv("TOLVARINE_ROOT", root_.c_str(), 1);
        // An empty answer means the folder is ready; a text would be the reason why not.
        EXPECT_TRUE(prepareDataRoot(root_).isEmpty());
        // The name is padded with blanks to 60 characters, while the tests look for "Comune di
        // ROMA". An ofstream makes no folders, so Params and Stampe have to exist by now.
        std::ofstream(root_ / "Params" / "Ente.dat") << "ROMA" << std::string(56, ' ');
        std::ofstream(root_ / "Stampe" / "versamenti.rpt") << kPaymentsDefinition;
        database_ = db::Database::open(db::reportDatabasePath(root_ / "Stampe"));
    }
    ~ReportPrint() override {
        // The database is let go before its folder is deleted. The removal reports into an error
        // code that nobody reads, since an exception must not leave a destructor.
        database_.reset();
        unsetenv("TOLVARINE_ROOT");
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // Fills the heading's table with one row and the payments with `count` rows numbered from 1.
    // The first half falls into group 1 and the rest into group 2; with an odd count the second
    // group has one more, so 5 gives 2 and 3.
    void addPayments(int count) {
        db::RecordSet header(database_, "Tabella5");
        header.addNew();
        header.setField("Elezione", std::string("Politiche"));
        header.setField("Data", std::string("05-06-22"));
        header.update();
        db::RecordSet rows(database_, "Tabella11");
        for (int i = 0; i < count; ++i) {
            rows.addNew();
            rows.setField("Percent", std::string(i < count / 2 ? "1" : "2"));
            // Name and amount alternate by the same rule, so each IRPEF row is a long amount and
            // each INAIL row a short one.
            rows.setField("Mother", std::string(i % 2 == 0 ? "IRPEF" : "INAIL"));
            rows.setField("Data", std::string("07-06-22"));
            rows.setField("Numero", std::int64_t{i + 1});
            // 1.234,50 and 7,00 by turns: a long and a short amount.
            rows.setField("Importo", core::Currency::fromRaw(i % 2 == 0 ? 12345000 : 70000));
            rows.update();
        }
    }

    // An empty name gives the root folder itself, which one test uses to list the files in it.
    QString pdfIn(const std::string& name) const { return QString::fromStdString((root_ / name).string()); }

    // The engine writes to `pdf` whatever report or title it passes to the chooser, and its
    // notices land in told_. It keeps a pointer to the fixture, so it must not outlive the test;
    // the file's name is copied.
    DesktopReportEngine printingTo(const QString& pdf) {
        return DesktopReportEngine([this](const QString& text) { told_ = text; },
                                   [pdf](const fs::path&, const QString&) { return PrintOutput{pdfPrinter(pdf), pdf}; });
    }

    fs::path root_;
    std::shared_ptr<db::Database> database_;
    QString told_;
};

// The text of a PDF as poppler reads it, pages separated by form feeds.
QString pdfText(const QString& pdf, const QStringList& options = {}) {
    QProcess process;
    // The last argument "-" sends the text to standard output instead of a file.
    process.start(QStringLiteral("pdftotext"), options + QStringList{pdf, QStringLiteral("-")});
    // A missing tool, a timeout or an unreadable file all give an empty text, so the caller's
    // checks on pages or words are what fails.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// While one stands, no file of the process grows past `bytes`: a write beyond fails as on a full
// disk (the signal the system sends for it is ignored meanwhile).
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops, because its default action ends the process;
    // ignored, it leaves the write to fail with an error that the code under test can handle.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = before_;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
        // limit again without special rights.
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Undone in the reverse order: the limit is lifted while the signal is still ignored.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signal_);
    }
    // A second copy would put the old limit and handler back while the first still counts on its
    // own.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*signal_)(int) = SIG_DFL;
};

// Where each word ends on the page, from pdftotext's word boxes: word → right edges.
std::multimap<QString, double> wordRightEdges(const QString& pdf) {
    // A multimap, because the same amount stands in many rows and each occurrence has an edge to
    // compare.
    std::multimap<QString, double> edges;
    // Captures the right edge first and the word second; the pair is swapped when stored. The
    // pattern relies on the order in which pdftotext writes the attributes.
    static const QRegularExpression word(QStringLiteral("<word xMin=\"[^\"]+\" yMin=\"[^\"]+\" xMax=\"([^\"]+)\" yMax=\"[^\"]+\">([^<]*)</word>"));
    for (const auto& match : word.globalMatch(pdfText(pdf, {QStringLiteral("-bbox")})))
        edges.emplace(match.captured(2), match.captured(1).toDouble());
    return edges;
}

// Follows one report from the tables to the PDF: what repeats on every page, what appears once for
// each group, and where the amounts stand on the sheet.
TEST_F(ReportPrint, AThreePageReportPrintsItsHeadingOnEveryPageItsPageNumbersAndItsTotals) {
    addPayments(100);
    const QString pdf = pdfIn("versamenti.pdf");
    DesktopReportEngine engine = printingTo(pdf);
    // A full Windows path in another case still has to find versamenti.rpt in the test's own
    // Stampe folder.
    engine.setReportFileName("C:\\Programmi\\Stampe\\Versamenti.RPT");
    engine.setDestination(report::Destination::Printer);
    ASSERT_TRUE(engine.run()) << engine.lastError();
    EXPECT_TRUE(told_.contains(pdf));

    const QString text = pdfText(pdf);
    QStringList pages = text.split(QLatin1Char('\f'));
    // pdftotext ends every page with a form feed, the last included, so the split leaves an empty
    // piece at the end that is not a page.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    ASSERT_EQ(pages.size(), 3) << text.toStdString();
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const QString& page = pages[p];
        EXPECT_TRUE(page.contains(QStringLiteral("Comune di ROMA")));
        EXPECT_TRUE(page.contains(QStringLiteral("Stampato il ") + today));
        EXPECT_TRUE(page.contains(QStringLiteral("Elezione Politiche del 05-06-22")));
        EXPECT_TRUE(page.contains(QStringLiteral("Elenco dei versamenti")));
        EXPECT_TRUE(page.contains(QStringLiteral("Versamento")) && page.contains(QStringLiteral("Importo")));   // column headings
        EXPECT_TRUE(page.contains(QStringLiteral("Pagina %1 di 3").arg(p + 1)));
    }
    // 50 rows of each group, half of them 1.234,50 and half 7,00.
    EXPECT_TRUE(text.contains(QStringLiteral("Capitolo 1")));
    // A group that runs over a page break repeats its heading with "(segue)". Which of the two
    // does so depends on how many rows fit on a page, so either will do.
    EXPECT_TRUE(text.contains(QStringLiteral("Capitolo 2 (segue)")) || text.contains(QStringLiteral("Capitolo 1 (segue)")));
    EXPECT_EQ(text.count(QStringLiteral("Totale capitolo")), 2);
    EXPECT_EQ(text.count(QStringLiteral("31.037,50")), 2);   // 25 × 1.234,50 + 25 × 7,00
    EXPECT_TRUE(text.contains(QStringLiteral("Totale generale")));
    EXPECT_TRUE(text.contains(QStringLiteral("62.075,00")));
    // An amount without the dot for thousands would mean that the raw value was printed.
    EXPECT_FALSE(text.contains(QStringLiteral("1234,5")));

    // Amounts long and short end on one right edge, the totals' included.
    const auto edges = wordRightEdges(pdf);
    // Collects the right edge of every amount in the document, so that a single one out of line
    // widens the spread checked below.
    std::vector<double> amountEdges;
    for (const QString& amount : {QStringLiteral("1.234,50"), QStringLiteral("7,00"), QStringLiteral("31.037,50"),
                                 QStringLiteral("62.075,00")}) {
        const auto [first, last] = edges.equal_range(amount);
        ASSERT_NE(first, last) << amount.toStdString();
        for (auto it = first; it != last; ++it) amountEdges.push_back(it->second);
    }
    const auto [lowest, highest] = std::minmax_element(amountEdges.begin(), amountEdges.end());
    EXPECT_LT(*highest - *lowest, 0.5) << *lowest << " .. " << *highest;
    // And the numbers of the whole column too, on a right edge of their own left of the amounts.
    const auto [one, two] = std::pair{edges.find(QStringLiteral("10")), edges.find(QStringLiteral("100"))};
    ASSERT_TRUE(one != edges.end() && two != edges.end());
    EXPECT_NEAR(one->second, two->second, 0.5);
    EXPECT_LT(two->second, *lowest);
}

// Pages are compressed beside one another while the next are drawn: in a report of many more pages
// than ever wait together, every page is in the file in its place, its rows in theirs.
TEST_F(ReportPrint, AReportOfManyPagesHasEveryPageAndEveryRowInItsPlace) {
    // Enough rows for more than 64 pages, which is checked below, so the order is tried over many
    // pages.
    constexpr int kRows = 3000;
    addPayments(kRows);
    const QString pdf = pdfIn("versamenti.pdf");
    DesktopReportEngine engine = printingTo(pdf);
    engine.setReportFileName("versamenti.rpt");
    engine.setDestination(report::Destination::Printer);
    ASSERT_TRUE(engine.run()) << engine.lastError();

    QStringList pages = pdfText(pdf).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    ASSERT_GT(pages.size(), 64);
    // Matches a payment row by its name and date and captures its number; headings and totals do
    // not have this shape.
    static const QRegularExpression rowNumber(QStringLiteral("(?:IRPEF|INAIL)\\s+07-06-22\\s+(\\d+)\\s"));
    int lastRow = 0;
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Pagina %1 di %2").arg(p + 1).arg(pages.size())));
        int rowsOnPage = 0;
        for (const auto& match : rowNumber.globalMatch(pages[p])) {
            // The numbers go on from page to page, so a page out of place, a lost row or a
            // repeated one breaks the sequence. lastRow then takes the number found, so one gap is
            // reported once and not for every row after it.
            EXPECT_EQ(match.captured(1).toInt(), lastRow + 1);
            lastRow = match.captured(1).toInt();
            ++rowsOnPage;
        }
        EXPECT_GT(rowsOnPage, 0);
    }
    // Rows missing at the very end leave no gap in the sequence; only the last number shows them.
    EXPECT_EQ(lastRow, kRows);
}

// A long report whose every kind of text (the page heading, the title, the column headings, the
// group headings, the rows, the totals) holds letters of a script of its own: every page of the PDF
// shows each text it carries, letters and all, as the text reads (the pages are drawn side by side,
// and each letter's character is known to the reader of the file).
TEST_F(ReportPrint, EveryKindOfTextShowsItsOwnLettersOnEveryPageOfALongReport) {
    const auto utf8 = [](const QString& text) { return text.toStdString(); };
    constexpr int kGroups = 24;
    constexpr int kRowsPerGroup = 45;
    // The content is put together by hand, without tables or a definition file, so that each kind
    // of line can carry its own letters. The totals are plain texts here: 45 rows of 1,00 give
    // 45,00 for a group, and 24 groups give 1.080,00.
    report::ReportContent content;
    content.title = utf8(QStringLiteral("Riepilogo \u0531\u0532"));                 // Armenian
    content.heading = {{utf8(QStringLiteral("Comune di \u1E00\u1E01")), utf8(QStringLiteral("Anno \u2160"))}};
    report::ReportSection section;
    // The widths are shares of the line and add up to 1.
    section.columns = {{utf8(QStringLiteral("Nome \u20B4")), report::Alignment::Left, 0.6},
                       {"Importo", report::Alignment::Right, 0.4}};
    for (int g = 0; g < kGroups; ++g) {
        section.lines.push_back({report::LineKind::GroupHeading, {utf8(QStringLiteral("Gruppo \u03A9%1").arg(g))}, false});
        for (int r = 0; r < kRowsPerGroup; ++r)
            section.lines.push_back({report::LineKind::Row, {utf8(QStringLiteral("\u0166\u0127 %1-%2").arg(g).arg(r)), "1,00"}, false});
        section.lines.push_back({report::LineKind::GroupTotal, {utf8(QStringLiteral("Totale \u0416")), "45,00"}, false});
    }
    section.lines.push_back({report::LineKind::GrandTotal, {utf8(QStringLiteral("Totale \u0462")), "1.080,00"}, false});
    content.sections.push_back(section);
    // The painter lays the pages out on construction; the same object then writes the file and
    // tells how many pages to expect.
    const ReportPagePainter painter(content);
    const QString pdf = pdfIn("lettere.pdf");
    ASSERT_TRUE(painter.writePdf(pdf, QStringLiteral("lettere")));

    QStringList pages = pdfText(pdf).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    ASSERT_EQ(pages.size(), painter.pageCount());
    ASSERT_GT(pages.size(), 8);
    // Groups and rows are looked for in the whole text, since the page each falls on depends on
    // the layout.
    const QString all = pages.join(QLatin1Char('\n'));
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        // These texts belong on each page: title, both parts of the heading, the column heading
        // and the page number.
        for (const QString& text : {QStringLiteral("Riepilogo \u0531\u0532"), QStringLiteral("Comune di \u1E00\u1E01"),
                                    QStringLiteral("Anno \u2160"), QStringLiteral("Nome \u20B4"),
                                    QStringLiteral("Pagina %1 di %2").arg(p + 1).arg(pages.size())})
            EXPECT_TRUE(pages[p].contains(text)) << text.toStdString();
    }
    for (int g = 0; g < kGroups; ++g) {
        EXPECT_TRUE(all.contains(QStringLiteral("Gruppo \u03A9%1").arg(g))) << g;
        for (int r = 0; r < kRowsPerGroup; ++r)
            EXPECT_TRUE(all.contains(QStringLiteral("\u0166\u0127 %1-%2").arg(g).arg(r))) << g << '-' << r;
    }
    // Group totals and the grand total end in different letters, so each kind can be counted by
    // itself: one for each group, and one for the whole report.
    EXPECT_EQ(all.count(QStringLiteral("Totale \u0416")), kGroups);
    EXPECT_EQ(all.count(QStringLiteral("Totale \u0462")), 1);
}

// A PDF the disk cannot take whole (here the process may write no more than 64 KiB into a file) is
// refused, and the folder is left as it was: the file that stood there before keeps its bytes, and
// no part of the new one is left, under its name or another.
TEST_F(ReportPrint, APdfThatCannotBeWrittenWholeLeavesTheFolderAsItWas) {
    // The rows have to make a PDF larger than the limit set below; with a smaller one the run
    // would succeed and nothing would be tried.
    addPayments(3000);
    const QString pdf = pdfIn("versamenti.pdf");
    const QByteArray earlier = "%PDF-1.4 an earlier printout\n";
    for (const bool fileBefore : {true, false}) {
        SCOPED_TRACE(fileBefore ? "a file there before" : "no file before");
        // Each round starts without the file: the first one leaves the earlier printout behind.
        QFile::remove(pdf);
        if (fileBefore) {
            QFile old(pdf);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(earlier);
        }
        // The pattern ends in a star so that a temporary file named after the PDF with something
        // added would be listed too.
        const auto namesInFolder = [&] { return QDir(pdfIn("")).entryList({QStringLiteral("versamenti*")}, QDir::Files); };
        const QStringList before = namesInFolder();
        DesktopReportEngine engine = printingTo(pdf);
        engine.setReportFileName("versamenti.rpt");
        engine.setDestination(report::Destination::Printer);
        // Starts as true, so that only the answer of the run can make the check below pass.
        bool printed = true;
        {
            // The limit holds for the run alone. It counts for every file of the process, so it
            // ends with this block, before the checks read files or report anything.
            const FileSizeLimit limit(64 * 1024);
            printed = engine.run();
        }
        EXPECT_FALSE(printed);
        EXPECT_EQ(namesInFolder(), before);
        QFile left(pdf);
        // After the failed run the file exists exactly when it existed before.
        EXPECT_EQ(left.exists(), fileBefore);
        if (fileBefore && left.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(left.readAll(), earlier);
        }
    }
}

// Fills one polling station with more members than a page holds and checks both pages, the first
// and last member and the sum.
TEST_F(ReportPrint, AStationsMemberListOfFortyRowsFillsTwoLandscapePagesEachWithItsHeadingAndColumns) {
    db::RecordSet header(database_, "Tabella5");
    header.addNew();
    // Several texts are padded with blanks, like fields of a fixed length; the lines checked below
    // hold them without the padding.
    header.setField("Comune", std::string("ROMA") + std::string(56, ' '));
    header.setField("Elezione", std::string("Europee e Comunali"));
    // The date already begins with "del", and the expected heading, "Elezioni Europee e Comunali
    // del 9 Giugno 2013", holds that word once.
    header.setField("Data", std::string("del 9 Giugno 2013"));
    // The braces are part of the stored text and have to print as they are, not be taken for the
    // name of a field.
    header.setField("Databall", std::string("{Borvantide 3.9 edizione 2014}"));
    header.update();
    db::RecordSet members(database_, "Tabella7");
    for (int i = 1; i <= 40; ++i) {
        members.addNew();
        members.setField("SonoSeggio", std::int64_t{12});
        members.setField("CompoNum", std::int64_t{i});
        members.setField("Componente", "COGNOME" + std::to_string(i) + " NOME" + std::string(20, ' '));
        members.setField("Qualifica", std::string(i == 1 ? "Presidente" : "Scrutatore"));
        members.setField("Indirizzo", "Via Garibaldi " + std::to_string(i) + std::string(40, ' '));
        members.setField("CodiceFiscale", std::string("RSSMRA80A01H501U"));
        members.setField("Partecipazione", std::string("SI"));
        members.setField("onorario", std::string("120,00"));
        members.update();
    }
    const QString pdf = pdfIn("seggi.pdf");
    DesktopReportEngine engine = printingTo(pdf);
    engine.setReportFileName("C:\\Program Files\\Tolvarine\\Stampe\\seggi.rpt");
    engine.setDestination(report::Destination::Printer);
    ASSERT_TRUE(engine.run()) << engine.lastError();

    const QString text = pdfText(pdf);
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    ASSERT_EQ(pages.size(), 2) << text.toStdString();
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const QString& page = pages[p];
        // Everything in this list must stand on both pages: the heading, the station, the title
        // and the column headings.
        for (const char* shown : {"Comune di ROMA", "Elezioni Europee e Comunali del 9 Giugno 2013",
                                  "{Borvantide 3.9 edizione 2014}", "Seggio n. 12", "Componenti del seggio elettorale",
                                  "Cognome e nome", "Qualifica", "Indirizzo", "Codice fiscale", "Presente", "Onorario"})
            EXPECT_TRUE(page.contains(QString::fromUtf8(shown))) << shown;
        EXPECT_TRUE(page.contains(QStringLiteral("Pagina %1 di 2").arg(p + 1)));
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("COGNOME1 NOME")));
    // The fiscal code whole on its line, not broken onto a second one.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("RSSMRA80A01H501U")));
    // The last member and the total are on the second page, so no row was dropped at the break.
    EXPECT_TRUE(pages[1].contains(QStringLiteral("COGNOME40 NOME")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Totale onorari")));
    // 40 members at 120,00 each.
    EXPECT_TRUE(pages[1].contains(QStringLiteral("4.800,00")));
}

// Three equal employees make the totals easy to follow, and two further tables bring one
// withholding and one rate.
TEST_F(ReportPrint, TheSpendingCommitmentPrintsLandscapeWithItsTotalsTheWithholdingsAndTheRates) {
    db::RecordSet header(database_, "Tabella5");
    header.addNew();
    header.setField("Comune", std::string("ROMA"));
    header.setField("Elezione", std::string("Comunali"));
    header.setField("Data", std::string("del 5 Giugno 2013"));
    header.update();
    db::RecordSet employees(database_, "Tabella3");
    for (int i = 1; i <= 3; ++i) {
        employees.addNew();
        employees.setField("NDip", std::int64_t{i});
        employees.setField("Nome", "DIPENDENTE" + std::to_string(i) + std::string(40, ' '));
        // Amounts reach the table as text with a decimal comma, and two further down as numbers;
        // both kinds have to be summed.
        employees.setField("Dovuto", std::string("200,00"));
        employees.setField("CpStato", std::string("47,60"));
        employees.setField("Irap", std::string("17,00"));
        // 200,00 + 47,60 + 17,00, written out here because the row stores its own total.
        employees.setField("TotaleSpesa", std::string("264,60"));
        employees.setField("CpDip", 17.7);
        employees.setField("FonCre", 0.2);
        employees.update();
    }
    db::RecordSet totals(database_, "Tabella4");
    totals.addNew();
    totals.setField("Irpef", core::Currency::fromWhole(300));
    totals.update();
    db::RecordSet rates(database_, "Tabella10");
    rates.addNew();
    // Raw values are ten-thousandths: 238000 prints as 23,80.
    rates.setField("ContrPrev", core::Currency::fromRaw(238000));
    rates.update();

    const QString pdf = pdfIn("impstr.pdf");
    DesktopReportEngine engine = printingTo(pdf);
    engine.setReportFileName("impstr.rpt");
    engine.setDestination(report::Destination::Printer);
    ASSERT_TRUE(engine.run()) << engine.lastError();

    QProcess info;
    // pdftotext says nothing about the size of the sheet, so another poppler tool is asked; a
    // width greater than the height means landscape.
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)"));
    const auto match = size.match(QString::fromUtf8(info.readAllStandardOutput()));
    ASSERT_TRUE(match.hasMatch());
    EXPECT_GT(match.captured(1).toDouble(), match.captured(2).toDouble()) << "landscape";

    const QString text = pdfText(pdf);
    // The totals are three times a row: 600,00, 142,80, 51,00 and 793,80 from the texts, 53,10 and
    // 0,60 from the numbers 17.7 and 0.2.
    for (const char* shown : {"Impegno di spesa per lavoro straordinario", "Elezioni Comunali del 5 Giugno 2013",
                              "DIPENDENTE3", "Totali", "600,00", "142,80", "51,00", "793,80", "53,10", "0,60",
                              "IRPEF trattenuta", "300,00", "Contributo previdenziale a carico Ente (%)", "23,80",
                              "Pagina 1 di 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
}

// The overtime documents as a clerk prints them: `employees` rows, the withholdings, the rates, a
// period and two payment documents.
void addOvertimeDocuments(const std::shared_ptr<db::Database>& database, int employees) {
    // Adds one row to a table from pairs of field and value; fields that are not named are left
    // unset.
    const auto add = [&](const char* table, const std::vector<std::pair<const char*, db::Value>>& fields) {
        db::RecordSet rows(database, table);
        rows.addNew();
        for (const auto& [field, value] : fields) rows.setField(field, value);
        rows.update();
    };
    add("Tabella5", {{"Comune", std::string("ROMA")}, {"Elezione", std::string("Politiche")},
                     {"Data", std::string("del 5 Giugno 2024")}});
    for (int i = 1; i <= employees; ++i)
        add("Tabella3", {{"NDip", std::int64_t{i}}, {"Nome", "DIPENDENTE" + std::to_string(i)}, {"Categoria", std::string("C1")},
                         {"Dovuto", std::string("200,00")}, {"CpStato", std::string("47,60")}, {"Irap", std::string("17,00")},
                         {"TotaleSpesa", std::string("264,60")}, {"CpDip", std::string("17,70")}});
    add("Tabella4", {{"Irpef", core::Currency::fromWhole(300)}, {"inail", core::Currency::fromWhole(12)},
                     {"datainail", std::string("31-07-24")}});
    // In ten-thousandths: 23,80, 8,50, 8,85 and 0,35. The first and the last are looked for in the
    // printed attachment.
    add("Tabella10", {{"ContrPrev", core::Currency::fromRaw(238000)}, {"IrapEnte", core::Currency::fromRaw(85000)},
                      {"ContrDip", core::Currency::fromRaw(88500)}, {"foncred", core::Currency::fromRaw(3500)}});
    add("Tabella6", {{"DataA", std::string("01-05-24")}, {"DataB", std::string("31-05-24")}});
    // The codes are padded to ten characters and have to be recognised all the same, since the
    // attachment must print their names.
    add("Tabella11", {{"Mother", std::string("Coprdi    ")}, {"Percent", std::string("%8,85")},
                      {"Son", std::string("Mandato di pagamento")}, {"Numero", std::int64_t{12}},
                      {"Data", std::string("12-06-24")}, {"Importo", core::Currency::fromWhole(15)}});
    add("Tabella11", {{"Mother", std::string("Coirap    ")}, {"Percent", std::string("%8,5")},
                      {"Son", std::string("Mod. F24")}, {"Numero", std::int64_t{0}}, {"Data", std::string("16-07-24")},
                      {"Importo", core::Currency::fromWhole(14)}});
}

// Splits the text at the form feeds and drops the empty piece after the last one. An empty text
// gives no pages at all, so a PDF that could not be read fails the check on the count.
QStringList pagesOf(const QString& text) {
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// The withholdings and the rates read as one block: whatever the number of employees, they stand
// on one page, moved whole to the next one when the page of the list cannot hold them.
TEST_F(ReportPrint, TheWithholdingsAndTheRatesAreNeverSplitAcrossPages) {
    // The longest list is stored once; the shorter ones are cut from it in memory, which saves
    // filling the tables again for each length.
    addOvertimeDocuments(database_, 90);
    for (const char* file : {"impstr.rpt", "strvideo.rpt", "liqstr.rpt", "liqstrc.rpt", "Vers.rpt"}) {
        const report::ReportContent all = report::loadReportContent(root_, file, {"ROMA", core::Date{2026, 12, 14}});
        // Section 0 is the list, sections 1 and 2 are the block. The size is checked first, so the
        // two flags are read only when the sections exist.
        ASSERT_TRUE(all.sections.size() >= 3 && all.sections[1].keepTogether && all.sections[2].keepTogether) << file;
        // Each length from 1 to 90 ends the list at another height of the page, so the block meets
        // a wide range of room left below the list.
        for (int employees = 1; employees <= 90; ++employees) {
            SCOPED_TRACE(std::string(file) + " with " + std::to_string(employees) + " employees");
            // A fresh copy each time, because the lines cut below are needed again for the next
            // length.
            report::ReportContent content = all;
            // The first `employees` rows and the grand total.
            auto& lines = content.sections[0].lines;
            lines.erase(lines.begin() + employees, lines.end() - 1);
            const ReportPagePainter painter(content);
            // A set, so several spans on one page count once. The lines are counted as well,
            // because a block that lost some of them could still stand on one page.
            std::set<std::size_t> blockPages;
            std::size_t blockLines = 0;
            for (std::size_t page = 0; page < painter.pages().size(); ++page)
                for (const report::PageSpan& span : painter.pages()[page].spans)
                    if (span.section == 1 || span.section == 2) {
                        blockPages.insert(page);
                        // A span's end is one past its last line, so the difference is the number
                        // of lines it shows.
                        blockLines += span.end - span.first;
                    }
            EXPECT_EQ(blockPages.size(), 1u);
            EXPECT_EQ(blockLines, content.sections[1].lines.size() + content.sections[2].lines.size());
        }
    }

    // The attachment of 45 employees as it prints: its name on every page, the block on one page,
    // each payment by its name.
    db::RecordSet(database_, "Tabella3").deleteRows(46, 90);
    const QString pdf = pdfIn("allegato.pdf");
    DesktopReportEngine engine = printingTo(pdf);
    engine.setReportFileName("Vers.rpt");
    engine.setDestination(report::Destination::Printer);
    ASSERT_TRUE(engine.run()) << engine.lastError();
    const QStringList pages = pagesOf(pdfText(pdf));
    ASSERT_GE(pages.size(), 2);
    for (const QString& page : pages) EXPECT_TRUE(page.contains(QStringLiteral("Allegato A - Contributi e ritenute")));
    // The page of the block is found by one of its own lines; -1 means that no page holds it and
    // stops the test before the index is used.
    int blockPage = -1;
    for (int p = 0; p < pages.size(); ++p)
        if (pages[p].contains(QStringLiteral("I.R.PE.F."))) blockPage = p;
    ASSERT_GE(blockPage, 0);
    for (const char* line : {"INAIL da versare entro il", "Aliquota contributo previdenziale dipendente",
                             "Aliquota IRAP a carico Ente", "31-07-24", "23,80", "0,35"})
        EXPECT_TRUE(pages[blockPage].contains(QString::fromUtf8(line))) << line;
    // The pages are joined with nothing between them, since which page a payment falls on does not
    // matter here.
    const QString text = pagesOf(pdfText(pdf)).join(QString());
    // The name wraps in its column.
    EXPECT_TRUE(text.contains(QStringLiteral("Contributo Previdenziale a carico")));
    EXPECT_TRUE(text.contains(QStringLiteral("IRAP a carico Ente")));
    for (const char* code : {"Coprdi", "Coirap"}) EXPECT_FALSE(text.contains(QString::fromUtf8(code))) << code;
}

// The statement totals its shares as well as its amount.
TEST_F(ReportPrint, TheStatementTotalsTheStatesAndTheCommunesShares) {
    // One row of the statement holds every expense, each with its amount and the two shares, so
    // the totals come from fields side by side and not from rows.
    db::RecordSet header(database_, "Tabella5");
    header.addNew();
    header.setField("Comune", std::string("ROMA"));
    header.setField("Elezione", std::string("Politiche"));
    header.setField("Data", std::string("del 5 Giugno 2024"));
    header.update();
    db::RecordSet statement(database_, "Tabella9");
    statement.addNew();
    // For each expense, the names of the fields for the amount, the State's share and the
    // Commune's, then the amount in cents.
    const std::vector<std::tuple<const char*, const char*, const char*, std::int64_t>> lines{
        {"onorari", "Stato1", "Onorari1", 100000},
        {"straordinario", "Stato2", "Straordinario1", 50000},
        {"trasporti", "Stato7", "Trasporti1", 2501},
    };
    std::int64_t total = 0;
    for (const auto& [amount, state, commune, cents] : lines) {
        statement.setField(amount, core::Currency::fromRaw(cents * 100));
        // Halves an amount and leaves an odd cent to the Commune. In ten-thousandths, 2501 cents
        // give the State 125050 - 50 = 125000, which is 12,50, and the Commune 125100, which is
        // 12,51; together they are 25,01 again.
        statement.setField(state, core::Currency::fromRaw(cents * 50 - (cents % 2) * 50));
        statement.setField(commune, core::Currency::fromRaw(cents * 50 + (cents % 2) * 50));
        total += cents;
    }
    statement.setField("totale", core::Currency::fromRaw(total * 100));
    statement.setField("acconti", core::Currency::fromRaw(0));
    statement.setField("differenza", core::Currency::fromRaw(total * 100));
    statement.update();

    const QString pdf = pdfIn("rendiconto.pdf");
    DesktopReportEngine engine = printingTo(pdf);
    engine.setReportFileName("rendstamp.rpt");
    engine.setDestination(report::Destination::Printer);
    ASSERT_TRUE(engine.run()) << engine.lastError();
    // 1.000,00 + 500,00 + 25,01: the State 500,00 + 250,00 + 12,50, the Commune 500,00 + 250,00 + 12,51.
    const QString text = pdfText(pdf, {QStringLiteral("-layout")});
    static const QRegularExpression totalLine(QStringLiteral("Totale rendiconto\\s+1\\.525,01\\s+762,50\\s+762,51\\n"));
    EXPECT_TRUE(totalLine.match(text).hasMatch()) << text.toStdString();
}

// A column whose cells hold only a dash has to go, heading and all, while the amounts that remain
// keep to their own headings.
TEST_F(ReportPrint, TheTariffTableLeavesOutItsEmptyExQualificaColumn) {
    db::RecordSet rows(database_, "Tabella1");
    for (const char* categoria : {"D7", "D6"}) {
        rows.addNew();
        rows.setField("Categoria", std::string(categoria));
        // Both rows carry the dash; one real value here would be a reason to keep the column.
        rows.setField("Exqualifica", std::string("-"));
        rows.setField("Diurno", std::string("1.234,50"));
        rows.setField("FestNo", std::string("7,00"));
        rows.setField("NottFe", std::string(""));
        rows.update();
    }
    const QString pdf = pdfIn("tariffe.pdf");
    DesktopReportEngine engine = printingTo(pdf);
    engine.setReportFileName("tariffe.rpt");
    engine.setDestination(report::Destination::Printer);
    ASSERT_TRUE(engine.run()) << engine.lastError();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Comune di ROMA")));
    EXPECT_TRUE(text.contains(QStringLiteral("Compensi orari per lavoro straordinario dei dipendenti")));
    EXPECT_TRUE(text.contains(QStringLiteral("Pagina 1 di 1")));
    EXPECT_FALSE(text.contains(QStringLiteral("Ex qualifica")));
    // No dash may stand anywhere in the text, so any new heading or title with a hyphen in this
    // report would fail here too.
    EXPECT_FALSE(text.contains(QLatin1Char('-'))) << text.toStdString();
    const auto edges = wordRightEdges(pdf);
    // One for each of the two rows. The count is checked first because the edge of one of them is
    // read next.
    ASSERT_EQ(edges.count(QStringLiteral("1.234,50")), 2u);
    const auto long1 = edges.find(QStringLiteral("1.234,50"));
    const auto heading = edges.find(QStringLiteral("diurno"));   // the second line of "Feriale diurno"
    ASSERT_NE(heading, edges.end());
    EXPECT_NEAR(long1->second, heading->second, 0.5);   // the amounts sit under their right-aligned heading
}

// Runs the report to the screen, takes its source away, and then works the window by keys alone:
// save, turn the pages, close.
TEST_F(ReportPrint, ThePreviewShowsThePagesAsTheyPrintAndAnswersTheKeyboard) {
    addPayments(100);
    DesktopReportEngine engine = printingTo(pdfIn("unused.pdf"));
    engine.setReportFileName("versamenti.rpt");
    engine.setWindowTitle("Versamenti");
    engine.setDestination(report::Destination::Window);
    ASSERT_TRUE(engine.run()) << engine.lastError();
    // The preview holds the rows as they were at the run, also once the printout removed them.
    database_.reset();
    // With the database file gone as well, paging and saving below can draw only on what the
    // preview holds in memory.
    fs::remove(db::reportDatabasePath(root_ / "Stampe"));
    ASSERT_EQ(engine.openPreviews().size(), 1u);
    ReportPreview& preview = *engine.openPreviews().back();
    // Focus and keys need a window that is really on the screen, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Versamenti"));
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(preview.frameGeometry()));
    EXPECT_EQ(preview.pageCount(), 3);
    EXPECT_EQ(preview.view().pageCount(), 3);

    const QString saved = pdfIn("anteprima.pdf");
    ASSERT_TRUE(preview.saveAsPdf(saved));
    // Each page has one page number, so three of them stand for three saved pages.
    EXPECT_EQ(pdfText(saved).count(QStringLiteral("Pagina ")), 3);

    QPushButton* next = nullptr;
    QPushButton* close = nullptr;
    for (QPushButton* button : preview.findChildren<QPushButton*>()) {
        // This button has an icon and no text, so it is found by its tip, while the close button
        // is found by its text.
        if (button->toolTip() == QStringLiteral("Pagina successiva")) next = button;
        if (button->text() == QStringLiteral("Chiudi")) close = button;
    }
    ASSERT_TRUE(next && close);
    // Enter presses the focused button, whichever it is.
    QLabel* pageNumber = nullptr;
    for (QLabel* label : preview.findChildren<QLabel*>())
        if (label->text().startsWith(QStringLiteral("Pagina"))) pageNumber = label;
    ASSERT_NE(pageNumber, nullptr);
    EXPECT_EQ(pageNumber->text(), QStringLiteral("Pagina 1 di 3"));
    // The button needs the focus first: the keys below are meant to press it, not a default button
    // of the dialog.
    next->setFocus();
    QTest::keyClick(next, Qt::Key_Return);
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_EQ(pageNumber->text(), QStringLiteral("Pagina 2 di 3"));
    // The keypad's Enter is a different key code from Return, and both have to work.
    QTest::keyClick(next, Qt::Key_Enter);
    EXPECT_EQ(preview.currentPage(), 3);
    // Still open, so neither key reached the close button.
    EXPECT_TRUE(preview.isVisible());
    // Esc closes the preview, wherever the focus is.
    preview.view().setFocus();
    // The key is sent to the pages, not to the dialog, so it must pass through them to close the
    // window. The window deletes itself on closing, so `preview` is not used after this.
    QTest::keyClick(&preview.view(), Qt::Key_Escape);
    EXPECT_TRUE(engine.openPreviews().empty());

    // The same engine goes on after a preview was closed; a report that does not exist makes the
    // run fail with a message naming it.
    engine.setReportFileName("nessuno.rpt");
    EXPECT_FALSE(engine.run());
    EXPECT_EQ(engine.lastError(), "Report inesistente: nessuno.rpt");
}

// Sets neither a destination nor a window title: the run has to open a preview by itself and take
// the title from the report.
TEST_F(ReportPrint, EnterOnTheCloseButtonClosesThePreview) {
    DesktopReportEngine engine = printingTo(pdfIn("unused.pdf"));
    engine.setReportFileName("tariffe.rpt");
    ASSERT_TRUE(engine.run()) << engine.lastError();
    ReportPreview& preview = *engine.openPreviews().back();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Compensi orari per lavoro straordinario dei dipendenti"));
    for (QPushButton* button : preview.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Chiudi")) {
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Return);
        }
    EXPECT_TRUE(engine.openPreviews().empty());
}

// A report of hundreds of pages: the preview opens on its first page, drawn, and pages through to
// the last and back, with the page number following.
TEST_F(ReportPrint, ThePreviewOfALongReportShowsItsFirstPageAndTurnsItsPages) {
    // Enough payments for more than 300 pages, as checked below, so the preview is tried on a
    // report of real length.
    addPayments(20000);
    DesktopReportEngine engine = printingTo(pdfIn("unused.pdf"));
    engine.setReportFileName("versamenti.rpt");
    engine.setWindowTitle("Versamenti");
    ASSERT_TRUE(engine.run()) << engine.lastError();
    ASSERT_EQ(engine.openPreviews().size(), 1u);
    ReportPreview& preview = *engine.openPreviews().back();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    const int pages = preview.pageCount();
    ASSERT_GT(pages, 300);
    EXPECT_EQ(preview.currentPage(), 1);

    QLabel* pageNumber = nullptr;
    QPushButton* next = nullptr;
    QPushButton* previous = nullptr;
    QPushButton* zoomIn = nullptr;
    for (QLabel* label : preview.findChildren<QLabel*>())
        if (label->text().startsWith(QStringLiteral("Pagina"))) pageNumber = label;
    for (QPushButton* button : preview.findChildren<QPushButton*>()) {
        if (button->toolTip() == QStringLiteral("Pagina successiva")) next = button;
        // Both arrow buttons and their tips differ by one word only, so the whole tip is compared.
        if (button->toolTip() == QStringLiteral("Pagina precedente")) previous = button;
        if (button->toolTip() == QStringLiteral("Ingrandisci")) zoomIn = button;
    }
    ASSERT_TRUE(pageNumber && next && previous && zoomIn);
    EXPECT_EQ(pageNumber->text(), QStringLiteral("Pagina 1 di %1").arg(pages));

    // The first page is on the screen with its ink: dark text on the white sheet.
    const QImage shown = preview.view().viewport()->grab().toImage();
    // Looks at every second pixel both ways, a quarter of them, which is enough to tell a drawn
    // page from an empty one. The grey ground is lighter than the threshold of 60 and does not
    // count.
    int dark = 0;
    for (int y = 0; y < shown.height(); y += 2)
        for (int x = 0; x < shown.width(); x += 2)
            if (qGray(shown.pixel(x, y)) < 60) ++dark;
    EXPECT_GT(dark, 200);

    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_EQ(pageNumber->text(), QStringLiteral("Pagina 2 di %1").arg(pages));
    // Jumps straight to the end; turning hundreds of pages by clicks would add nothing.
    preview.view().setCurrentPage(pages);
    EXPECT_EQ(preview.currentPage(), pages);
    // One argument fills both places of the text, so for the last page it reads the same number
    // twice.
    EXPECT_EQ(pageNumber->text(), QStringLiteral("Pagina %1 di %1").arg(pages));
    QTest::mouseClick(next, Qt::LeftButton);   // nothing after the last page
    EXPECT_EQ(preview.currentPage(), pages);
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(preview.currentPage(), pages - 1);
    // Zooming keeps the page in view.
    const double scale = preview.view().pixelsPerPoint();
    QTest::mouseClick(zoomIn, Qt::LeftButton);
    EXPECT_GT(preview.view().pixelsPerPoint(), scale);
    EXPECT_EQ(preview.currentPage(), pages - 1);
    preview.view().setFocus();
    QTest::keyClick(&preview.view(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&preview.view(), Qt::Key_Escape);
    EXPECT_TRUE(engine.openPreviews().empty());
}

// Many runs to paper in one action of the person (a list per polling station) make one document,
// each run from a new page with its own heading, and the person is told once where it went.
TEST_F(ReportPrint, RunsToPaperOfOneActionMakeOneDocumentAndOneNotice) {
    addPayments(100);
    const QString pdf = pdfIn("gathered.pdf");
    int notices = 0;
    // Built here and not by printingTo, because the notices have to be counted and not only kept.
    DesktopReportEngine engine([&](const QString& text) {
        told_ = text;
        ++notices;
    },
                               [pdf](const fs::path&, const QString&) { return PrintOutput{pdfPrinter(pdf), pdf}; });
    engine.gatherRunsToPaper(true);
    engine.setDestination(report::Destination::Printer);
    // A report of one page, one of three and the first again: five pages, in which the same report
    // appears twice and must not be merged.
    for (const char* report : {"tariffe.rpt", "versamenti.rpt", "tariffe.rpt"}) {
        engine.setReportFileName(report);
        ASSERT_TRUE(engine.run()) << engine.lastError();
    }
    EXPECT_EQ(notices, 0);   // the action is not over yet
    // The action ends when control returns to the event loop. Letting it run once completes the
    // document, so the file is read only after this.
    QCoreApplication::processEvents();
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(told_.contains(pdf));

    QStringList pages = pdfText(pdf).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    ASSERT_EQ(pages.size(), 5);
    const QString tariffs = QStringLiteral("Compensi orari per lavoro straordinario dei dipendenti");
    // Page numbers belong to each run: the first page of a document of five still reads "Pagina 1
    // di 1".
    EXPECT_TRUE(pages[0].contains(tariffs) && pages[0].contains(QStringLiteral("Pagina 1 di 1")));
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Elenco dei versamenti")));
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Comune di ROMA")));
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Pagina %1 di 3").arg(p)));
    }
    EXPECT_TRUE(pages[4].contains(tariffs) && pages[4].contains(QStringLiteral("Pagina 1 di 1")));

    // The next action starts a document of its own.
    engine.setReportFileName("tariffe.rpt");
    ASSERT_TRUE(engine.run()) << engine.lastError();
    QCoreApplication::processEvents();
    EXPECT_EQ(notices, 2);
    // One page only: the second action replaced the file at the same place and added nothing to
    // the first document.
    EXPECT_EQ(pdfText(pdf).count(QStringLiteral("Pagina ")), 1);
}

// The payments form's complete list of documents, from its own buttons to the preview's pages.
class PaymentsListPreview : public smoke::SmokeFixture {};

// Writes the election's files as the program keeps them, starts the whole program, works the
// payments form with mouse clicks and checks the preview's pages through a saved PDF.
TEST_F(PaymentsListPreview, TheCompleteListShowsEveryDocumentOfTheElectionWithItsAmount) {
    ASSERT_TRUE(prepareDataRoot(root_).isEmpty());
    // The stored name already begins with "COMUNE DI", and the heading puts "Comune di" before it
    // all the same, which is why the expected text holds it twice.
    std::ofstream(root_ / "Params" / "Ente.dat") << "COMUNE DI BORVANTIDE" << std::string(40, ' ');
    const fs::path folder = core::elezioniDir() / "Politiche" / "05-06-24";
    // The folders for the kind of election and its date have to exist before the record files are
    // opened in them.
    fs::create_directories(folder);
    core::EmployeeOvertimeRecord employee;
    employee.set(core::EmployeeOvertimeRecord::Dipendenti, 1);
    // The contribution due, which the contribution's document carries.
    employee.set(core::EmployeeOvertimeRecord::CpDip, core::Currency::fromRaw(152500));
    core::RecordFile::open(folder, "05-06-24.tvd", employee.kSize).append(employee);
    struct Document {
        const char* kind;
        const char* paper;
        std::int64_t amountRaw;   // ten-thousandths
        int number;
        const char* date;
    };
    core::RecordFile documents = core::RecordFile::open(folder, "Versum.tvd", core::VersumRecord::kSize);
    // One document with a number and one with number 0, of two kinds and two papers, so the list
    // has to name each correctly. The amounts print as 15,25 and 39,54.
    for (const Document& d : {Document{"Coprdi", "Mandato di pagamento", 152500, 12, "12-06-24"},
                              Document{"Inps", "Mod. F24", 395400, 0, "01-08-24"}}) {
        core::VersumRecord record;
        record.set(core::VersumRecord::Mother, d.kind);
        record.set(core::VersumRecord::Son, d.paper);
        record.set(core::VersumRecord::Importo, core::Currency::fromRaw(d.amountRaw));
        record.set(core::VersumRecord::Numero, d.number);
        record.set(core::VersumRecord::Data, d.date);
        record.set(core::VersumRecord::Sonocosi, "in originale e copia autenticata");
        ASSERT_TRUE(documents.append(record));
    }

    // The forms are registered before the program that is built on this registry starts, since the
    // form is looked up by name later.
    program::registerProgramForms(registry_);
    DesktopProgram program(registry_);
    ASSERT_TRUE(program.start());
    program.actions().advanceClock(5000);   // the splash window's time
    // The cast is not checked at run time: it relies on this name belonging to that form. The test
    // for null catches only a name that is not found.
    auto* form = static_cast<payments::frmVersamenti*>(program.app().form("frmVersamenti"));
    ASSERT_NE(form, nullptr);
    form->show();
    // The election is picked before its date, and both are read back, so a wrong choice shows here
    // and not as a missing line in the list.
    ASSERT_TRUE(program.actions().pick(form->Combo1, 0).done);   // "Politiche"
    ASSERT_EQ(form->Combo1.text(), "Politiche");
    ASSERT_TRUE(program.actions().pick(form->Combo2, 0).done);
    ASSERT_EQ(form->txtDataEle.text(), "05-06-24");
    // Three clicks in this order: the preview button, the check box for the list, and the button
    // that shows it on the screen.
    QTest::mouseClick(widgetOf<QPushButton>(program, form->cmdAnteprima), Qt::LeftButton);
    QTest::mouseClick(widgetOf<QCheckBox>(program, form->Check15), Qt::LeftButton);
    QTest::mouseClick(widgetOf<QPushButton>(program, form->cmdVideo), Qt::LeftButton);

    // When no preview opened, the texts of the message boxes shown meanwhile are printed, as they
    // usually tell why.
    ASSERT_EQ(program.reportEngine().openPreviews().size(), 1u) << boxTexts_.join(QStringLiteral(" | ")).toStdString();
    ReportPreview& preview = *program.reportEngine().openPreviews().back();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    EXPECT_EQ(preview.pageCount(), 1);
    const QString saved = QString::fromStdString((root_ / "elenco.pdf").string());
    ASSERT_TRUE(preview.saveAsPdf(saved));
    const QString text = pdfText(saved);
    // The comparison minds the case: "INPS" is the printed name, while the stored code "Inps" must
    // not appear, as checked further down.
    for (const char* shown : {"Elenco dei versamenti di contributi e ritenute", "Comune di COMUNE DI BORVANTIDE",
                              "Elezioni Politiche del 5 Giugno 2024", "Contributo Previdenziale a carico dipendente",
                              "Mandato di pagamento", "12-06-24", "15,25", "INPS", "Mod. F24", "01-08-24", "39,54",
                              "in originale e copia autenticata", "Importi dovuti", "I.R.PE.F."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    // The kinds print by their names, not by the codes the documents store.
    for (const char* code : {"Coprdi", "Inps", "Cofocrdi", "Irpef"}) EXPECT_FALSE(text.contains(QString::fromUtf8(code))) << code;
    // The rows were the run's own: the report tables are empty again.
    EXPECT_EQ(db::RecordSet(db::Database::open(db::reportDatabasePath(root_ / "Stampe")), "Tabella11").rowCount(), 0);
    // The window is closed before the program ends, so the preview does not outlast the engine
    // that opened it.
    preview.close();
    program.app().end();
}

}  // namespace
}  // namespace desktop
