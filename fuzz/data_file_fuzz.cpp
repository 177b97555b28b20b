// The data file reader, and the writer on what it read.
#include "common/data_file.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzHost host;
    host.fake.add_file("/work/PUZZLE.GRD", bytes(data, size));
    host.run([&] {
        if (load_clues("PUZZLE.GRD", &dos::std_out())) save_clues("COPY.GRD");
    });
    return 0;
}
