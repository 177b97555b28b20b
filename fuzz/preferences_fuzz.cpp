// A preference file read with the generator's switches.
#include "common/switches.h"
#include "generator/options.h"
#include "generator/settings.h"
#include "harness.h"

// Gives the input to read_preferences as the file /work/GRD on the fake host, with settings reset
// first so that no switch carries over between inputs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzHost host;
    settings = GeneratorSettings{};
    host.fake.add_file("/work/GRD", bytes(data, size));
    host.run([] {
        read_preferences("C:\\OPT\\GRD", "GRD, Error detected in preference file\n", "GRD", ".PRF", "GRD",
                         handle_switches);
    });
    return 0;
}
