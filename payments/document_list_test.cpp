/*
 * Checks the list blocks line by line against written-out expectations, and the way back from a
 * line to its record number. The fixture holds documents of three kinds in mixed order, so the
 * number of a Coprdi document differs from its place in its block. The expected texts are built
 * from padded pieces, because the list prints the stored fields with their filling blanks.
 */
#include "payments/document_list.h"

#include <gtest/gtest.h>

namespace payments {
namespace {

using core::VersumRecord;

// `raw` counts ten-thousandths, so 152500 is 15,25.
VersumRecord document(const char* kind, const char* son, const char* percent, std::int64_t raw, std::int32_t number,
                      const char* date, const char* clause) {
    VersumRecord r;
    r.set(VersumRecord::Mother, kind);
    r.set(VersumRecord::Son, son);
    r.set(VersumRecord::Percent, percent);
    r.set(VersumRecord::Importo, core::Currency::fromRaw(raw));
    r.set(VersumRecord::Numero, number);
    r.set(VersumRecord::Data, date);
    r.set(VersumRecord::Sonocosi, clause);
    return r;
}

// The blanks fill each text to its field: 20 + 7 and 8 + 19 make the 27 of Son, 28 + 4 the 32 of
// Sonocosi.
const std::string kOrder = std::string("Mandato di pagamento") + std::string(7, ' ');
const std::string kF24 = std::string("Mod. F24") + std::string(19, ' ');
const std::string kOriginal = "in originale e copia autenticata";
const std::string kDuplicate = std::string("in duplice copia autenticata") + std::string(4, ' ');
const std::string kSeparator(46, '_');

class DocumentListTest : public ::testing::Test {
protected:
    // Record 1 an INPS F24, 2 a Coprdi order, 3 an INAIL due date, 4 a Coprdi F24.
    std::vector<VersumRecord> documents{
        document("Inps", "Mod. F24", "", 395400, 0, "01-08-24", kDuplicate.c_str()),
        document("Coprdi", "Mandato di pagamento", "%8,85", 152500, 12, "12-06-24", kOriginal.c_str()),
        document("Inail", "", "", 8700, 0, "31-07-24", ""),
        document("Coprdi", "Mod. F24", "%9", 99900, 0, "16-07-24", kDuplicate.c_str()),
    };
};

TEST_F(DocumentListTest, AContributionBlockHasTheFirstDocumentsRateAndAmountThenEachDocumentLine) {
    // Rate and amount come from record 2, the first Coprdi document; the "%9" and 9,99 of record 4
    // do not appear.
    const std::vector<std::string> expected{
        "CONTRIBUTO PREVIDENZIALE A CARICO DIPENDENTE %8,85 ",
        "   importo versato  15,25",
        " ",
        kOrder + "  n.12  del 12-06-24   " + kOriginal + std::string(10, ' ') + "2",
        " ",
        kF24 + "         n.    0  del 16-07-24   " + kDuplicate + std::string(10, ' ') + "4",
        " ",
        kSeparator,
        " ",
    };
    EXPECT_EQ(documentListBlock(PaymentKind::Coprdi, documents, PaymentMode::Normal, ""), expected);
}

TEST_F(DocumentListTest, TheAdjustmentListWritesEveryOrderAndF24LineAlike) {
    const auto lines = documentListBlock(PaymentKind::Coprdi, documents, PaymentMode::Adjustment, "");
    // Checked before indexing: lines[5] is the second document line, after three heading lines,
    // the first document line and a blank one.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[5], kF24 + "  n.0  del 16-07-24   " + kDuplicate + std::string(10, ' ') + "4");
}

TEST_F(DocumentListTest, InailAndInpsShowTheTotalOfTheirBoxAndTheirDatesBetweenBlankLines) {
    // The third line is empty while the later spacers hold one blank, and the comparison tells the
    // two apart.
    const std::vector<std::string> inail{
        "INAIL", "importo versato  0,87", "", "verrà versata l'imposta",
        " ",     "in data 31-07-24" + std::string(100, ' ') + "3", " ", kSeparator, " ",
    };
    EXPECT_EQ(documentListBlock(PaymentKind::Inail, documents, PaymentMode::Normal, "0,87"), inail);
    const std::vector<std::string> inps{
        "INPS", "importo versato  39,54", "", "verrà versata l'imposta",
        " ",    kF24 + " in data 01-08-24" + std::string(100, ' ') + "1", " ", kSeparator, " ",
    };
    EXPECT_EQ(documentListBlock(PaymentKind::Inps, documents, PaymentMode::Normal, "39,54"), inps);
}

TEST_F(DocumentListTest, AKindWithoutDocumentsIsTheSeparatorAloneAndCaseMatters) {
    // The kind is written in capitals, so the record does not count as a Coirap document and the
    // block gets no heading.
    documents.push_back(document("COIRAP", "Mod. F24", "%8,5", 100, 0, "16-07-24", kOriginal.c_str()));
    const std::vector<std::string> expected{kSeparator, " "};
    EXPECT_EQ(documentListBlock(PaymentKind::Coirap, documents, PaymentMode::Normal, ""), expected);
}

TEST(PickedRecordNumberTest, OnlyDocumentLinesGiveTheirLastFourCharacters) {
    // A number shorter than four characters brings blanks with it. The line ending in "7 " is
    // trimmed first, so it gives "   7" and not "  7 ".
    const struct {
        std::string line;
        std::optional<std::string> number;
    } cases[] = {
        {kOrder + "  n.12  del 12-06-24   " + kOriginal + std::string(10, ' ') + "12", "  12"},
        {"in data 31-07-24" + std::string(100, ' ') + "7 ", "   7"},
        {kF24 + " in data 01-08-24" + std::string(100, ' ') + "1234", "1234"},
        {"INAIL", std::nullopt},
        {"   importo versato  15,25", std::nullopt},
        {kSeparator, std::nullopt},
        {" ", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(pickedRecordNumber(c.line), c.number) << c.line;
}

}  // namespace
}  // namespace payments
