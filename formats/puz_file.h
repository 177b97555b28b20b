// The Across Lite .puz file at the level of its bytes: the header, the two
// grids, the strings and the extra sections, with every checksum of the
// published description. Text here is bytes in the file's own code page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

struct PuzSection {
    std::string name;  // four characters: "GRBS", "RTBL", "GEXT", "LTIM", ...
    std::string data;
};

struct PuzFile {
    std::string version = "1.3";  // as the header writes it, without its terminator
    int width = 0, height = 0;
    std::uint16_t puzzle_type = 1;     // 0x0401 for a diagramless puzzle
    std::uint16_t scrambled_tag = 0;   // non-zero: the solution is locked
    std::string solution;  // width x height: letters, '.' (or ':') for a block
    std::string fill;      // the player's grid: '-' for an empty cell
    std::string title, author, copyright;
    std::vector<std::string> clues;  // by number, the across clue before the down
    std::string notes;
    std::vector<PuzSection> sections;
};

// The 16-bit checksum of the format over `bytes`, continuing from `sum`.
std::uint16_t puz_checksum(std::string_view bytes, std::uint16_t sum = 0);

// The file with every checksum computed.
std::string encode_puz(const PuzFile& puz);

struct DecodedPuz {
    PuzFile puz;
    std::vector<std::string> checksum_faults;  // each wrong checksum, in words
    std::vector<std::string> warnings;         // anything else passed over
    std::size_t offset = 0;                    // where the file starts (bytes before its header)
};

// True when `bytes` carry the .puz magic where a .puz file has it: at byte 2
// of a file that starts within the first kilobyte.
bool looks_like_puz(std::string_view bytes);

// Reads a file of any version. Throws FormatError when it is no sound .puz
// file; wrong checksums are listed, not fatal.
DecodedPuz decode_puz(std::string_view bytes);

}  // namespace formats
