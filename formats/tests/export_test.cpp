// The exporters on small puzzles: what each format writes, and what each
// refuses with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <nlohmann/json.hpp>

#include "common/text_encoding.h"
#include "formats/exporters.h"
#include "formats/format_error.h"
#include "formats/puz_file.h"
#include "formats/tests/puzzle_fixture.h"

using namespace formats;
using Json = nlohmann::json;

namespace {

// Runs body and returns the texts of the Refusal it throws, or an empty list when it throws
// nothing. Any other exception passes through and fails the test.
std::vector<std::string> refusals(const std::function<void()>& body) {
    try {
        body();
    } catch (const Refusal& refusal) {
        std::vector<std::string> texts;
        for (const Reason& reason : refusal.reasons()) texts.push_back(reason.text);
        return texts;
    }
    return {};
}

// Looks for a part of a reason, so a test can ask for one refusal without fixing the whole wording
// or how many others come with it.
bool mentions(const std::vector<std::string>& reasons, const std::string& part) {
    for (const std::string& reason : reasons)
        if (reason.find(part) != std::string::npos) return true;
    return false;
}

// 5 by 3 with a two-word answer, markup, a reference and text beyond ASCII.
Puzzle styled_puzzle() {
    // The grid reads AVEIT, N.A.O, TERSE: the blank in "AVE IT" takes no cell but shows in the
    // enumeration 3,2. The byte 0x82 before a blank is not valid UTF-8 on purpose, and "=AVE IT"
    // and "~AVE IT" are the two kinds of reference.
    return make_puzzle(5, 3, "Caf\xC3\xA9 <i>society</i>", "Zo\xC3\xAB \xE2\x80\x93 Setter",
                       {{true, "<i>Roman</i> \xE2\x80\x9Cgreeting\xE2\x80\x9D & more", "AVE IT", 1, 1},
                        {false, "=AVE IT", "ANT", 1, 1},
                        {false, "Prefix \x82 na\xC3\xAFve", "EAR", 3, 1},
                        {false, "~AVE IT", "TOE", 5, 1},
                        {true, "Tea <b>&amp;</b> tart", "TERSE", 1, 3}});
}

}  // namespace

