/*
 * Turns a crossword into the bytes of a .puz file, or throws a Refusal that lists the reasons
 * against it. The checks on size, placement and numbering run first and throw together, because
 * the clue lookup after them relies on their result. Then the grids, title, author and clues go
 * into a PuzFile, and the texts are encoded on the way, adding their reasons to the same list.
 * encode_puz runs only when that list is still empty.
 */
#include <map>
#include <tuple>

#include "common/text_encoding.h"
#include "common/text_render.h"
#include "formats/carry_checks.h"
#include "formats/exporters.h"
#include "formats/format_error.h"
#include "formats/puz_file.h"

namespace formats {

namespace {

constexpr int puz_side_limit = 255;  // the header holds each side in a byte

std::string hex_code(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// The text without markup, in the code page; every character it lacks, and
// a NUL (which would end the string), is a reason.
std::string puz_text(const std::string& text, PuzCharset charset, const std::string& what, int line,
                     Reasons& reasons) {
    const std::string plain = plain_text(text);
    // For iso_8859_1 the text is first put into plain forms, so an en dash goes out as a hyphen
    // and not as byte 0x96. What has no byte even then lands in unencodable.
    Windows1252Text encoded =
        text_to_windows1252(charset == PuzCharset::iso_8859_1 ? latin1_forms(plain) : plain);
    for (char32_t c : encoded.unencodable) {
        std::string character;
        append_utf8(character, c);
        reasons.emplace_back(what + " holds " + character + " (" + hex_code(c) +
                          "), which Windows-1252, the code page of .puz, has not",
                          line);
    }
    if (encoded.bytes.find('\0') != std::string::npos) reasons.push_back({what + " holds a NUL character", line});
    return encoded.bytes;
}

Reasons size_refusals(const Crossword& crossword) {
    if (crossword.width <= puz_side_limit && crossword.height <= puz_side_limit) return {};
    return {"the grid is " + std::to_string(crossword.width) + " by " + std::to_string(crossword.height) +
            "; a .puz grid has at most " + std::to_string(puz_side_limit) + " cells a side"};
}

}  // namespace

std::string export_puz(const Crossword& crossword, PuzCharset charset) {
    Reasons reasons = size_refusals(crossword);
    for (auto* check : {&unplaced_refusals, &numbering_refusals})
        for (Reason& reason : check(crossword, ".puz")) reasons.push_back(std::move(reason));
    if (!reasons.empty()) throw Refusal(std::move(reasons));

    PuzFile puz;
    puz.width = crossword.width;
    puz.height = crossword.height;
    // Both grids get one character per cell: the row "O U" adds "O.U" to the solution and "-.-" to
    // the fill.
    for (char c : crossword.letters) {
        puz.solution += c == ' ' ? '.' : c;
        puz.fill += c == ' ' ? '.' : '-';
    }
    puz.title = puz_text(crossword.title, charset, "the title", 0, reasons);
    puz.author = puz_text(crossword.author, charset, "the author", 0, reasons);
    std::map<std::tuple<int, int, Direction>, const Entry*> by_start;
    for (const Entry& entry : crossword.entries) by_start[{entry.row, entry.column, entry.direction}] = &entry;
    // .puz lists the clues by the grid's own numbering: with the numbering
    // checked above, that is GRD's.
    for (const Light& light : crossword.reader_numbering().lights) {
        // at() throws std::out_of_range for a light without an entry, so phantom words have to be
        // refused before this point.
        const Entry& entry = *by_start.at({light.row, light.column, light.direction});
        puz.clues.push_back(puz_text(entry.text.value_or(""), charset, "clue " + entry.label(), entry.line, reasons));
    }
    // The header keeps the count in 16 bits, where 65536 clues would be stored as 0.
    if (puz.clues.size() > 0xFFFF)
        reasons.emplace_back("the puzzle has " + std::to_string(puz.clues.size()) + " clues; a .puz file holds at most 65535");
    if (!reasons.empty()) throw Refusal(std::move(reasons));
    return encode_puz(puz);
}

}  // namespace formats
