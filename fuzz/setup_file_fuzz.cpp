// A setup file, read and then used for the printed output of a small solved
// puzzle with every kind of clue line.
#include "common/switches.h"
#include "generator/driver.h"
#include "generator/settings.h"
#include "generator/setup_file.h"
#include "harness.h"

namespace {
const char* const sample_puzzle =
    "5,5\n\"Full Steam\",\"Gridsmith\"\n"
    "ACROSS,\"In any way\",\"AT ALL\",1,1,1\n"
    "ACROSS,\"With 5, it puffs\",\"STEAM\",1,3,4\n"
    "ACROSS,\"=STEAM\",\"TRAIN\",1,5,5\n"
    "DOWN,\"Of value\",\"ASSET\",1,1,1\n"
    "DOWN,\"~ASSET\",\"ARENA\",3,1,2\n"
    "DOWN,NULL,\"LEMON\",5,1,3\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzHost host;
    settings = GeneratorSettings{};
    setup_strings = {};
    host.fake.add_file("/work/GRD.GSU", bytes(data, size));
    host.fake.add_file("/work/PUZZLE.GRD", sample_puzzle);
    host.fake.set_arguments({"/SOLVE", "/LENGTHS", "PUZZLE"});
    host.run([] {
        parse_command_line(command_tail());
        run_generator();
    });
    return 0;
}
