/*
 * Drives the deletion window frmCancella through simulated clicks, picks and typing, and checks
 * both what it shows and what is left on disk. A typical test puts files under the data root,
 * opens the form, picks a type and a date, searches, ticks boxes and then starts the deletion. The
 * search decides which boxes can be ticked, so files put there later count only after another
 * search. The groups found and ticked decide whether the form asks about those groups alone or
 * about the whole election and its folder. A deletion, a changed pick or the removal of the last
 * tick brings the form back to an idle state, checked by one shared helper.
 */
#include "shell/forms/frm_cancella.h"

#include "shell/forms/shell_form_test.h"

#include "core/file_numbers.h"
#include "core/record_file.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace shell {
namespace {

// What a deletion of the groups ticked, not the whole folder, asks and then tells once done.
constexpr const char* kTickedGroupsDeleted =
    "CANCELLAZIONE FILE: ATTENZIONE!\rSTATE PER CANCELLARE IN MODO DEFINITIVO\r"
    "I FILE RELATIVI ALLE OPZIONI SELEZIONATE\rCONTINUARE?\n"
    "Cancellazione: Eseguita con successo!\n";

class CancellaTest : public testing::ShellFormTest {
protected:
    // Ends in a slash because file names are appended to it as they are. The tests that pick
    // "Politiche" and "05-06-22" reach the files stored here.
    static constexpr const char* kElection = "Elezioni/Politiche/05-06-22/";

    // Tests that expect a group to be found pass a size: Seggi.tvd with 216 bytes enables Check4,
    // Rendi.tvd with 152 bytes enables Check9. The content is filler.
    void putElectionFile(const std::string& name, std::size_t bytes = 10) {
        put(kElection + name, std::string(bytes, 'x'));
    }
    bool has(const std::string& name) const { return exists(kElection + name); }

