// The .puz byte layer: published files read with every checksum right, our
// own files read back as written, and damaged files refused or reported.
#include "formats/puz_file.h"

#include <gtest/gtest.h>

#include "formats/format_error.h"
#include "formats/tests/corpus_path.h"

using namespace formats;

namespace {

PuzFile small_puzzle() {
    PuzFile puz;
    puz.width = 3;
    puz.height = 2;
    puz.solution = "CAT.OX";
    puz.fill = "---.--";
    puz.title = "Pets";
    puz.author = "Ann";
    puz.copyright = "";
    puz.clues = {"Feline", "Grazer", "Ox, say", "Unknown"};
    puz.notes = "A note";
    return puz;
}

// What a file must decode to; locked is compared with whether scrambled_tag is non-zero.
struct Published {
    const char* file;
    int width, height;
    bool locked;
};

const Published published[] = {
    {"puzpy/nyt_nov0596.puz", 15, 15, false},     {"puzpy/washpost.puz", 15, 15, false},
    {"puzpy/nyt_locked.puz", 15, 15, true},       {"puzpy/nyt_diagramless.puz", 17, 17, true},
    {"puzpy/nyt_v1_4.puz", 21, 21, false},        {"puzpy/nyt_with_shape.puz", 21, 21, false},
    {"puzpy/diagramless.puz", 16, 17, false},     {"shortyz/test.puz", 15, 15, false},
    {"crossword/chronicle_20140815.puz", 15, 15, false},
    {"xd-crossword-tools/Mini 240918 Schrdinger.puz", 4, 4, false},
};

}  // namespace

TEST(PuzFile, PublishedFilesHaveEveryChecksumRight) {
    const auto root = corpus_path() / "src";
    if (!std::filesystem::exists(root)) GTEST_SKIP() << "no corpus at " << root;
    for (const Published& p : published) {
        SCOPED_TRACE(p.file);
        const DecodedPuz decoded = decode_puz(file_bytes(root / p.file));
        // The message after << is built only when the expectation fails, so front() is not reached
        // on an empty list.
        EXPECT_TRUE(decoded.checksum_faults.empty()) << decoded.checksum_faults.front();
        EXPECT_EQ(decoded.puz.width, p.width);
        EXPECT_EQ(decoded.puz.height, p.height);
        EXPECT_EQ(decoded.puz.scrambled_tag != 0, p.locked);
        // Written again from what was read, the file is the same byte for byte
        // up to its extra sections (which keep their order and contents).
        const std::string bytes = file_bytes(root / p.file).substr(decoded.offset);
        PuzFile again = decoded.puz;
        // The comparison starts at 0x2C, the width byte of the header, so the checksums and
        // version before it are not compared. The file's side is cut to the length of the encoded
        // one.
        EXPECT_EQ(encode_puz(again).substr(0x2C), bytes.substr(0x2C, encode_puz(again).size() - 0x2C));
    }
}

TEST(PuzFile, WrittenFileReadsBackWithItsChecksums) {
    const PuzFile puz = small_puzzle();
    const std::string bytes = encode_puz(puz);
    const DecodedPuz decoded = decode_puz(bytes);
    EXPECT_TRUE(decoded.checksum_faults.empty());
    EXPECT_EQ(decoded.offset, 0u);
    EXPECT_EQ(decoded.puz.solution, puz.solution);
    EXPECT_EQ(decoded.puz.clues, puz.clues);
    EXPECT_EQ(decoded.puz.notes, puz.notes);
    // small_puzzle sets no version, so this is the one written by default.
    EXPECT_EQ(decoded.puz.version, "1.3");
}

TEST(PuzFile, HeaderIsFoundAfterBytesBeforeIt) {
    for (std::size_t junk : {1u, 13u, 1000u}) {
        const DecodedPuz decoded = decode_puz(std::string(junk, 'x') + encode_puz(small_puzzle()));
        EXPECT_EQ(decoded.offset, junk);
        EXPECT_TRUE(decoded.checksum_faults.empty());
    }
    // With 1000 bytes in front the header is still found, with 1100 it is not: the search has a
    // limit between the two.
    EXPECT_THROW(decode_puz(std::string(1100, 'x') + encode_puz(small_puzzle())), FormatError);
    // Without its first byte the file has the magic text at offset 1, which leaves no room for the
    // two-byte checksum that belongs before it.
    EXPECT_THROW(decode_puz(encode_puz(small_puzzle()).substr(1)), FormatError);
}

