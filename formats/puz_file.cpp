/*
 * Writes a PuzFile as .puz bytes and reads such bytes back. Both directions share the checksum
 * code: checksums_of sums the eight header bytes called the CIB, the two grids and the strings;
 * encode_puz stores the results, and decode_puz compares them with the stored ones. Reading finds
 * the header, then takes the pieces in file order through one Reader, since a string's start is
 * known only from the end of the piece before it. Truncated input throws a FormatError, whereas a
 * wrong checksum is just recorded.
 */
#include "formats/puz_file.h"

#include <cstdio>

#include "formats/format_error.h"

namespace formats {

namespace {

// The explicit length keeps the NUL in the mark: 11 characters and the terminator make 12. Built
// from the bare literal, the view would stop before it.
constexpr std::string_view magic{"ACROSS&DOWN\0", 12};
constexpr std::size_t magic_offset = 2;
constexpr std::size_t header_size = 0x34;
constexpr std::size_t cib_offset = 0x2C, cib_size = 8;
constexpr std::size_t magic_search_limit = 1024;

// Low byte first: 0x1234 is stored as 34 12. The string must already reach past at + 1, as nothing
// is appended.
void put16(std::string& out, std::size_t at, std::uint16_t value) {
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>(value >> 8);
}

// The casts to unsigned char keep a byte of 0x80 or more from being sign-extended and spilling
// into the other half.
std::uint16_t get16(std::string_view in, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(in[at]) |
                                      (static_cast<unsigned char>(in[at + 1]) << 8));
}

// Notes joined the checksums with version 1.3.
bool notes_are_checked(const std::string& version) {
    // A version with one number, such as "2", leaves minor at 0 and is judged by major alone. With
    // no number at all the notes count as checked.
    int major = 0, minor = 0;
    if (std::sscanf(version.c_str(), "%d.%d", &major, &minor) < 1) return true;
    return major > 1 || (major == 1 && minor >= 3);
}

// The strings' part of the checksums: title, author, copyright and notes
// with their terminators when not empty, the clues without.
std::uint16_t text_checksum(const PuzFile& puz, std::uint16_t sum) {
    // size() + 1 takes in the NUL that c_str() guarantees. The lambda changes sum by reference, so
    // the order of the calls below is part of the result.
    auto with_terminator = [&](const std::string& text) {
        if (!text.empty()) sum = puz_checksum(std::string_view(text.c_str(), text.size() + 1), sum);
    };
    with_terminator(puz.title);
    with_terminator(puz.author);
    with_terminator(puz.copyright);
    for (const std::string& clue : puz.clues) sum = puz_checksum(clue, sum);
    if (notes_are_checked(puz.version)) with_terminator(puz.notes);
    return sum;
}

struct Checksums {
    std::uint16_t cib, overall;
    unsigned char low[4], high[4];
};

Checksums checksums_of(const PuzFile& puz, std::string_view cib) {
    // The overall sum is one chain: it starts from the CIB's sum and runs on through solution,
    // fill and strings. The four parts for the masked bytes are separate sums, each started from
    // 0.
    Checksums sums{};
    sums.cib = puz_checksum(cib);
    std::uint16_t overall = puz_checksum(puz.solution, sums.cib);
    overall = puz_checksum(puz.fill, overall);
    sums.overall = text_checksum(puz, overall);
    const std::uint16_t parts[4] = {sums.cib, puz_checksum(puz.solution), puz_checksum(puz.fill),
                                    text_checksum(puz, 0)};
    const char* mask = "ICHEATED";
    for (int i = 0; i < 4; ++i) {
        // The low bytes are masked with "ICHE", the high bytes with "ATED". A first part of 0x1234
        // gives 'I' ^ 0x34 = 0x7D in low[0] and 'A' ^ 0x12 = 0x53 in high[0].
        sums.low[i] = static_cast<unsigned char>(mask[i] ^ (parts[i] & 0xFF));
        sums.high[i] = static_cast<unsigned char>(mask[i + 4] ^ (parts[i] >> 8));
    }
    return sums;
}

std::string cib_bytes(const PuzFile& puz) {
    std::string cib(cib_size, '\0');
    // Each side must fit in one byte: 256 would be stored as 0, a size that decode_puz refuses.
    cib[0] = static_cast<char>(puz.width);
    cib[1] = static_cast<char>(puz.height);
    put16(cib, 2, static_cast<std::uint16_t>(puz.clues.size()));
    put16(cib, 4, puz.puzzle_type);
    put16(cib, 6, puz.scrambled_tag);
    return cib;
}

// Reads the file front to back; every length is checked before it is used.
class Reader {
public:
    Reader(std::string_view bytes, std::size_t position) : bytes_(bytes), position_(position) {}