    frmCancella& openForm() {
        frmCancella& f = app.form<frmCancella>();
        f.show();
        return f;
    }
    // The type has to be picked first: that pick fills Combo2 with the dates of the type, and only
    // then can findItem look the date up there.
    void pickElection(frmCancella& f, std::string_view type, std::string_view date) {
        user.pick(f.Combo1, f.Combo1.findItem(type));
        user.pick(f.Combo2, f.Combo2.findItem(date));
    }
    // Which boxes can be ticked, as "1 2 " for Check1 and Check2.
    static std::string enabledBoxes(frmCancella& f) {
        std::string out;
        int n = 1;
        for (ui::CheckBox* box : {&f.Check1, &f.Check2, &f.Check3, &f.Check4, &f.Check5, &f.Check6, &f.Check7,
                                  &f.Check8, &f.Check9}) {
            if (box->enabled()) out += std::to_string(n) + " ";
            // Counted for disabled boxes too, so the number stays that of the box: with only
            // Check1 and Check4 enabled the result is "1 4 ", trailing blank included.
            ++n;
        }
        return out;
    }
    // The state before a search and after a reset. Label2 is left out because it differs between
    // the two: empty until something has been ticked, "0" once the ticks are gone. The texts of
    // the pickers are left to the tests as well.
    void expectIdle(frmCancella& f) {
        EXPECT_EQ(enabledBoxes(f), "");
        EXPECT_FALSE(f.cmdEsegui.enabled());
        EXPECT_TRUE(f.Combo1.enabled());
        EXPECT_TRUE(f.Combo2.enabled());
        EXPECT_TRUE(f.cmdRicerca.enabled());
        EXPECT_EQ(f.Label1.caption(), "0");
        EXPECT_FALSE(f.searchedElection());
    }
};

TEST_F(CancellaTest, PickersListTypesThenTheDatesOfTheType) {
    put("Elezioni/Politiche/25-09-22/x.tvd");
    put("Elezioni/Politiche/05-06-22/x.tvd");
    put("Elezioni/Politiche/.hidden/x.tvd");
    put("Elezioni/comunali/01-01-20/x.tvd");
    put("Elezioni/Europee/x.tvd");
    frmCancella& f = openForm();
    ASSERT_EQ(f.Combo1.listCount(), 3);
    // The order ignores case: "comunali" comes before "Europee" and "Politiche", while a plain
    // byte comparison would put the lower-case name last. The folder .hidden must not show up
    // among the dates further down.
    EXPECT_EQ(f.Combo1.list(0), "comunali");
    EXPECT_EQ(f.Combo1.list(2), "Politiche");

    user.pick(f.Combo1, 2);
    ASSERT_EQ(f.Combo2.listCount(), 2);
    EXPECT_EQ(f.Combo2.list(0), "05-06-22");
    EXPECT_EQ(f.Combo2.list(1), "25-09-22");
    user.pick(f.Combo1, 0);  // another type: only its dates
    ASSERT_EQ(f.Combo2.listCount(), 1);
    EXPECT_EQ(f.Combo2.list(0), "01-01-20");
    user.pick(f.Combo1, 1);  // a type folder without dates
    EXPECT_EQ(f.Combo2.listCount(), 1);  // the plain file is offered like a folder
}

TEST_F(CancellaTest, WithoutElectionsThePickersStayEmpty) {
    frmCancella& f = openForm();
    EXPECT_EQ(f.Combo1.listCount(), 0);
    expectIdle(f);
    EXPECT_EQ(f.Label2.caption(), "");
}

TEST_F(CancellaTest, SearchWithoutADateSaysSoAndEnablesNothing) {
    frmCancella& f = openForm();
    user.click(f.cmdRicerca);
    EXPECT_EQ(takeMessages(), "Errore: Inserire la data dell'elezione\n");
    expectIdle(f);
}

TEST_F(CancellaTest, TypedNamesOutsideTheElectionsAreRefusedWithoutTouchingTheDisk) {
    put("Elezioni/Politiche/05-06-22/Seggi.tvd", "x");
    frmCancella& f = openForm();
    // Each pair breaks the rule in its own way: a parent folder as type, a parent step in the
    // date, slashes inside the date, a blank date, a type that has no folder, and a type that
    // reaches down into a date folder.
    const std::pair<std::string, std::string> cases[] = {
        {"..", "05-06-22"}, {"Politiche", "../05-06-22"}, {"Politiche", "05/06/22"}, {"Politiche", " "},
        {"Sconosciute", "05-06-22"}, {"Politiche/05-06-22", "x"},
    };
    for (const auto& [type, date] : cases) {
        user.replaceText(f.Combo1, type);
        user.replaceText(f.Combo2, date);
        user.click(f.cmdRicerca);
        EXPECT_EQ(takeMessages(), "Errore: Inserire la data dell'elezione\n") << type << " " << date;
        EXPECT_EQ(enabledBoxes(f), "") << type << " " << date;
    }
    // The four entries are Elezioni, Politiche, 05-06-22 and Seggi.tvd. A folder made for a
    // refused name, or a file left by a search in the election, would raise the count.
    EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(root()), {}), 4);
}

TEST_F(CancellaTest, SearchOfAnOvertimeElectionAndDeletionOfTheWholeFolder) {
    putElectionFile("05-06-22.tvd", 301);
    putElectionFile("Meirinc.tvd");
    putElectionFile("Congs1.tvd");
    put("Elezioni/Politiche/25-09-22/Seggi.tvd", "x");
    frmCancella& f = openForm();
    pickElection(f, "Politiche", "05-06-22");
    user.click(f.cmdRicerca);
    // Three files are stored, but only the 301-byte one named after the date makes a group. Check1
    // is enabled along with it and is not counted in Label1, hence two boxes and a count of 1.
    EXPECT_EQ(enabledBoxes(f), "1 2 ");
    EXPECT_EQ(f.Label1.caption(), "1");
    EXPECT_TRUE(has("SpecSufr.tvd"));  // the probes leave empty files

    user.click(f.Check2);
    EXPECT_EQ(f.Label2.caption(), "1");
    EXPECT_TRUE(f.cmdEsegui.enabled());
    // A tick locks the pickers and the search button, so the election cannot change under a choice
    // already made.
    EXPECT_FALSE(f.Combo1.enabled());
    EXPECT_FALSE(f.cmdRicerca.enabled());

    // Given before the click, because the question comes up while the click is still being
    // handled.
    answer(ui::MsgAnswer::Yes);
    user.click(f.cmdEsegui);
    // One group found and one ticked means everything is ticked, so the question names the whole
    // election and its folder, although Check1 was never clicked. In the expected text \r breaks
    // lines inside a box and \n ends each box.
    EXPECT_EQ(takeMessages(),
              "CANCELLAZIONE FILE: ATTENZIONE!\rSTATE PER CANCELLARE IN MODO DEFINITIVO\r"
              "TUTTI I FILE DELL'ELEZIONE Politiche DEL 05-06-22\rE LA SUA CARTELLA\rCONTINUARE?\n"
              "Cancellazione: Eseguita con successo!\n");
    EXPECT_FALSE(exists("Elezioni/Politiche/05-06-22"));
    EXPECT_TRUE(exists("Elezioni/Politiche/25-09-22/Seggi.tvd"));
    expectIdle(f);
    EXPECT_EQ(f.Label2.caption(), "0");
    EXPECT_EQ(f.Check2.value(), 0);
    ASSERT_EQ(f.Combo2.listCount(), 1);  // the removed date is gone from the list
    EXPECT_EQ(f.Combo2.text(), "");
}