// Each checksum guards its own part of the file: a byte changed there is named.
TEST(PuzFile, DamageIsNamedByTheChecksumThatGuardsIt) {
    struct Damage {
        const char* what;
        std::size_t at;  // offset into the file
        const char* named;
    };
    const std::string good = encode_puz(small_puzzle());
    const std::size_t solution = 0x34, strings = solution + 12;
    const Damage damages[] = {
        {"stored file checksum", 0x00, "the file checksum"},
        {"stored CIB checksum", 0x0E, "the header (CIB) checksum"},
        {"masked checksum", 0x12, "masked"},
        {"puzzle type in the CIB", 0x30, "the header (CIB) checksum"},
        {"a solution letter", solution + 1, "the file checksum"},
        {"a clue letter", strings + 14, "the file checksum"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::string bad = good;
        bad[d.at] = static_cast<char>(bad[d.at] ^ 0x20);
        const DecodedPuz decoded = decode_puz(bad);
        ASSERT_FALSE(decoded.checksum_faults.empty());
        bool named = false;
        // One changed byte can upset more than one checksum, so the expected name may stand
        // anywhere in the list.
        for (const std::string& fault : decoded.checksum_faults) named = named || fault.find(d.named) != std::string::npos;
        EXPECT_TRUE(named) << decoded.checksum_faults.front();
    }
}

TEST(PuzFile, EveryTruncationIsAClearError) {
    PuzFile puz = small_puzzle();
    puz.sections.push_back({"GEXT", std::string(6, '\0')});
    const std::string good = encode_puz(puz);
    // Cutting inside the notes or the section leaves a shorter file that is
    // still sound up to where the strings end; anywhere before must fail.
    const std::size_t notes_start = good.size() - 8 - 6 - 1 - (puz.notes.size() + 1);
    for (std::size_t size = 0; size < notes_start; ++size) {
        SCOPED_TRACE(size);
        EXPECT_THROW(decode_puz(good.substr(0, size)), FormatError);
    }
    const std::size_t section_start = notes_start + puz.notes.size() + 1;
    // One to seven bytes are left after the strings, too few for a section header, so they are
    // warned of and not refused.
    for (std::size_t size = section_start + 1; size < section_start + 8; ++size) {
        SCOPED_TRACE(size);
        EXPECT_EQ(decode_puz(good.substr(0, size)).warnings.size(), 1u) << "a few bytes after the strings";
    }
    // From here the section header is whole but its data or closing NUL is missing; the last size
    // tried lacks just the NUL.
    for (std::size_t size = section_start + 8; size < good.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_THROW(decode_puz(good.substr(0, size)), FormatError) << "a section cut short";
    }
}

TEST(PuzFile, SectionChecksumIsVerified) {
    PuzFile puz = small_puzzle();
    // The length is given because the data holds NUL bytes, at which a plain literal would end.
    puz.sections.push_back({"GEXT", std::string("\0\x80\0\0\0\0", 6)});
    std::string bytes = encode_puz(puz);
    // The last byte is the closing NUL, so this is the fifth of the six data bytes. Exactly one
    // fault is expected, since the other checksums do not cover sections.
    bytes[bytes.size() - 3] = '\x80';
    const DecodedPuz decoded = decode_puz(bytes);
    ASSERT_EQ(decoded.checksum_faults.size(), 1u);
    EXPECT_NE(decoded.checksum_faults[0].find("GEXT"), std::string::npos);
}

TEST(PuzFile, ChecksumOfThePublishedDescription) {
    // Rotate right, then add: worked by hand for three bytes.
    EXPECT_EQ(puz_checksum(""), 0);
    EXPECT_EQ(puz_checksum("A"), 0x41);
    // 0x41 has its low bit set, so rotating gives 0x20 with the top bit added, 0x8020.
    EXPECT_EQ(puz_checksum("AB"), 0x8020 + 0x42);
    // Starting from the sum of "A" gives the same as summing "AB" at once, so a checksum can be
    // carried on from one part of a file to the next.
    EXPECT_EQ(puz_checksum("B", 0x41), 0x8020 + 0x42);
}
