/*
 * Collects a load's reads in reads_ and hands them to the form.
 */
#include "platform/ui/fresh_load.h"

#include "platform/ui/form.h"

namespace ui {

FreshLoad::FreshLoad(Form& form) : form_(form), reads_() { reading_.emplace(reads_); }

FreshLoad::~FreshLoad() {
    reading_.reset();
    form_.reads_.takeLoad(reads_, loaded_);
}

}  // namespace ui
