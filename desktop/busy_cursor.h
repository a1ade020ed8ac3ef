#pragma once
// Qt's wait cursor while the person's action runs in the forms: shown as the action starts and
// gone as it ends, so that long work (a save on a large election, a long printout) shows that it
// is working; a quick action ends before the cursor is ever drawn. A message box the action
// opens shows the usual cursor while it is up.
namespace desktop {

class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // A modal box of the action opens or closes.
    static void boxOpening();
    static void boxClosed();
};

}  // namespace desktop
