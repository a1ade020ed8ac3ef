// The printed lists of the payments form: the complete list with the totals due, or the
// contributions and withholdings of the election with its documents.
#include "payments/forms/frm_versamenti.h"

namespace payments {

void frmVersamenti::Check15_Click() {
    if (Check15.value() == 1) Check16.setValue(0);
}

void frmVersamenti::Check16_Click() {
    if (Check16.value() == 1) Check15.setValue(0);
}

void frmVersamenti::cmdStampa_Click() {
    if (Check15.value() != 1 && Check16.value() != 1) {
        msgBox("Selezionare il tipo di elenco da stampare", ui::MsgButtons::Ok, ui::MsgIcon::None, "Stampa Elenco");
        return;
    }
}

void frmVersamenti::cmdVideo_Click() {
    if (Check15.value() != 1 && Check16.value() != 1) {
        msgBox("Selezionare il tipo di elenco da stampare", ui::MsgButtons::Ok, ui::MsgIcon::None, "Anteprima Elenco");
        return;
    }
}

}  // namespace payments
