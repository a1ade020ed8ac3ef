// Where the controls of the authorisation form stand, their captions and their tab order.
#include "overtime/forms/frm_comp_straord.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace overtime {
namespace {

constexpr int kBoxHeight = 315;
constexpr int kButtonHeight = 435;
constexpr ui::Color kRest = ui::rgb(203, 226, 201);

}  // namespace

void frmCompStraord::layOut() {
    setCaption("Borvantide      Inserimento ed autorizzazione del Compenso Lavoro Straordinario");
    move(0, 0, 15360, 11280);

    int nextTab = 0;
    // Positions are inside the container when there is one, as the runtime keeps them.
    const auto place = [&](ui::Control& c, int left, int top, int width, int height, ui::Frame* in = nullptr) {
        c.move(left, top, width, height);
        c.setTabIndex(nextTab++);
        if (in) c.placeIn(*in);
    };
    const auto caption = [&](ui::Label& label, const char* text, int left, int top, int width, ui::Frame* in = nullptr) {
        label.setCaption(text);
        label.move(left, top + 30, width, 255);
        if (in) label.placeIn(*in);
    };

    // Election.
    caption(Label18, "Tipo di Elezione", 120, 120, 1500);
    place(Combo1, 1620, 120, 2700, kBoxHeight);
    caption(Label2, "Del", 4440, 120, 420);
    place(txtDataEle, 4860, 120, 1035, kBoxHeight);
    caption(Label3, "Numero dei Dipendenti su cui deve essere operato il calcolo ", 6000, 120, 5160);
    place(txtNumDip, 11220, 120, 615, kBoxHeight);
    cmdAttiva.setCaption("Attiva");
    place(cmdAttiva, 11940, 60, 1455, kButtonHeight);
    cmdDisattiva.setCaption("Annulla inserimento");
    place(cmdDisattiva, 13500, 60, 1740, kButtonHeight);

    // Decree and determination step.
    Frame9.move(120, 8160, 7200, 1500);
    caption(Label89, "Data decreto di pubblicazione", 120, 300, 3000, &Frame9);
    place(txtDataDecreto, 3240, 300, 1035, kBoxHeight, &Frame9);
    caption(Label90, "Data determina di autorizzazione", 120, 720, 3000, &Frame9);
    place(txtDataDetermina, 3240, 720, 1035, kBoxHeight, &Frame9);
    cmdConferma.setCaption("Conferma");
    place(cmdConferma, 4560, 240, 1455, kButtonHeight, &Frame9);
    cmdAnnulla.setCaption("Annulla");
    place(cmdAnnulla, 4560, 780, 1455, kButtonHeight, &Frame9);

    // Period calendar.
    Frame20.setCaption("Periodi");
    Frame20.move(120, 8160, 11040, 2040);
    const std::array<ui::Frame*, 3> calendarFrames{&Frame21, &Frame22, &Frame23};
    const std::array<const char*, 3> calendarCaptions{"1° periodo ", "2° periodo ", "3° periodo"};
    const std::array<const char*, 3> excludeCaptions{"Annulla 1° periodo", "Annulla 2°  periodo", "Annulla 3° periodo"};
    for (int p = 0; p < 3; ++p) {
        ui::Frame& frame = *calendarFrames[p];
        frame.setCaption(calendarCaptions[p]);
        place(frame, 120 + p * 3120, 270, 3000, 1080, &Frame20);
        for (int side = 0; side < 2; ++side) {
            ui::Label& label = lblCalendar[2 * p + side];
            caption(label, side == 0 ? "Dal" : "Al", 120, 270 + side * 390, 420, &frame);
            ui::TextBox& box = side == 0 ? *calendar_[p].start : *calendar_[p].end;
            place(box, 600, 270 + side * 390, 1035, kBoxHeight, &frame);
        }
    }
    for (int p = 0; p < 3; ++p) {
        calendar_[p].exclude->setCaption(excludeCaptions[p]);
        place(*calendar_[p].exclude, 120 + p * 3120, 1500, 2900, kBoxHeight, &Frame20);
    }
    Command1.setCaption("Conferma");
    place(Command1, 9600, 360, 1215, kButtonHeight, &Frame20);

    // Employee.
    caption(Label59, "Dipendente n.", 120, 660, 1300);
    place(txtSonoDip, 1440, 660, 615, kBoxHeight);
    caption(Label4, "Cognome e Nome del Dipendente", 2160, 660, 2880);
    // The names list comes before the name box in the tab order: leaving a name fixes it and
    // locks the list, and Tab then goes on to the first hour box that the name opened.
    cboDipendenti.setStyle(ui::ComboBox::Style::DropdownList);
    cboDipendenti.setToolTipText("Selezionare il nominativo in elenco. Se non presente in elenco inserire il nuovo "
                                 "nominativo nella casella sottostante");
    place(cboDipendenti, 9120, 660, 5895, kBoxHeight);
    place(txtNameDip, 5100, 660, 3915, kBoxHeight);
    // A name is stored in 60 characters: a longer one would be cut without a word, and then no
    // longer be found among the names already kept.
    txtNameDip.setMaxLength(60);
    List1.setToolTipText("Selezionare il nominativo se lo si deve modificare");
    place(List1, 5100, 1020, 5895, 216);
    Frame16.setCaption("Modifica nominativo");
    Frame16.move(7440, 8160, 7560, 1500);
    caption(Label114, "Da", 120, 300, 300, &Frame16);
    place(Text3, 480, 300, 5400, kBoxHeight, &Frame16);
    caption(Label115, "a", 120, 720, 300, &Frame16);
    place(Text4, 480, 720, 5400, kBoxHeight, &Frame16);
    Text4.setMaxLength(60);
    Command2.setCaption("Salva");
    place(Command2, 6000, 240, 1335, kButtonHeight, &Frame16);
    Command3.setCaption("Annulla");
    place(Command3, 6000, 780, 1335, kButtonHeight, &Frame16);

    // Pools.
    const std::array<std::pair<ui::Label*, ui::TextBox*>, 5> pools{{{&lblMonteOre, &txtMonteOre},
                                                                    {&lblMoGlob, &txtMoGlob},
                                                                    {&lblGlobo, &txtGlobo},
                                                                    {&lblMoUtil, &txtMoUtil},
                                                                    {&lblRestante, &txtRestante}}};
    const std::array<const char*, 5> poolCaptions{"Limite indiv. mensile", "Monte ore mensile", "Monte ore globale",
                                                  "Monte ore utilizzato", "Monte ore restante"};
    for (int i = 0; i < 5; ++i) {
        caption(*pools[i].first, poolCaptions[i], 120 + i * 3000, 1140, 1900);
        place(*pools[i].second, 2070 + i * 3000, 1140, 735, kBoxHeight);
        pools[i].second->setAlignment(ui::Alignment::Right);
    }

    // Decree and determination dates once accepted.
    caption(Label91, "Data decreto di pubblicazione", 120, 1560, 2800);
    caption(Label93, "", 2940, 1560, 1100);
    caption(Label92, "Data determina di autorizzazione", 4200, 1560, 3000);
    caption(Label94, "", 7260, 1560, 1100);

    // Periods 1 to 5; periods 4 and 5 stand where period 3 stands, and are never shown.
    const std::array<ui::Frame*, 5> periodFrames{&Frame1, &Frame4, &Frame5, &Frame13, &Frame18};
    const std::array<const char*, 5> periodCaptions{"1° Periodo", "2° Periodo", "3° Periodo", "4° Periodo",
                                                    "5° Periodo"};
    const std::array<const char*, 4> hourCaptions{"Feriali", "Festive", "Nott. Fest", "Totale"};
    const std::array<const char*, 5> valueCaptions{"Utilizzato", "Limite massimo individuale", " mensile", "medio",
                                                   "Residuo"};
    auto& labels = captions_;
    const auto captionIn = [&](ui::Frame& container, const char* text, int left, int top, int width) {
        auto label = std::make_unique<ui::Label>(*this, "lblCaption" + std::to_string(labels.size() + 1));
        caption(*label, text, left, top, width, &container);
        labels.push_back(std::move(label));
    };
    for (int p = 0; p < 5; ++p) {
        PeriodControls& period = periods_[p];
        ui::Frame& frame = *periodFrames[p];
        frame.setCaption(periodCaptions[p]);
        frame.move(120 + std::min(p, 2) * 5040, 1980, 4920, 3840);
        captionIn(frame, "Dal", 120, 300, 420);
        place(*period.start, 600, 300, 1035, kBoxHeight, &frame);
        captionIn(frame, "Al", 1800, 300, 360);
        place(*period.end, 2220, 300, 1035, kBoxHeight, &frame);
        period.frame->setCaption("Autorizzate");
        place(*period.frame, 120, 720, 4680, 1140, &frame);
        for (int k = 0; k < 4; ++k) {
            captionIn(*period.frame, hourCaptions[k], 120 + k * 1140, 240, 1080);
            ui::TextBox& box = k < 3 ? *period.hours[k] : *period.total;
            place(box, 120 + k * 1140, 600, 1035, kBoxHeight, period.frame);
            box.setAlignment(ui::Alignment::Right);
        }
        const std::array<ui::Label*, 5> values{period.used, period.maximum, period.pool, period.average,
                                               period.residue};
        for (int v = 0; v < 5; ++v) {
            captionIn(frame, valueCaptions[v], 120, 2040 + v * 330, 3000);
            place(*values[v], 3240, 2040 + v * 330, 1035, 255, &frame);
            values[v]->setAlignment(ui::Alignment::Right);
        }
    }

    // Summary, tariffs, rates and the buttons.
    Frame11.setCaption("Riepilogo ore");
    Frame11.move(120, 5940, 3000, 1140);
    place(txtTotAut, 120, 390, 1035, kBoxHeight, &Frame11);
    txtTotAut.setAlignment(ui::Alignment::Right);
    CmdRiepilogo.setCaption("Calcola");
    place(CmdRiepilogo, 1320, 330, 1455, kButtonHeight, &Frame11);

    Frame10.setCaption("Compenso orario spettante");
    Frame10.move(3240, 5940, 5400, 1140);
    const std::array<std::pair<ui::Label*, ui::TextBox*>, 3> tariffs{
        {{&Label9, &txtCompDf}, {&Label30, &txtCompNof}, {&Label31, &txtCompNef}}};
    const std::array<const char*, 3> tariffCaptions{"Diurne Feriali", "Nott o Fest", "Nott. Fest"};
    for (int i = 0; i < 3; ++i) {
        caption(*tariffs[i].first, tariffCaptions[i], 120 + i * 1740, 240, 1600, &Frame10);
        place(*tariffs[i].second, 120 + i * 1740, 600, 1215, kBoxHeight, &Frame10);
        tariffs[i].second->setAlignment(ui::Alignment::Right);
    }
    caption(Label57, "Categoria", 8760, 5940, 1400);
    lblCat.move(8760, 6330, 1500, kBoxHeight);
    lblCat2.move(10320, 6330, 600, kBoxHeight);

    fraAliquote.setCaption("Aliquote contributive (%)");
    fraAliquote.move(11040, 5940, 3960, 1440);
    const std::array<const char*, 4> rateCaptions{"Contr. previdenziale ente", "IRAP ente",
                                                  "Contr. previdenziale dipendente", "Fondo credito"};
    const std::array<ui::Label*, 4> rates{&Label37, &Label38, &Label43, &Label47};
    for (int i = 0; i < 4; ++i) {
        caption(lblRate[i], rateCaptions[i], 120, 240 + i * 285, 2880, &fraAliquote);
        place(*rates[i], 3000, 270 + i * 285, 840, 255, &fraAliquote);
        rates[i]->setAlignment(ui::Alignment::Right);
    }

    cmdTariffe.setCaption("Tariffe");
    place(cmdTariffe, 120, 7560, 1455, kButtonHeight);
    cmdSalva.setCaption("Salva");
    place(cmdSalva, 1680, 7560, 1455, kButtonHeight);
    cmdAggiungi.setCaption("Continua");
    place(cmdAggiungi, 3240, 7560, 1455, kButtonHeight);
    cmdStampe.setCaption("Stampe");
    place(cmdStampe, 4800, 7560, 1455, kButtonHeight);
    cmdCalcola.setCaption("Calcola");
    cmdCalcola.move(4800, 7560, 1455, kButtonHeight);
    Label64.move(6480, 7620, 2400, kBoxHeight);

    // The tariff panel, in the lower right corner while it is open.
    Frame3.setCaption("Tariffe Dipendenti compenso lavoro straordinario");
    Frame3.move(7440, 8160, 7560, 3000);
    place(Label87, 120, 270, 7300, 255, &Frame3);
    place(MSFlexGrid1, 120, 600, 4200, 2280, &Frame3);
    place(Text1, 4440, 600, 1500, kBoxHeight, &Frame3);

    // The kind of tariff table, never offered: the secretaries' tariffs are not used.
    Check1.setCaption("Segretario Comunale");
    Check2.setCaption("Dipendenti");

    // State only: never seen.
    for (ui::Control* hidden : std::initializer_list<ui::Control*>{
             &Label58, &Label67, &Label78, &Label79, &Label81, &Label82, &Label83, &Label88, &Label113, &Check1,
             &Check2, &Text1})
        hidden->setVisible(false);

    // The menus, in the order of the menu bar.
    mnuEsci.setCaption("Esci");
    mnuModifica.setCaption("Varia");
    mnuDate.setCaption("Date periodi");
    mnuNome.setCaption("Nominativo - Ore - Tariffe");
    mnuNumero.setCaption("Numero Dipendenti");
    mnuDipendenti.setCaption("Dipendenti inseriti");

    for (ui::Control* control : controls())
        if (control->kind() == ui::ControlKind::TextBox) control->setBackColor(kRest);
}

}  // namespace overtime
