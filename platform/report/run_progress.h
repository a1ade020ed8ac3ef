#pragma once
// How long work tells the person how far it has gone and lets them stop it: the desktop shows a
// progress dialog with a cancel button, the tests script the answers.
#include <string>

namespace report {

class RunProgress {
public:
    virtual ~RunProgress() = default;
    // The work starts: `count` steps of `what` ("Seggi stampati"), shown as "what: done di count".
    virtual void begin(const std::string& what, int count) = 0;
    // `done` steps are over; false when the person has cancelled, and nothing more is done.
    virtual bool advance(int done) = 0;
    // The work is over, done or cancelled.
    virtual void end() = 0;
};

}  // namespace report
