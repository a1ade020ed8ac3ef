/*
 * Small steps over groups of controls sit beside the store functions that carry amounts from a
 * form's boxes into a side record and on to its file. Each store function sets a field only when
 * the box's text reads back as an amount, then hands the whole record to the writer and returns
 * its message, if any. storeTotProv ends in storeMagMis, so both Province amounts go out in one
 * write.
 */
#include "statement/forms/statement_form_parts.h"

#include "core/number_writers.h"
#include "statement/amount_box.h"
#include "statement/statement_files.h"

namespace statement {

void setShown(std::initializer_list<ui::Control*> controls, bool visible) {
    for (ui::Control* c : controls) c->setVisible(visible);
}

void enable(std::initializer_list<ui::Control*> controls, bool enabled) {
    for (ui::Control* c : controls) c->setEnabled(enabled);
}

std::string amountText(core::Currency amount) { return core::AmountFormat::show(amount); }

// A typed zero and text that is no amount give the same result, so a caller that must tell them
// apart has to check the box itself.
core::Currency amountOf(const ui::TextBox& box) { return boxAmount(box.text()).value_or(core::Currency()); }

void paintFrame(ui::Frame& frame, ui::Color color) {
    frame.setBackColor(color);
    // Only direct children of the frame are repainted: text boxes keep their own background, and
    // so do labels inside a nested frame.
    for (ui::Control* control : frame.form().controls())
        if (control->container() == &frame &&
            (control->kind() == ui::ControlKind::Label || control->kind() == ui::ControlKind::OptionButton))
            control->setBackColor(color);
}

void colourPrintedMatterOptions(ui::OptionButton& first, ui::OptionButton& second) {
    // With neither option chosen, both keep the colours they had.
    if (first.value()) {
        first.setForeColor(kOptionChosen);
        second.setForeColor(kOptionOther);
    } else if (second.value()) {
        second.setForeColor(kOptionChosen);
        first.setForeColor(kOptionOther);
    }
}

std::optional<core::Message> storeDivSt(core::FileNumbers& files, const core::ElectionFolder& election,
                                        core::DivStRecord& record, const ui::TextBox& totStato,
                                        const ui::TextBox& totComune) {
    // The caller's record changes before the write, so it holds the new amounts even when the
    // write returns a message.
    if (const auto amount = core::AmountFormat::readBack(totStato.text())) record.set(core::DivStRecord::TotStato, *amount);
    if (const auto amount = core::AmountFormat::readBack(totComune.text()))
        record.set(core::DivStRecord::TotComune, *amount);
    return writeDivSt(files, election, record);
}

std::optional<core::Message> storeMagMis(core::FileNumbers& files, const core::ElectionFolder& election,
                                         core::TprovRecord& record, const ui::TextBox& magMis) {
    if (const auto amount = core::AmountFormat::readBack(magMis.text())) record.set(core::TprovRecord::MagMis, *amount);
    return writeTprov(files, election, record);
}

std::optional<core::Message> storeTotProv(core::FileNumbers& files, const core::ElectionFolder& election,
                                          core::TprovRecord& record, const ui::TextBox& totProv,
                                          const ui::TextBox& magMis) {
    // A hidden box is not read even if it holds text. This comes before storeMagMis because that
    // call writes the record.
    if (totProv.visible())
        if (const auto amount = core::AmountFormat::readBack(totProv.text()))
            record.set(core::TprovRecord::TotProv, *amount);
    return storeMagMis(files, election, record, magMis);
}

}  // namespace statement