// Another window stores into the election after the search: the deletion does not go by the groups
// the search found (one group found takes the whole folder), it searches again and deletes nothing
// until confirmed over what the election now holds.
TEST_F(CancellaTest, AGroupFilledInAnotherWindowAfterTheSearchIsNotDeletedWithTheFolder) {
    putElectionFile("05-06-22.tvd", 301);
    frmCancella& f = openForm();
    pickElection(f, "Politiche", "05-06-22");
    user.click(f.cmdRicerca);
    ASSERT_EQ(f.Label1.caption(), "1");
    user.click(f.Check2);

    // The statement entered in another window.
    {
        // Written straight to disk, past the form, as one whole record of 152 bytes. The inner
        // block destroys the file object before the deletion is clicked.
        core::RecordFile statement = core::RecordFile::open(root(), std::string(kElection) + "Rendi.tvd", 152);
        ASSERT_TRUE(statement.write(1, std::vector<std::uint8_t>(152, 'x')));
    }
    // No answer is prepared: the form must notice the change and stop before it asks anything.
    user.click(f.cmdEsegui);
    EXPECT_EQ(takeMessages(),
              "Cancellazione: Cancellazione non eseguita. Il file Elezioni/Politiche/05-06-22/Rendi.tvd \u00e8 stato "
              "modificato in un'altra finestra. I dati sono stati caricati di nuovo.\n");
    EXPECT_TRUE(has("05-06-22.tvd"));
    EXPECT_TRUE(has("Rendi.tvd"));
    // Searched again: the statement is a group of its own, the tick on the overtime stands.
    EXPECT_EQ(f.Label1.caption(), "2");
    EXPECT_EQ(enabledBoxes(f), "1 2 9 ");
    EXPECT_EQ(f.Check2.value(), 1);
    EXPECT_TRUE(f.cmdEsegui.enabled());

    answer(ui::MsgAnswer::Yes);
    user.click(f.cmdEsegui);
    // Now one group of two is ticked, so the same tick that stood for the whole folder at the
    // first click asks for the ticked group only.
    EXPECT_EQ(takeMessages(), kTickedGroupsDeleted);
    EXPECT_FALSE(has("05-06-22.tvd"));
    // Compared byte for byte, since neither the second search nor the deletion next to it may
    // alter the statement.
    EXPECT_EQ(raw(std::string(kElection) + "Rendi.tvd"), std::string(152, 'x'));
}

TEST_F(CancellaTest, PartialDeletionOfOneGroup) {
    putElectionFile("Congs.tvd", 145);
    putElectionFile("Congs1.tvd", 145);
    putElectionFile("Seggi.tvd", 216);
    frmCancella& f = openForm();
    pickElection(f, "Politiche", "05-06-22");
    user.click(f.cmdRicerca);
    // Congs1.tvd adds no group of its own: Label1 counts two, Check3 for Congs.tvd and Check4 for
    // Seggi.tvd. It must also survive the deletion of Check3's group, despite the similar name.
    EXPECT_EQ(enabledBoxes(f), "1 3 4 ");
    EXPECT_EQ(f.Label1.caption(), "2");

    user.click(f.Check3);
    answer(ui::MsgAnswer::Yes);
    user.click(f.cmdEsegui);
    EXPECT_EQ(takeMessages(), kTickedGroupsDeleted);
    EXPECT_FALSE(has("Congs.tvd"));
    EXPECT_TRUE(has("Congs1.tvd"));
    EXPECT_TRUE(has("Seggi.tvd"));
    expectIdle(f);
}

