// Where the controls of the payments form stand, their captions and their tab order: the election
// on top; the totals due on the left, a row per kind; the document on the right; the entry, list,
// revision and printing buttons below, those that stay in use while the list of documents is shown
// (7350 twips wide from the left edge) clear of it. The state labels lie hidden under the kind boxes.
#include "payments/forms/frm_versamenti.h"

#include "platform/ui/form_design.h"

namespace payments {

// Gives the form its starting state as one table that handlers then change at run time. A row
// holds the parent, name, left, top, width, height, caption and flags in twips; an empty parent
// means the form itself. Rows inside a frame count from the frame's corner: cmdAnnulla2 at 150,
// 360 in Frame1, which stands at 1860, 5400, lands at 2010, 5760, so moving a frame moves its
// buttons too. No column holds a tab index, so the order of the rows matters as well as their
// coordinates. The names are the ones the handlers use.
ui::FormDesign frmVersamenti::design() const {
    // For controls that start visible but out of use until a handler enables them. Kind and
    // document boxes start this way, and cmdAnnulla3_Click puts most of them back to it when a
    // list or a revision is closed. Being disabled does not stop the code from setting a box: vedo
    // ticks and fills boxes to show a stored document and leaves them closed to typing, and
    // cmdModifica_Click then opens just those the document uses. A row that starts enabled here
    // instead could be typed in before there is an entry to type for.
    const unsigned off = ui::kDisabled;
    // For controls shown only in some state of the form. Hidden alone leaves a control enabled, so
    // one setVisible(true) makes cmdConguaglio usable, as requestAdjustmentMode does. A row with
    // both flags, such as txtQnumero or cmdSoloElenco, needs a setVisible and a setEnabled before
    // it can be used. The hidden labels are read and written through their captions: Label16 holds
    // the line picked from the list, Label17 and Label15 the record number. They start empty, and
    // vedo returns at once on an empty Label15.
    const unsigned hid = ui::kHidden;
    // The flags are bits joined with |, so a row can carry several. This pair is for the seven
    // boxes of the totals, from txtContrDip to txtInps: figures line up on the right, and the
    // person cannot type over a total unless other code enables its box. The handlers still fill
    // them with setText, as enterAdjustmentMode does, and cmdSalva_Click takes the amount of a
    // document from the text of the box of its kind, so what these boxes show is what a saved
    // document is composed from.
    const unsigned amount = ui::kRightAligned | ui::kDisabled;
    // The values after the title are the width and height of the form, then come the controls and
    // last the menu entries. A row that grows must stay inside: lbldata reaches furthest right,
    // 12480 + 2800 = 15280 of 15480, and List1 furthest down, 960 + 7000 = 7960 of 8520. Fields
    // are matched by position and trailing ones may be left out, so a row with flags must give a
    // caption first, even an empty one. The caption of cmdConguaglio is also state:
    // cmdConguaglio_Click compares it with "Annulla Conguaglio" to choose the mode to switch to.
    return {"Borvantide     Inserimento dati mandati di pagamento e quietanze di Tesoreria", 15480, 8520, {
        // in      name             left   top  width height caption                                              flags
        // The election.
        {"",       "lblComune",      240,   120, 9000,  285},
        {"",       "Label1",         240,   540,  900,  255, "Elezione"},
        {"",       "Combo1",        1140,   480, 2700,  315},
        {"",       "Label2",        3960,   540,  420,  255, "Del"},
        {"",       "txtDataEle",    4440,   480, 1035,  315},
        {"",       "Combo2",        5520,   480, 1500,  315},
        {"",       "cmdAnteprima",  7200,   420, 1300,  435, "Ricerca"},
        {"",       "cmdRiavvia",    8640,   420, 1300,  435, "&Annulla",                                            off},
        {"",       "cmdConguaglio",10080,   420, 2100,  435, "Conguaglio",                                          hid},
        {"",       "lblElezione",   9360,   120, 3000,  255, "",                                                    hid},
        {"",       "lbldata",      12480,   120, 2800,  255, "",                                                    hid},

        // The totals due, a row per kind.
        {"",       "Label21",        240,   960, 7400,  255, "IMPORTI RITENUTE CONGUAGLIO",                         hid},
        {"",       "Check1",         240,  1320, 4500,  315, "Contributo Previdenziale a carico dipendente",        off},
        {"",       "Label4",        4800,  1350,  900,  255},
        {"",       "txtContrDip",   5760,  1320, 1500,  315, "",                                                 amount},
        {"",       "Check2",         240,  1800, 4500,  315, "Contributo Fondo Credito a carico dipendente",        off},
        {"",       "Label3",        4800,  1830,  900,  255},
        {"",       "txtFonCred",    5760,  1800, 1500,  315, "",                                                 amount},
        {"",       "Check3",         240,  2280, 4500,  315, "Contributo Previdenziale a carico Ente",              off},
        {"",       "Label7",        4800,  2310,  900,  255},
        {"",       "txtCoprEnte",   5760,  2280, 1500,  315, "",                                                 amount},
        {"",       "Check4",         240,  2760, 4500,  315, "IRAP  a carico Ente",                                 off},
        {"",       "Label8",        4800,  2790,  900,  255},
        {"",       "txtIrapEnte",   5760,  2760, 1500,  315, "",                                                 amount},
        {"",       "Check5",         240,  3240, 4500,  315, "I.R.PE.F.",                                           off},
        {"",       "txtIrpef",      5760,  3240, 1500,  315, "",                                                 amount},
        {"",       "Check13",       7680,  3240, 1200,  315, "inserisci",                                           off},
        {"",       "Check11",        240,  3720, 4500,  315, "INAIL",                                               off},
        {"",       "txtInail",      5760,  3720, 1500,  315, "",                                                 amount},
        {"",       "Check14",       7680,  3720, 1200,  315, "inserisci",                                           off},
        {"",       "Check17",        240,  4200, 4500,  315, "INPS",                                                off},
        {"",       "txtInps",       5760,  4200, 1500,  315, "",                                                 amount},
        {"",       "Check18",       7680,  4200, 1200,  315, "inserisci",                                           off},
        {"",       "cmdSalvaII",    5760,  4680, 1500,  435, "Salva",                                               hid},

        // The document.
        {"",       "Label6",       11475,  1040, 3000,  255, "     Numero               del"},
        {"",       "Check6",        9000,  1320, 2600,  315, "Mandato di pagamento",                                off},
        {"",       "txtMnumero",   11700,  1320, 1200,  315, "",                                                    off},
        {"",       "txtMdata",     13020,  1320, 1200,  315, "",                                                    off},
        {"",       "Check7",        9000,  1800, 2600,  315, "Modello F24",                                         off},
        {"",       "txtDataf24",   11700,  1800, 1200,  315, "",                                                    off},
        {"",       "txtQnumero",   13020,  1800, 1000,  315, "",                                                    hid | off},
        {"",       "txtQdata",     14100,  1800, 1000,  315, "",                                                    hid | off},
        {"",       "Check12",       9000,  2280, 4800,  315, "data entro la quale sarà effetuato il versamento",     off},
        {"",       "txtDatainail", 13860,  2280, 1200,  315, "",                                                    off},
        {"",       "Check10",       9000,  2760, 2600,  315, "Data versamento INPS",                                hid | off},
        {"",       "Check8",        9000,  3240, 3000,  315, "In originale e copia autenticata",                    off},
        {"",       "Check9",       12120,  3240, 3000,  315, "In duplice copia Autenticata",                        off},
        {"",       "cmdSalva",      9000,  3720, 1400,  435, "&Salva",                                              off},
        {"",       "cmdAggiungi",  10520,  3720, 2880,  435, "A&ggiu&ngi Documento corrente",                       off},
        {"",       "cmdNuovo",     13520,  3720, 1700,  435, "Nuovo Documento ",                                    off},

        // Entry, list and revision.
        {"",       "cmdInserire",    240,  5700, 1500,  435, "&Inserimento",                                        off},
        {"",       "Frame1",        1860,  5400, 1800, 1000, "INSERIMENTO DATI"},
        {"Frame1", "cmdAnnulla2",    150,   360, 1500,  435, "&Chiudi",                                             off},
        {"",       "cmdVisualizza", 3840,  5700, 1500,  435, "Visualizza ",                                         off},
        {"",       "cmdModifica",   5460,  5700, 1500,  435, "&Modifica",                                           off},
        {"",       "Frame3",        7680,  5400, 2400, 1500, "MODIFICA DATI"},
        {"Frame3", "cmdElimina",     150,   360, 2100,  435, "E&limina Documento",                                  off},
        {"Frame3", "cmdAnnulla3",    150,   900, 2100,  435, "C&hiudi",                                             off},

        // Printing.
        {"",       "Frame2",       10200,  5400, 5040, 1500, "STAMPA"},
        {"Frame2", "Check15",        150,   360, 2700,  315, "Elenco completo",                                     off},
        {"Frame2", "Check16",        150,   840, 2700,  315, "Solo documenti inseriti",                             off},
        {"Frame2", "cmdVideo",      3000,   600, 1500,  435, "&Anteprima",                                          off},
        {"",       "cmdStampa",    10200,  7080, 1500,  435, "Stam&pa",                                             off},
        {"",       "cmdTermina",   11820,  7080, 1500,  435, "Chiudi",                                              off},
        {"",       "cmdSoloElenco",13440,  7080, 1500,  435, "Stampa Elenco",                                       hid | off},
        {"",       "cmdPrecedente", 3840,  6300, 1500,  435, "Prece&dente",                                         hid},
        {"",       "cmdSuccessivo", 5460,  6300, 1500,  435, "Succe&ssivo",                                         hid},
        {"",       "List1",          240,   960, 7350, 7000, "",                                                    hid},

        // State out of sight.
        {"",       "Label19",        240,  3240,  100,  255, "",                                                    hid},
        {"",       "Label20",        240,  3720,  100,  255, "",                                                    hid},
        {"",       "Label23",        240,  4200,  100,  255, "",                                                    hid},
        {"",       "Label24",        360,  4200,  100,  255, "",                                                    hid},
        {"",       "Label5",         240,  1320,  100,  255, "",                                                    hid},
        {"",       "Label9",         240,  1800,  100,  255, "",                                                    hid},
        {"",       "Label11",        240,  2760,  100,  255, "",                                                    hid},
        {"",       "Label10",       9000,  1320,  100,  255, "",                                                    hid},
        {"",       "Label15",        360,  1320,  100,  255, "",                                                    hid},
        {"",       "Label16",        360,  1800,  100,  255, "",                                                    hid},
        {"",       "Label17",        360,  2280,  100,  255, "",                                                    hid},
        {"",       "Label22",        360,  2760,  100,  255, "",                                                    hid},
    }, {
        {"mnuEsci", "Esci"},
    }};
}

}  // namespace payments
