/*
 * Turns the bytes of a .puz file into an ImportedPuzzle, keeping what a data file can hold and
 * adding a warning for what it cannot. Decoding comes first, and a locked solution is refused
 * before any text is converted. The cells must be filled before the grid is numbered, because
 * numbering asks which cells are empty to find the blocks. The clues are then paired with the
 * numbered lights by position alone. The text matrix check at the end stands apart and only looks
 * at raw bytes.
 */
#include "formats/data_file_text.h"
#include "formats/format_error.h"
#include "formats/importers.h"
#include "formats/puz_file.h"

#include "common/text_encoding.h"

namespace formats {

namespace {

// Only the first character counts: "1.3" gives false, "2.0" true, and an empty version false.
bool is_unicode_version(const std::string& version) { return !version.empty() && version[0] >= '2'; }

// Version 2 files write UTF-8; earlier ones Windows-1252. A version 2 file
// whose text is no UTF-8 is read as Windows-1252 too.
std::string utf8_of(const std::string& text, bool unicode) {
    // Text that the conversion leaves unchanged is already UTF-8.
    if (unicode && text_to_utf8(text) == text) return text;
    return windows1252_to_utf8(text);
}

// Returns the first section of that name, or null. The pointer is into `puz` and lives no longer
// than it.
const PuzSection* section(const PuzFile& puz, const char* name) {
    for (const PuzSection& s : puz.sections)
        if (s.name == name) return &s;
    return nullptr;
}

void name_what_is_left_out(const DecodedPuz& decoded, ImportedPuzzle& out) {
    const PuzFile& puz = decoded.puz;
    const std::size_t cells = puz.solution.size();
    for (const std::string& fault : decoded.checksum_faults) out.warnings.push_back(fault);
    for (const std::string& warning : decoded.warnings) out.warnings.push_back(warning);
    if (const PuzSection* rebus = section(puz, "GRBS")) {
        int count = 0;
        // Each non-zero byte is one rebus cell, so bytes 0, 1, 0, 3 count 2.
        for (char c : rebus->data) count += c != 0;
        if (count > 0)
            out.warnings.push_back(std::to_string(count) +
                                   " rebus cells: a data file holds one letter a cell, the first letter of each is kept");
    }
    if (const PuzSection* extras = section(puz, "GEXT")) {
        int circles = 0;
        // Bytes beyond the last grid cell are not counted.
        for (std::size_t i = 0; i < extras->data.size() && i < cells; ++i)
            circles += (static_cast<unsigned char>(extras->data[i]) & 0x80) != 0;
        if (circles > 0)
            out.warnings.push_back(std::to_string(circles) + " circled cells: a data file has no circles, they are left out");
    }
    if (!puz.notes.empty()) out.warnings.push_back("the notes: a data file has no notes, they are left out");
    if (!puz.copyright.empty())
        out.warnings.push_back("the copyright line: a data file has no copyright, it is left out");
}

}  // namespace

ImportedPuzzle import_puz(std::string_view bytes) {
    const DecodedPuz decoded = decode_puz(bytes);
    const PuzFile& puz = decoded.puz;
    if (puz.scrambled_tag != 0)
        throw FormatError("the solution is locked (scrambled); unlock it in the program that made the file first");
    const bool unicode = is_unicode_version(puz.version);

    ImportedPuzzle out;
    out.width = puz.width;
    out.height = puz.height;
    out.title = markup_of_plain(utf8_of(puz.title, unicode));
    out.author = markup_of_plain(utf8_of(puz.author, unicode));
    out.cells.resize(puz.solution.size());
    for (std::size_t i = 0; i < puz.solution.size(); ++i) {
        const char c = puz.solution[i];
        // Blocks keep their empty string, which is how the numbering below knows them.
        if (c != '.' && c != ':') out.cells[i] = utf8_of(std::string(1, c), unicode);
    }
    // The clues come in the order of the grid's own numbering.
    const GridNumbering numbering =
        number_grid(out.width, out.height, [&](int c, int r) { return !out.cell(c, r).empty(); });
    // Clues carry no numbers of their own, so one missing clue would shift every later one to the
    // wrong light.
    if (numbering.lights.size() != puz.clues.size())
        throw FormatError("the file has " + std::to_string(puz.clues.size()) + " clues, but its grid has " +
                          std::to_string(numbering.lights.size()) + " lights");
    for (std::size_t i = 0; i < puz.clues.size(); ++i) {
        const Light& light = numbering.lights[i];
        ImportedClue clue;
        clue.direction = light.direction;
        clue.number = light.number;
        clue.label = std::to_string(light.number);
        clue.start_column = light.column;
        clue.start_row = light.row;
        clue.text = markup_of_plain(utf8_of(puz.clues[i], unicode));
        out.clues.push_back(std::move(clue));
    }
    name_what_is_left_out(decoded, out);
    return out;
}

bool looks_like_text_matrix(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
    if (i >= bytes.size() || bytes[i] != '"') return false;
    // A zero byte anywhere means binary data, even after an opening quote.
    for (char c : bytes)
        if (c == '\0') return false;
    return true;
}

}  // namespace formats