TEST_F(CancellaTest, AllOptionsTicksOnlyTheGroupsFoundAndTakesTheFolder) {
    putElectionFile("Rendi.tvd", 152);
    putElectionFile("Versum.tvd", 95);
    frmCancella& f = openForm();
    pickElection(f, "Politiche", "05-06-22");
    user.click(f.cmdRicerca);
    user.click(f.Check1);
    EXPECT_EQ(f.Check8.value(), 1);
    EXPECT_EQ(f.Check9.value(), 1);
    // Check2 has no files here, so "all" passes it by. Label2 then counts the two groups ticked
    // and leaves Check1 itself out.
    EXPECT_EQ(f.Check2.value(), 0);
    EXPECT_EQ(f.Label2.caption(), "2");
    user.click(f.Check9);  // one group unticked: "all" still stands for the whole folder
    EXPECT_EQ(f.Label2.caption(), "1");
    answer(ui::MsgAnswer::Yes);
    user.click(f.cmdEsegui);
    // With one tick of two the count alone would lead to the question for selected groups. Check1
    // is still ticked, and that is what takes the folder, including the unticked statement.
    EXPECT_NE(takeMessages().find("E LA SUA CARTELLA"), std::string::npos);
    EXPECT_FALSE(exists("Elezioni/Politiche/05-06-22"));
    EXPECT_TRUE(exists("Elezioni/Politiche"));
}

TEST_F(CancellaTest, AllOptionsAfterASearchThatFoundNothingTicksNothing) {
    // The file makes the date folder exist, so the search itself succeeds and finds no group,
    // unlike a search refused for a missing date.
    put(std::string(kElection) + "notes.txt");
    frmCancella& f = openForm();
    pickElection(f, "Politiche", "05-06-22");
    user.click(f.cmdRicerca);
    EXPECT_EQ(f.Label1.caption(), "0");
    user.click(f.Check1);
    // Still empty and not "0": the caption has not been written, so the click did not go through
    // the counting of ticks.
    EXPECT_EQ(f.Label2.caption(), "");
    EXPECT_FALSE(f.cmdEsegui.enabled());
}

TEST_F(CancellaTest, NoDeletesNothingAndKeepsTheChoice) {
    putElectionFile("Seggi.tvd", 216);
    putElectionFile("Rendi.tvd", 152);
    frmCancella& f = openForm();
    pickElection(f, "Politiche", "05-06-22");
    user.click(f.cmdRicerca);
    // The search leaves its numbered files open, here seen on number 2. The loop at the end checks
    // that numbers 1 to 8 are closed again even though the answer was No.
    EXPECT_TRUE(app.files().isOpen(2));
    user.click(f.Check4);
    answer(ui::MsgAnswer::No);
    user.click(f.cmdEsegui);
    takeMessages();
    EXPECT_TRUE(has("Seggi.tvd"));
    EXPECT_EQ(f.Check4.value(), 1);
    EXPECT_TRUE(f.cmdEsegui.enabled());
    // The tick is still there, so the pickers stay locked as they were before the question.
    EXPECT_FALSE(f.Combo2.enabled());
    for (int n = 1; n <= 8; ++n) EXPECT_FALSE(app.files().isOpen(n)) << n;
}

TEST_F(CancellaTest, RemovingTheLastTickReturnsToIdle) {
    putElectionFile("Seggi.tvd", 216);
    frmCancella& f = openForm();
    pickElection(f, "Politiche", "05-06-22");
    user.click(f.cmdRicerca);
    user.click(f.Check4);
    // The second click takes the tick away again, which brings the count from 1 back to 0 and
    // resets the form.
    user.click(f.Check4);
    EXPECT_EQ(f.Label2.caption(), "0");
    expectIdle(f);
    // Only the chosen date is cleared. The list of dates and the type stay, so another date of the
    // same type can be picked at once.
    EXPECT_EQ(f.Combo2.text(), "");
    EXPECT_EQ(f.Combo2.listCount(), 1);
    EXPECT_EQ(f.Combo1.text(), "Politiche");
}

