// gridsmith check on any data file: the reader going on past its faults,
// placement that reports every fault and carries on, the grid report and
// its house rules, and both forms of the report (the plain one with the
// picture of a terminal).
#include "gridsmith/command.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzHost host;
    host.fake.add_file("/work/puzzle.grd", bytes(data, size));
    host.fake.set_terminal(dos::StandardStream::output, true);
    const char* rules = size > 0 && (data[0] & 1) ? "--rules=british" : "--rules=american";
    host.run([&] {
        gridsmith_main({"check", "--json", rules, "puzzle.grd"});
        gridsmith_main({"check", "puzzle.grd"});
    });
    return 0;
}