    std::string_view take(std::size_t size, const char* what) {
        // The subtraction cannot wrap as long as position_ stays within the bytes, which holds if
        // the reader starts there: both reading methods check before they advance. The returned
        // view points into the input and lives no longer than it.
        if (bytes_.size() - position_ < size)
            throw FormatError(std::string("the file is truncated: it ends inside the ") + what);
        std::string_view piece = bytes_.substr(position_, size);
        position_ += size;
        return piece;
    }
    std::string string(const std::string& what) {
        std::size_t end = bytes_.find('\0', position_);
        if (end == std::string_view::npos)
            throw FormatError("the file is truncated: it ends inside the " + what);
        std::string text(bytes_.substr(position_, end - position_));
        // Steps over the terminator, so an empty string still uses up one byte.
        position_ = end + 1;
        return text;
    }
    std::size_t left() const { return bytes_.size() - position_; }

private:
    std::string_view bytes_;
    std::size_t position_;
};

std::size_t find_start(std::string_view bytes) {
    // The window is longer than the limit by the size of the mark, so that a mark starting at byte
    // 1023 is still found whole. One starting at 1024 fits as well, which is why the next test
    // repeats the limit.
    const std::size_t found = bytes.substr(0, magic_search_limit + magic.size()).find(magic);
    if (found == std::string_view::npos || found >= magic_search_limit)
        throw FormatError("no Across Lite .puz file: the mark ACROSS&DOWN is not in its first kilobyte");
    if (found < magic_offset)
        throw FormatError("the file is truncated: its header starts before the file does");
    return found - magic_offset;
}

std::string hex(std::uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

void check(std::vector<std::string>& faults, const char* name, std::uint16_t stored, std::uint16_t computed) {
    if (stored != computed)
        faults.push_back(std::string("the ") + name + " checksum is " + hex(stored) + ", the contents give " +
                         hex(computed));
}

void read_sections(Reader& reader, DecodedPuz& decoded) {
    while (reader.left() >= 8) {
        std::string_view head = reader.take(8, "extra section");
        PuzSection section{std::string(head.substr(0, 4)), {}};
        // A section's head is four bytes of name, two of length and two of checksum. The length
        // leaves out the NUL after the data, hence the + 1 in the check below.
        const std::uint16_t length = get16(head, 4);
        const std::uint16_t stored = get16(head, 6);
        if (reader.left() < static_cast<std::size_t>(length) + 1)
            throw FormatError("the file is truncated: it ends inside the extra section " + section.name);
        section.data = std::string(reader.take(length, "extra section"));
        reader.take(1, "extra section");
        check(decoded.checksum_faults, (section.name + " section").c_str(), stored, puz_checksum(section.data));
        decoded.puz.sections.push_back(std::move(section));
    }
    if (reader.left() > 0)
        decoded.warnings.push_back(std::to_string(reader.left()) +
                                   " bytes after the last extra section are too few for a section: ignored");
}

}  // namespace

std::uint16_t puz_checksum(std::string_view bytes, std::uint16_t sum) {
    for (char c : bytes) {
        // Rotates the sum right by one bit, the lowest bit coming back as 0x8000, then adds the
        // byte modulo 65536. For "AB" from 0: 'A' gives 0x41, which rotates to 0x8020, and adding
        // 'B' (0x42) gives 0x8062. Because of the rotation the order of the bytes counts.
        sum = (sum & 1) ? static_cast<std::uint16_t>((sum >> 1) + 0x8000) : static_cast<std::uint16_t>(sum >> 1);
        sum = static_cast<std::uint16_t>(sum + static_cast<unsigned char>(c));
    }
    return sum;
}

std::string encode_puz(const PuzFile& puz) {
    // The header starts as zeros, so fields not set below stay zero. The replacements keep its
    // length, as each puts in as many bytes as it takes out.
    std::string out(header_size, '\0');
    out.replace(magic_offset, magic.size(), magic);
    // Three characters at 0x18 leave the byte at 0x1B as the terminator.
    std::string version = puz.version.substr(0, 3);
    out.replace(0x18, version.size(), version);
    // The CIB has to be complete before the sums are taken, since the overall checksum starts from
    // it.
    const std::string cib = cib_bytes(puz);
    out.replace(cib_offset, cib_size, cib);
    const Checksums sums = checksums_of(puz, cib);
    put16(out, 0x00, sums.overall);
    put16(out, 0x0E, sums.cib);
    for (int i = 0; i < 4; ++i) {
        out[0x10 + i] = static_cast<char>(sums.low[i]);
        out[0x14 + i] = static_cast<char>(sums.high[i]);
    }
    // The size known, the file is written into one buffer, never moved.
    std::size_t size = out.size() + puz.solution.size() + puz.fill.size() + puz.title.size() + puz.author.size() +
                       puz.copyright.size() + puz.notes.size() + 4;
    for (const std::string& clue : puz.clues) size += clue.size() + 1;
    for (const PuzSection& section : puz.sections) size += 8 + section.data.size() + 1;
    out.reserve(size);
    out += puz.solution;
    out += puz.fill;
    auto add_string = [&](const std::string& text) {
        out += text;
        out += '\0';
    };
    add_string(puz.title);
    add_string(puz.author);
    add_string(puz.copyright);
    for (const std::string& clue : puz.clues) add_string(clue);
    add_string(puz.notes);
    for (const PuzSection& section : puz.sections) {
        std::string head(8, '\0');
        // The name has to have at least four characters: fewer would shorten head, and the fields
        // behind the name need all eight bytes.
        head.replace(0, 4, section.name.substr(0, 4));
        put16(head, 4, static_cast<std::uint16_t>(section.data.size()));
        put16(head, 6, puz_checksum(section.data));
        out += head;
        out += section.data;
        out += '\0';
    }
    return out;
}

bool looks_like_puz(std::string_view bytes) {
    // The same bounds as in find_start, but answered with false instead of an exception. Nothing
    // past the mark is looked at, so decode_puz can still throw on bytes accepted here.
    const std::size_t found = bytes.substr(0, magic_search_limit + magic.size()).find(magic);
    return found != std::string_view::npos && found >= magic_offset && found < magic_search_limit;
}

DecodedPuz decode_puz(std::string_view bytes) {
    DecodedPuz decoded;
    decoded.offset = find_start(bytes);
    Reader reader(bytes, decoded.offset);
    std::string_view header = reader.take(header_size, "header");
    PuzFile& puz = decoded.puz;
    std::string_view version = header.substr(0x18, 4);
    // Without a NUL among the four bytes, find gives npos and all four are kept.
    puz.version = std::string(version.substr(0, version.find('\0')));
    std::string_view cib = header.substr(cib_offset, cib_size);
    // Through unsigned char a side of 200 stays 200 where char is signed.
    puz.width = static_cast<unsigned char>(cib[0]);
    puz.height = static_cast<unsigned char>(cib[1]);
    const std::uint16_t clue_count = get16(cib, 2);
    puz.puzzle_type = get16(cib, 4);
    puz.scrambled_tag = get16(cib, 6);
    if (puz.width == 0 || puz.height == 0)
        throw FormatError("the header gives a grid of " + std::to_string(puz.width) + " by " +
                          std::to_string(puz.height) + " cells");
    const std::size_t cells = static_cast<std::size_t>(puz.width) * static_cast<std::size_t>(puz.height);
    puz.solution = std::string(reader.take(cells, "solution grid"));
    puz.fill = std::string(reader.take(cells, "player's grid"));
    puz.title = reader.string("title");
    puz.author = reader.string("author");
    puz.copyright = reader.string("copyright");
    // The count comes from the header; if it exceeds the strings present, the reader throws and
    // names the clue it stopped at.
    for (int i = 0; i < clue_count; ++i)
        puz.clues.push_back(reader.string("clue " + std::to_string(i + 1) + " of " + std::to_string(clue_count)));
    // Files before version 1.3 may end without the notes.
    if (reader.left() > 0) puz.notes = reader.string("notes");
    read_sections(reader, decoded);

    // Computed from the CIB bytes as they stand in the file, not from rebuilt ones. This has to
    // wait until the strings are read, and the version decides whether the notes count.
    const Checksums sums = checksums_of(puz, cib);
    auto& faults = decoded.checksum_faults;
    check(faults, "file", get16(header, 0x00), sums.overall);
    check(faults, "header (CIB)", get16(header, 0x0E), sums.cib);
    std::string_view low = header.substr(0x10, 4), high = header.substr(0x14, 4);
    // The eight masked bytes yield at most one fault between them.
    bool masked_right = true;
    for (int i = 0; i < 4; ++i)
        masked_right = masked_right && static_cast<unsigned char>(low[i]) == sums.low[i] &&
                       static_cast<unsigned char>(high[i]) == sums.high[i];
    if (!masked_right) faults.push_back("the masked (ICHEATED) checksums do not match the contents");
    return decoded;
}

}  // namespace formats
