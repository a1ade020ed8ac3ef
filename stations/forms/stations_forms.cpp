/*
 * Binds each form's class to the name it is looked up by. The fiscal-code boxes ask for
 * "frmCodFisc" by this same string, so a name changed here must change at its callers too.
 */
#include "stations/forms/stations_forms.h"

#include "stations/forms/frm_cod_fisc.h"
#include "stations/forms/frm_mod_seggi.h"
#include "stations/forms/frm_mod_speciale.h"
#include "stations/forms/frm_seggi.h"
#include "stations/forms/frm_seggi_speciali.h"
#include "stations/forms/frm_tariffe_seggi.h"

namespace stations {

void registerStationsForms(ui::FormRegistry& registry) {
    registry.add<frmTariffeSeggi>("frmTariffeSeggi");
    registry.add<frmSeggi>("frmSeggi");
    registry.add<frmSeggiSpeciali>("frmSeggiSpeciali");
    registry.add<frmCodFisc>("frmCodFisc");
    registry.add<frmModSeggi>("frmModSeggi");
    registry.add<frmModSpeciale>("frmModSpeciale");
}

}  // namespace stations
