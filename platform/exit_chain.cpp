// The normal exit path, through which every exit of every program goes.
#include <cstdlib>
#include <vector>

#include "platform/dos.h"

namespace dos {

namespace {
std::vector<void (*)()>& routines() {
    static std::vector<void (*)()> registered;
    return registered;
}
}  // namespace

bool register_cleanup(void (*routine)()) {
    if (routines().size() >= max_cleanup_routines) return false;
    routines().push_back(routine);
    return true;
}

void reset_exit_chain() { routines().clear(); }

void exit_program(int status) {
    // A routine may itself end the program (a fatal report while restoring):
    // take each one off the chain before running it so none runs twice.
    auto& chain = routines();
    while (!chain.empty()) {
        auto routine = chain.back();
        chain.pop_back();
        routine();
    }
    TextFile::close_all();
    services().terminate(status);
    std::abort();  // terminate never returns
}

}  // namespace dos
