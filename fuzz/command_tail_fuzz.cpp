// A command tail as GRD reads it: switches, the data file name and the
// names derived from it.
#include <vector>

#include "common/switches.h"
#include "generator/driver.h"
#include "generator/settings.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzHost host;
    settings = GeneratorSettings{};
    // Arguments are split at NUL bytes, as a shell hands them over.
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) arguments.emplace_back();
        else arguments.back() += static_cast<char>(data[i]);
    }
    host.fake.set_arguments(arguments);
    host.fake.add_file("/work/PUZZLE.GRD", "3,1\n\"T\",\"A\"\nACROSS,\"c\",\"CAT\",1,1,1\n");
    host.run([] { parse_command_line(command_tail()); });
    return 0;
}
