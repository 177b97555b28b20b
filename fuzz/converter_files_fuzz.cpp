// The other program's two files, read, searched and written as a data file.
// The input is the matrix file, a NUL byte, then the clue file; with no NUL
// byte the whole input is the matrix file and the clue file is a fixed one
// (and the other way round when the input starts with a NUL byte).
#include "common/switches.h"
#include "converter/driver.h"
#include "converter/options.h"
#include "converter/settings.h"
#include "harness.h"

namespace {
const char* const sample_matrix = "\"CAT\"\r\n\"O U\"\r\n\"WEB\"\r\n";
const char* const sample_clues =
    "\"Pets\",4\r\n\"CAT\",\"Feline\"\r\n\"COW\",\"It gives milk\"\r\n\"TUB\",\"Bath\"\r\n\"WEB\",\"Spider's work\"\r\n";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzHost host;
    converter = ConverterSettings{};
    std::string input = bytes(data, size);
    auto split = input.find('\0');
    std::string matrix = split == std::string::npos ? input : input.substr(0, split);
    std::string clues = split == std::string::npos ? std::string(sample_clues) : input.substr(split + 1);
    if (split == 0) matrix = sample_matrix;
    host.fake.add_file("/work/PUZZLE.PUZ", matrix);
    host.fake.add_file("/work/PUZZLE.CLU", clues);
    host.fake.set_arguments({"/BAR=(\"-\",\"+\")", "/TILDE=\"~\"", "PUZZLE"});
    host.run([] {
        parse_command_line(command_tail());
        convert_puzzle();
    });
    return 0;
}