TEST_F(CancellaTest, AnotherPickAfterTheSearchReturnsToIdle) {
    putElectionFile("Seggi.tvd", 216);
    put("Elezioni/Politiche/25-09-22/Rendi.tvd", std::string(152, 'x'));
    frmCancella& f = openForm();
    pickElection(f, "Politiche", "05-06-22");
    user.click(f.cmdRicerca);
    ASSERT_EQ(enabledBoxes(f), "1 4 ");
    user.pick(f.Combo2, f.Combo2.findItem("25-09-22"));
    expectIdle(f);

    // The pick that caused the reset also chose the new date, so the search can follow directly.
    // After typed text the election has to be picked again.
    user.click(f.cmdRicerca);
    ASSERT_EQ(enabledBoxes(f), "1 9 ");
    user.typeText(f.Combo2, "x");  // typing in the date box counts too
    expectIdle(f);

    pickElection(f, "Politiche", "25-09-22");
    user.click(f.cmdRicerca);
    // Politiche is the only type here, so item 0 is the one already picked: picking it again is
    // enough to drop the search.
    user.pick(f.Combo1, 0);  // the type picker as well
    expectIdle(f);

    pickElection(f, "Politiche", "25-09-22");
    user.click(f.cmdRicerca);
    user.typeText(f.Combo1, "x");  // and a type typed over the picked one
    expectIdle(f);
}

TEST_F(CancellaTest, WhatCouldNotBeDeletedIsNamedInsteadOfSuccess) {
    putElectionFile("Rendi.tvd", 152);
    putElectionFile("Seggi.tvd", 216);
    // A file outside every group: the deletion takes the group files but leaves this one, so the
    // folder is not empty and cannot go. The message then names the folder by type and date.
    putElectionFile("notes.txt");  // keeps the folder
    frmCancella& f = openForm();
    pickElection(f, "Politiche", "05-06-22");
    user.click(f.cmdRicerca);
    user.click(f.Check1);
    answer(ui::MsgAnswer::Yes);
    user.click(f.cmdEsegui);
    const std::string shown = takeMessages();
    EXPECT_EQ(shown.find("Eseguita con successo!"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Cancellazione: Cancellazione non completata. Non \u00e8 stato possibile eliminare:\r"
                         "Politiche/05-06-22\n"),
              std::string::npos)
        << shown;
    EXPECT_FALSE(has("Rendi.tvd"));
    EXPECT_TRUE(has("notes.txt"));
}

TEST_F(CancellaTest, CaptionsTurnRedUnderThePointer) {
    putElectionFile("Seggi.tvd", 216);
    frmCancella& f = openForm();
    pickElection(f, "Politiche", "05-06-22");
    user.click(f.cmdRicerca);
    EXPECT_EQ(f.Check4.foreColor(), ui::rgb(0, 0, 128));
    user.moveMouse(f.Check4);
    user.moveMouse(f.Check1);
    // Moving on to another box does not restore the first one, so both are red at this point. Only
    // the pointer reaching the form itself turns them back to dark blue.
    EXPECT_EQ(f.Check4.foreColor(), ui::rgb(255, 0, 0));
    EXPECT_EQ(f.Check1.foreColor(), ui::rgb(255, 0, 0));
    user.moveMouse(f);
    EXPECT_EQ(f.Check4.foreColor(), ui::rgb(0, 0, 128));
    EXPECT_EQ(f.Check1.foreColor(), ui::rgb(0, 0, 128));
}

TEST_F(CancellaTest, EsciClosesTheFormOnly) {
    frmCancella& f = openForm();
    user.chooseMenu(f.mnuEsci);
    // Looked up by name in the application, because the reference f is of no use once the form is
    // unloaded.
    EXPECT_EQ(app.findLoaded("frmCancella"), nullptr);
}

}  // namespace
}  // namespace shell
