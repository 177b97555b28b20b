// A whole GRD run: the setup file and the data file in, the printed output
// (or the export) out. The input is the setup file, a NUL byte, then the
// data file; its first byte also chooses the output options.
#include <vector>

#include "common/switches.h"
#include "generator/driver.h"
#include "generator/settings.h"
#include "generator/setup_file.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzHost host;
    settings = GeneratorSettings{};
    setup_strings = {};
    std::string input = bytes(data, size);
    auto split = input.find('\0');
    std::string setup = split == std::string::npos ? input : input.substr(0, split);
    std::string puzzle_text = split == std::string::npos ? std::string() : input.substr(split + 1);
    host.fake.add_file("/work/GRD.GSU", setup);
    host.fake.add_file("/work/PUZZLE.GRD", puzzle_text);
    unsigned options = size > 0 ? data[0] : 0;
    std::vector<std::string> arguments = {"PUZZLE"};
    if (options & 1) arguments.push_back("/SOLVE");
    if (options & 2) arguments.push_back("/LENGTHS");
    if (options & 4) arguments.push_back("/COLUMNWISE");
    if (options & 8) arguments.push_back("/EXPORT");
    if (options & 16) arguments.push_back("/CLUES=OUT");
    if (options & 16) arguments.push_back("/MATRIX=OUT");
    host.fake.set_arguments(arguments);
    host.run([] {
        parse_command_line(command_tail());
        run_generator();
    });
    return 0;
}
