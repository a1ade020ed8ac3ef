/*
 * Maps the payment mode to the file names and field places the form works on. Any mode other than
 * Adjustment gets the election's own files. The layouts are static, so the returned reference
 * stays valid for the whole run.
 */
#include "payments/payment_files.h"

#include "core/records/meirinc_record.h"
#include "core/records/overtime_control_record.h"

namespace payments {

std::string_view documentsFile(PaymentMode mode) {
    return mode == PaymentMode::Adjustment ? "Versumc.tvd" : "Versum.tvd";
}

const TotalsRecordLayout& totalsRecord(PaymentMode mode) {
    using core::MeirincRecord;
    using core::OvertimeControlRecord;
    // The values follow the member order of TotalsRecordLayout, where INAIL comes after its date
    // but INPS before its date.
    static const TotalsRecordLayout election{"Meirin.tvd",          OvertimeControlRecord::kSize,
                                             OvertimeControlRecord::Irpef, OvertimeControlRecord::datainail,
                                             OvertimeControlRecord::inail, OvertimeControlRecord::inps,
                                             OvertimeControlRecord::datainps, OvertimeControlRecord::fieldNames};
    static const TotalsRecordLayout adjustment{"Meirinc.tvd",         MeirincRecord::kSize,
                                               MeirincRecord::Irpef,  MeirincRecord::datainail,
                                               MeirincRecord::inail,  MeirincRecord::inps,
                                               MeirincRecord::datainps, MeirincRecord::fieldNames};
    return mode == PaymentMode::Adjustment ? adjustment : election;
}

}  // namespace payments
