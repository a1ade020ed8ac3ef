#include "platform/ui/fresh_load.h"

#include "platform/ui/form.h"

namespace ui {

FreshLoad::FreshLoad(Form& form) : form_(form), reads_(form.reads_.searchRepeated()) { reading_.emplace(reads_); }

FreshLoad::~FreshLoad() {
    reading_.reset();
    // Before the load's own reads: a file the load read itself stands as it read it.
    if (loaded_)
        for (const std::filesystem::path& file : lettingGo_) form_.reads_.letGo(file);
    form_.reads_.takeLoad(reads_, loaded_);
}

}  // namespace ui
