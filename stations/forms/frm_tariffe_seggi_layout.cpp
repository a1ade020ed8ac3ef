// Where the controls of the tariffs form stand, their captions and their tab order.
#include "stations/forms/frm_tariffe_seggi.h"

namespace stations {
namespace {

// Height shared by the combo boxes, the amount boxes and the two captioned ticks.
constexpr int kBox = 315;
constexpr int kAmountWidth = 1455;
// Dark blue, given to the two panel headings.
constexpr ui::Color kHeadingRest = ui::rgb(0, 0, 128);

}  // namespace

// Positions inside a frame count from that frame's corner. The order of the calls matters as well
// as their numbers, because it sets the tab order.
void frmTariffeSeggi::layOut() {
    setCaption("Borvantide    Tariffe componenti di seggio");
    move(0, 0, 12315, 5250);
    // Runs on across both panels, so the special stations follow the normal ones: Label11 gets 0,
    // cmdSalva 19 and Label10 20.
    int nextTab = 0;
    // Takes the next tab index at every call, so moving a call moves the control in the tab order.
    // Labels use up an index too: Combo1, the third control placed, gets 2.
    const auto place = [&](ui::Control& c, ui::Frame& in, int left, int top, int width, int height) {
        c.move(left, top, width, height);
        c.placeIn(in);
        c.setTabIndex(nextTab++);
    };
    const auto label = [&](ui::Label& l, ui::Frame& in, const char* caption, int left, int top, int width) {
        l.setCaption(caption);
        place(l, in, left, top, width, 255);
    };
    // Takes the top of the amount box, not of the tick: 1500 gives 1530, and the 255 high tick
    // then has 30 free above and below within the 315 of the box.
    const auto check = [&](ui::CheckBox& c, ui::Frame& in, int left, int top) { place(c, in, left, top + 30, 255, 255); };

    // Normal stations.
    Frame1.move(120, 120, 6240, 4440);
    Frame1.setCaption("Seggi Normali");
    label(Label11, Frame1, "TARIFFE COMPONENTI SEGGI NORMALI", 240, 300, 5700);
    Label11.setForeColor(kHeadingRest);
    label(lblTipo1, Frame1, "Tipo di Elezione", 240, 720, 1500);
    place(Combo1, Frame1, 1800, 690, 3000, kBox);
    label(lblPres1, Frame1, "Presidenti", 240, 1200, 1500);
    label(lblSegr1, Frame1, "Segretari", 2220, 1200, 1500);
    label(lblScrut1, Frame1, "Scrutatori", 4200, 1200, 1500);
    place(txtPresOne, Frame1, 240, 1500, kAmountWidth, kBox);
    check(Check1, Frame1, 1740, 1500);
    place(txtSegrOne, Frame1, 2220, 1500, kAmountWidth, kBox);
    check(Check2, Frame1, 3720, 1500);
    place(txtScrutOne, Frame1, 4200, 1500, kAmountWidth, kBox);
    check(Check3, Frame1, 5700, 1500);
    // Frames are moved directly rather than through place, so they use up no tab index here.
    Frame2.move(120, 2040, 6000, 1320);
    Frame2.setCaption("Quota a carico Stato");
    // Needed because the labels and boxes below are placed in Frame2, whose own position counts
    // from Frame1.
    Frame2.placeIn(Frame1);
    label(lblMagPres1, Frame2, "Presidenti", 120, 360, 1500);
    label(lblMagSesc1, Frame2, "Segretari  e Scrutatori", 3000, 360, 2500);
    place(txtMagPres, Frame2, 120, 720, kAmountWidth, kBox);
    check(Check11, Frame2, 1620, 720);
    place(txtMagSesc, Frame2, 3000, 720, kAmountWidth, kBox);
    check(Check12, Frame2, 4500, 720);
    place(Check7, Frame1, 240, 3720, 3000, kBox);
    Check7.setCaption("Attiva tutte le modifiche");
    // Ends at 3900 + 2100 = 6000, leaving 240 to the edge of Frame1, the same as the left margin.
    place(cmdSalva, Frame1, 3900, 3660, 2100, 435);
    cmdSalva.setCaption("Salva modifiche");

    // Special stations.
    Frame3.move(6480, 120, 5520, 4440);
    Frame3.setCaption("Seggi Speciali");
    label(Label10, Frame3, "TARIFFE COMPONENTI SEGGI SPECIALI", 240, 300, 5040);
    Label10.setForeColor(kHeadingRest);
    label(lblTipo2, Frame3, "Tipo di Elezione", 240, 720, 1500);
    place(Combo2, Frame3, 1800, 690, 3000, kBox);
    label(lblPres2, Frame3, "Presidenti", 240, 1200, 1500);
    label(lblScrut2, Frame3, "Scrutatori", 2700, 1200, 1500);
    place(txtPresSpecOne, Frame3, 240, 1500, kAmountWidth, kBox);
    check(Check9, Frame3, 1740, 1500);
    place(txtScrutSpecOne, Frame3, 2700, 1500, kAmountWidth, kBox);
    check(Check8, Frame3, 4200, 1500);
    Frame4.move(120, 2040, 5280, 1320);
    Frame4.setCaption("Quota a carico Stato");
    // Nested as Frame2 is in Frame1, so moving Frame3 carries the share boxes along.
    Frame4.placeIn(Frame3);
    label(lblMagPres2, Frame4, "Presidenti", 120, 360, 1500);
    label(lblMagSesc2, Frame4, "Segretari  e Scrutatori", 2580, 360, 2500);
    place(txtMagPresSp, Frame4, 120, 720, kAmountWidth, kBox);
    check(Check14, Frame4, 1620, 720);
    place(txtMagSescSp, Frame4, 2580, 720, kAmountWidth, kBox);
    check(Check13, Frame4, 4080, 720);
    place(Check10, Frame3, 240, 3720, 3000, kBox);
    Check10.setCaption("Attiva tutte le modifiche");
    place(cmdSalva2, Frame3, 3300, 3660, 2100, 435);
    cmdSalva2.setCaption("Salva modifiche");

    // The election type is picked from the list and cannot be typed, so the chosen text is one of
    // the list's entries.
    for (ui::ComboBox* types : {&Combo1, &Combo2}) types->setStyle(ui::ComboBox::Style::DropdownList);
    mnuEsci.setCaption("Esci");
}

}  // namespace stations
