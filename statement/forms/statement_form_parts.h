#pragma once
// What the two statement forms share on screen: the colours of the amount boxes, of their frames
// and of the printed-matter options, and small steps over groups of controls.
#include "core/currency.h"
#include "core/election_folder.h"
#include "core/file_numbers.h"
#include "core/message.h"
#include "core/records/div_st_record.h"
#include "core/records/tprov_record.h"
#include "platform/ui/ui.h"
#include "statement/statement_slots.h"

#include <initializer_list>
#include <optional>
#include <string>

namespace statement {

inline constexpr ui::Color kAmountBack = ui::rgb(236, 255, 252);
inline constexpr ui::Color kFrameRest = ui::rgb(142, 210, 230);
inline constexpr ui::Color kFrameHighlight = ui::rgb(165, 205, 202);
inline constexpr ui::Color kOptionChosen = ui::rgb(255, 0, 0);
inline constexpr ui::Color kOptionOther = ui::rgb(0, 0, 192);

void setShown(std::initializer_list<ui::Control*> controls, bool visible);
void enable(std::initializer_list<ui::Control*> controls, bool enabled);

// An amount as a box shows it, and what a box is worth in a sum (an empty box or one holding no
// amount counts 0).
std::string amountText(core::Currency amount);
core::Currency amountOf(const ui::TextBox& box);

// An item's frame in `color`, with the labels and options it holds, which have no colour of
// their own over it.
void paintFrame(ui::Frame& frame, ui::Color color);

// The chosen option of the printed-matter pair in red, the other in dark blue.
void colourPrintedMatterOptions(ui::OptionButton& first, ui::OptionButton& second);

// The boxes' texts a save reads, from either statement form (both name their boxes alike).
template <class StatementForm>
StatementBoxes statementBoxes(const StatementForm& form) {
    StatementBoxes b;
    b.txtOnorari = form.txtOnorari.text();
    b.txtStraordinario = form.txtStraordinario.text();
    b.txtSpeciali = form.txtSpeciali.text();
    b.txtCarico = form.txtCarico.text();
    b.txtCarico2 = form.txtCarico2.text();
    b.txtIndennità = form.txtIndennità.text();
    b.txtStampanti = form.txtStampanti.text();
    b.txtTotStato = form.txtTotStato.text();
    b.txtTotComune = form.txtTotComune.text();
    b.txtTrasporti = form.txtTrasporti.text();
    b.txtDisciplina = form.txtDisciplina.text();
    b.Text1 = form.Text1.text();
    b.txtAssunzioni = form.txtAssunzioni.text();
    b.txtCartRegione = form.txtCartRegione.text();
    b.txtCartStato = form.txtCartStato.text();
    b.txtNecessità = form.txtNecessità.text();
    b.txtMissioni = form.txtMissioni.text();
    b.txtTotale = form.txtTotale.text();
    b.txtAcconti = form.txtAcconti.text();
    b.txtDifferenza = form.txtDifferenza.text();
    b.totStatoVisible = form.txtTotStato.visible();
    b.cartRegioneVisible = form.txtCartRegione.visible();
    return b;
}

// The printed-matter shares as a save stores them (DivStamp): the State's from `totStato`, the
// other body's from `totComune`; a box that holds no amount keeps what the record holds.
std::optional<core::Message> storeDivSt(core::FileNumbers& files, const core::ElectionFolder& election,
                                        core::DivStRecord& record, const ui::TextBox& totStato,
                                        const ui::TextBox& totComune);

// The Province's side record as a save stores it: the presidents' increase from `magMis` (majormis),
// and before it the Province's amount from `totProv` when that box is shown (TotProv). A box that
// holds no amount keeps what the record holds. The failure message names the file.
std::optional<core::Message> storeMagMis(core::FileNumbers& files, const core::ElectionFolder& election,
                                         core::TprovRecord& record, const ui::TextBox& magMis);
std::optional<core::Message> storeTotProv(core::FileNumbers& files, const core::ElectionFolder& election,
                                          core::TprovRecord& record, const ui::TextBox& totProv,
                                          const ui::TextBox& magMis);

}  // namespace statement