TEST(IpuzExport, WritesGridNumbersSolutionAndClues) {
    const Json ipuz = Json::parse(export_ipuz(placed(cat_puzzle())));
    EXPECT_EQ(ipuz["version"], "http://ipuz.org/v2");
    EXPECT_EQ(ipuz["kind"], Json::array({"http://ipuz.org/crossword#1"}));
    EXPECT_EQ(ipuz["dimensions"], Json({{"width", 3}, {"height", 3}}));
    EXPECT_EQ(ipuz["title"], "Pets");
    EXPECT_EQ(ipuz["author"], "Ann Composer");
    // A 0 is a cell without a number and "#" a block. Cell 1 starts both CAT and COW, 2 starts TUB
    // going down, and 3 starts WEB.
    EXPECT_EQ(ipuz["puzzle"], Json::parse(R"([[1,0,2],[0,"#",0],[3,0,0]])"));
    EXPECT_EQ(ipuz["solution"], Json::parse(R"([["C","A","T"],["O","#","U"],["W","E","B"]])"));
    EXPECT_EQ(ipuz["clues"]["Across"],
              Json::parse(R"([{"number":1,"clue":"Feline","enumeration":"3"},
                              {"number":3,"clue":"Spider's work","enumeration":"3"}])"));
    EXPECT_EQ(ipuz["clues"]["Down"][1], Json::parse(R"({"number":2,"clue":"Bath","enumeration":"3"})"));
}

TEST(IpuzExport, KeepsMarkupAndCharactersAndWritesReferencesInWords) {
    const Json ipuz = Json::parse(export_ipuz(placed(styled_puzzle())));
    EXPECT_EQ(ipuz["title"], "Caf\xC3\xA9 <i>society</i>");
    EXPECT_EQ(ipuz["author"], "Zo\xC3\xAB \xE2\x80\x93 Setter");
    const Json& across = ipuz["clues"]["Across"];
    // The tags pass through unchanged while the bare & becomes a reference; the "&amp;" already in
    // the next clue is not escaped a second time.
    EXPECT_EQ(across[0]["clue"], "<i>Roman</i> \xE2\x80\x9Cgreeting\xE2\x80\x9D &amp; more");
    EXPECT_EQ(across[0]["enumeration"], "3,2");
    EXPECT_EQ(across[1]["clue"], "Tea <b>&amp;</b> tart");
    const Json& down = ipuz["clues"]["Down"];
    // The reference is put into words with the number and direction of the clue whose solution it
    // names: AVE IT is 1 Across.
    EXPECT_EQ(down[0]["clue"], "See 1 Across");
    // A byte that is no UTF-8 is the CP437 character of the data file.
    EXPECT_EQ(down[1]["clue"], "Prefix \xC3\xA9 na\xC3\xAFve");
    EXPECT_EQ(down[2]["clue"], "Compare 1 Across");
}

TEST(IpuzExport, WritesAPhantomWordUnnumbered) {
    // Row 2 reads OXU across, which no clue accounts for.
    const Puzzle p = make_puzzle(3, 3, "T", "A",
                                 {{true, "a", "CAT", 1, 1}, {false, "b", "COW", 1, 1}, {false, "c", "AXE", 2, 1},
                                  {false, "d", "TUB", 3, 1}, {true, "e", "WEB", 1, 3}});
    const Json ipuz = Json::parse(export_ipuz(placed(p)));
    // The O that starts OXU gets 0 like any unnumbered cell, so the grid shows no number without a
    // clue. The letters themselves are still written in the solution.
    EXPECT_EQ(ipuz["puzzle"][1], Json::parse("[0,0,0]"));
    EXPECT_EQ(ipuz["solution"][1], Json::parse(R"(["O","X","U"])"));
}

TEST(PuzExport, WritesWindows1252AndDropsMarkup) {
    // Decoding the exported bytes tests both directions at once, and the empty fault list shows
    // that the stored checksums agree with the contents.
    const DecodedPuz decoded = decode_puz(export_puz(placed(styled_puzzle()), PuzCharset::windows_1252));
    EXPECT_TRUE(decoded.checksum_faults.empty());
    const PuzFile& puz = decoded.puz;
    EXPECT_EQ(puz.version, "1.3");
    // One literal per row; joined they make the 15 characters of a 5 by 3 grid without separators.
    EXPECT_EQ(puz.solution, "AVEIT" "N.A.O" "TERSE");
    EXPECT_EQ(puz.fill, "-----" "-.-.-" "-----");
    // The two UTF-8 bytes of é become the single byte 0xE9, and the italic tags are gone. In the
    // author below, the en dash is 0x96, a byte the default charset avoids.
    EXPECT_EQ(puz.title, "Caf\xE9 society");
    EXPECT_EQ(puz.author, "Zo\xEB \x96 Setter");
    // By the grid's own numbering: 1 Across, 1 Down, 2 Down, 3 Down, 4 Across.
    EXPECT_EQ(puz.clues, (std::vector<std::string>{"Roman \x93greeting\x94 & more", "See 1 Across",
                                                   "Prefix \xE9 na\xEFve", "Compare 1 Across", "Tea & tart"}));
}

// By default no byte of 0x80 .. 0x9F is written: what Windows-1252 has
// there and ISO-8859-1 has not goes out in its plain form.
TEST(PuzExport, WritesIso8859TextByDefault) {
    struct Case {
        const char* text;
        const char* written;
    };
    // Some literals are split because a hex escape swallows every hex digit after it: "\xAC5"
    // would be read as one escape, not as the euro sign's last byte and a 5.
    const Case cases[] = {
        {"\xE2\x80\x98single\xE2\x80\x99 \xE2\x80\x9C" "double\xE2\x80\x9D", "'single' \"double\""},
        {"en \xE2\x80\x93 em \xE2\x80\x94 dots\xE2\x80\xA6", "en - em -- dots..."},
        {"\xE2\x82\xAC" "5 \xE2\x84\xA2 \xC5\x92uvre \xC5\xA0" "a \xE2\x80\xA2", "EUR5 (TM) OEuvre Sa *"},
        {"caf\xC3\xA9 na\xC3\xAFve \xC2\xA3", "caf\xE9 na\xEFve \xA3"},
    };
    // Each text is exported in both charsets: the default must give the plain form in the table,
    // while windows_1252 must give just what text_to_windows1252 returns.
    for (const Case& c : cases) {
        Puzzle p = cat_puzzle();
        // The test relies on the first clue of the fixture also being the first one in the file,
        // since it reads clues[0] back.
        p.clues[0].clue_text = c.text;
        const std::string bytes = export_puz(placed(p));
        EXPECT_EQ(decode_puz(bytes).puz.clues[0], c.written) << c.text;
        EXPECT_EQ(decode_puz(export_puz(placed(p), PuzCharset::windows_1252)).puz.clues[0],
                  text_to_windows1252(c.text).bytes)
            << c.text;
    }
    // The author goes through the same conversion as the clues, so its en dash becomes a hyphen
    // too.
    const PuzFile styled = decode_puz(export_puz(placed(styled_puzzle()))).puz;
    EXPECT_EQ(styled.author, "Zo\xEB - Setter");
    EXPECT_EQ(styled.clues[0], "Roman \"greeting\" & more");
}

TEST(PuzExport, RefusesACharacterWindows1252LacksNamingTheClue) {
    Puzzle p = cat_puzzle();
    p.clues[2].clue_text = "Bath \xCE\xB1";  // Greek alpha
    // The default charset is used, so this also shows that alpha gets no plain form and reaches
    // the refusal.
    const auto reasons = refusals([&] { export_puz(placed(p)); });
    // An ASSERT, because the lines below read reasons[0] and must not run on an empty list.
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_NE(reasons[0].find("clue 2 Down"), std::string::npos) << reasons[0];
    EXPECT_NE(reasons[0].find("U+03B1"), std::string::npos) << reasons[0];
}

// What a reader that numbers the grid itself cannot take, refused by both
// such formats with the reason; ipuz carries all of them.
TEST(NumberedByReader, RefusalsWithTheirReasons) {
    struct Case {
        const char* what;
        Puzzle puzzle;
        const char* reason;
    };
    // A clue at 0, 0 has no place in the grid. In the one-letter case, the down clue A shares its
    // cell with the start of AT, and the grid has no second row for it to run into.
    const Case cases[] = {
        {"phantom word",
         make_puzzle(3, 3, "T", "A",
                     {{true, "a", "CAT", 1, 1}, {false, "b", "COW", 1, 1}, {false, "c", "AXE", 2, 1},
                      {false, "d", "TUB", 3, 1}, {true, "e", "WEB", 1, 3}}),
         "light OXU at column 1, row 2 has no clue (a phantom word)"},
        {"one-letter clue",
         make_puzzle(3, 1, "T", "A", {{true, "a", "AT", 1, 1}, {false, "b", "A", 1, 1}}),
         "clue 1 Down (A) has one letter"},
        {"clue with no place", make_puzzle(3, 1, "T", "A", {{true, "a", "CAT", 1, 1}, {true, "b", "DOG", 0, 0}}),
         "the clue of DOG has no place in the grid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Placement succeeds for every case; the refusals come from the exporters, so one
        // crossword serves both.
        const Crossword crossword = placed(c.puzzle);
        EXPECT_TRUE(mentions(refusals([&] { export_puz(crossword); }), c.reason));
        EXPECT_TRUE(mentions(refusals([&] { export_exolve(crossword, false); }), c.reason));
    }
    // The indexes pick the phantom word and the one-letter clue, so these two cases must stay
    // first in the table.
    EXPECT_TRUE(refusals([&] { export_ipuz(placed(cases[0].puzzle)); }).empty());
    EXPECT_TRUE(refusals([&] { export_ipuz(placed(cases[1].puzzle)); }).empty());
}

TEST(PuzExport, RefusesASideOver255) {
    // The solution is held as a pointer, so word has to live until make_puzzle has run; it is
    // filled in once word exists.
    std::vector<ClueLine> lines = {{true, "long", nullptr, 1, 1}};
    const std::string word(256, 'A');
    lines[0].solution = word.c_str();
    const Crossword wide = placed(make_puzzle(256, 1, "T", "A", lines));
    const auto reasons = refusals([&] { export_puz(wide); });
    EXPECT_TRUE(mentions(reasons, "the grid is 256 by 1; a .puz grid has at most 255 cells a side"));
}

TEST(ExolveExport, RefusesASideOver100) {
    // Tests both sides of the limit: 100 is the last side accepted, 101 the first refused.
    for (int side : {100, 101}) {
        const std::string word(static_cast<std::size_t>(side), 'A');
        const Crossword wide = placed(make_puzzle(side, 1, "T", "A", {{true, "long", word.c_str(), 1, 1}}));
        // The message after the first expectation is evaluated only if it fails, so front() is not
        // called on an empty list.
        const auto reasons = refusals([&] { export_exolve(wide, false); });
        if (side == 100)
            EXPECT_TRUE(reasons.empty()) << reasons.front();
        else
            EXPECT_TRUE(mentions(reasons, "the grid is 101 by 1; Exolve draws a grid of at most 100 cells a side"));
    }
}

// Text that Exolve's page or Exolve's reader would take for something else
// goes out as references that show as the text.
TEST(ExolveExport, TextReadsAsItselfInThePageAndToExolve) {
    struct Case {
        const char* text;
        const char* line;
    };
    // In these cases a text that starts with a punctuation mark gets an empty span in front,
    // whereas a comma, ampersand or full stop further in needs none, as "In, & out." shows. The
    // characters $, `, \, #, ~, & and ' become references wherever they stand.
    const Case clues[] = {
        {"${document.title=9}", "    1 <span></span>&#36;{document.title=9} (3)\n"},
        {"Back`tick", "    1 Back&#96;tick (3)\n"},
        {"Code \\x41", "    1 Code &#92;x41 (3)\n"},
        {"Press # to call", "    1 Press &#35; to call (3)\n"},
        {"Ends in #", "    1 Ends in &#35; (3)\n"},
        {"Press #1 & it's ~{done}~", "    1 Press &#35;1 &amp; it&#39;s &#126;{done}&#126; (3)\n"},
        {", then more", "    1 <span></span>, then more (3)\n"},
        {"& more", "    1 <span></span>&amp; more (3)\n"},
        {"'Tis so", "    1 <span></span>&#39;Tis so (3)\n"},
        {".Dot", "    1 <span></span>.Dot (3)\n"},
        {"[F] label", "    1 <span></span>[F] label (3)\n"},
        {"*", "    1 <span></span>* (3)\n"},
        {"In, & out.", "    1 In, &amp; out. (3)\n"},
    };
    for (const Case& c : clues) {
        // The grid is one row of three cells, so CAT is the sole clue and its line must fill the
        // whole across section.
        const std::string exolve =
            export_exolve(placed(make_puzzle(3, 1, "T", "A", {{true, c.text, "CAT", 1, 1}})), false);
        // The search text includes the headings before and after the clue, so an additional line
        // or a changed blank makes it fail.
        EXPECT_NE(exolve.find("  exolve-across:\n" + std::string(c.line) + "  exolve-down:\n"), std::string::npos)
            << c.text << "\n" << exolve;
    }
    // Title and setter are escaped like the clues, though here the dollar sign and the backslash
    // stand inside the text and no span is needed.
    const std::string titled = export_exolve(
        placed(make_puzzle(3, 1, "Title `${x}` \\", "Setter # x #", {{true, "Pet", "CAT", 1, 1}})), false);
    EXPECT_NE(titled.find("  exolve-title: Title &#96;&#36;{x}&#96; &#92;\n"), std::string::npos) << titled;
    EXPECT_NE(titled.find("  exolve-setter: Setter &#35; x &#35;\n"), std::string::npos) << titled;
}

TEST(ExolveExport, AClueThatEndsWithItsEnumerationGetsNoSecond) {
    struct Case {
        const char* text;
        const char* solution;
        const char* line;
    };
    // The clue keeps its own brackets when their numbers add up to the letters of the solution: 3
    // + 3 for TOP HAT, 4 + 2 for LEANTO. With (4), (16) or words in brackets they do not, and (6)
    // is appended. The blank after "(4-2) " does not hide the enumeration and is itself kept.
    const Case cases[] = {
        {"He's in command (6)", "BEHEST", "    1 He&#39;s in command (6)\n"},
        {"Hat for the top (3,3)", "TOP HAT", "    1 Hat for the top (3,3)\n"},
        {"Shed (4-2) ", "LEANTO", "    1 Shed (4-2) \n"},
        {"Shed (4)", "LEANTO", "    1 Shed (4) (6)\n"},
        {"Shed (in the garden)", "LEANTO", "    1 Shed (in the garden) (6)\n"},
        {"Shed (16)", "LEANTO", "    1 Shed (16) (6)\n"},
        {"Shed", "LEANTO", "    1 Shed (6)\n"},
        {"(6)", "LEANTO", "    1 (6)\n"},
    };
    for (const Case& c : cases) {
        // The width of the grid is the solution's length without blanks: "TOP HAT" has 7
        // characters and 1 blank, so 6 cells.
        const int letters = static_cast<int>(std::string(c.solution).size()) -
                            static_cast<int>(std::count(c.solution, c.solution + std::strlen(c.solution), ' '));
        const std::string exolve =
            export_exolve(placed(make_puzzle(letters, 1, "T", "A", {{true, c.text, c.solution, 1, 1}})), false);
        EXPECT_NE(exolve.find("  exolve-across:\n" + std::string(c.line) + "  exolve-down:\n"), std::string::npos)
            << c.text << "\n" << exolve;
    }
}

TEST(ExolveExport, WritesThePuzzleText) {
    // The whole text is compared, so order and indentation count as well. TERSE is number 4
    // because the starts of the three down lights in row 1 take 1, 2 and 3.
    const std::string expected =
        "exolve-begin\n"
        "  exolve-width: 5\n"
        "  exolve-height: 3\n"
        "  exolve-title: Caf\xC3\xA9 <i>society</i>\n"
        "  exolve-setter: Zo\xC3\xAB \xE2\x80\x93 Setter\n"
        "  exolve-grid:\n"
        "    AVEIT\n"
        "    N.A.O\n"
        "    TERSE\n"
        "  exolve-across:\n"
        "    1 <i>Roman</i> \xE2\x80\x9Cgreeting\xE2\x80\x9D &amp; more (3,2)\n"
        "    4 Tea <b>&amp;</b> tart (5)\n"
        "  exolve-down:\n"
        "    1 See 1 Across (3)\n"
        "    2 Prefix \xC3\xA9 na\xC3\xAFve (3)\n"
        "    3 Compare 1 Across (3)\n"
        "exolve-end\n";
    EXPECT_EQ(export_exolve(placed(styled_puzzle()), false), expected);
    // With true as the second argument the letters are withheld: each letter cell is written as 0,
    // and the blocks stay dots.
    const std::string blank = export_exolve(placed(styled_puzzle()), true);
    EXPECT_NE(blank.find("    00000\n    0.0.0\n    00000\n"), std::string::npos) << blank;
}
