// The importers: published .puz files, ipuz in the forms other programs
// write, and everything a data file cannot hold named or refused.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "formats/exporters.h"
#include "formats/format_error.h"
#include "formats/importers.h"
#include "formats/puz_file.h"
#include "formats/tests/corpus_path.h"
#include "formats/tests/puzzle_fixture.h"
#include "formats/to_data_file.h"

using namespace formats;
using Json = nlohmann::json;

namespace {

// The grid the data file makes, as a .SOL file writes it.
std::string solved_grid(const Puzzle& p) {
    // Each cell starts as a block, so a light that no clue covers stays as dots and shows up when
    // the grid is compared.
    std::string grid(static_cast<std::size_t>(p.width * p.height), '.');
    for (const Clue& clue : p.clues) {
        // The cell index counts row by row: TUB, down from column 2, row 0 of a grid 3 wide, fills
        // cells 2, 5 and 8. Where two clues cross, the later one writes the cell again.
        int index = clue.column + clue.row * p.width;
        for (char c : *clue.solution) {
            // A blank only parts the words of a solution such as "AVE IT". It has no cell, so the
            // index must stay where it is.
            if (c == ' ') continue;
            grid[static_cast<std::size_t>(index)] = c;
            index += clue.direction == direction_across ? 1 : p.width;
        }
    }
    std::string lines;
    // The last row gets its line end too, so the cat puzzle gives "CAT\nO.U\nWEB\n".
    for (int row = 0; row < p.height; ++row) lines += grid.substr(static_cast<std::size_t>(row * p.width), static_cast<std::size_t>(p.width)) + "\n";
    return lines;
}

// True when one of the notes contains the part anywhere in it. The tests that expect false pass
// short fragments such as "checksum", so that a change in the rest of the wording does not hide a
// note.
bool mentions(const std::vector<std::string>& notes, const std::string& part) {
    for (const std::string& note : notes)
        if (note.find(part) != std::string::npos) return true;
    return false;
}

// One published puzzle: name is the stem of its .SOL file in the corpus, source its path below
// src.
struct ManifestEntry {
    std::string name, source;
    bool locked;
};

// Reads the tab-separated list of the corpus, passing over empty lines and those that begin with
// #, and keeps the .puz entries alone.
std::vector<ManifestEntry> manifest() {
    std::vector<ManifestEntry> entries;
    std::istringstream in(file_bytes(corpus_path() / "src" / "manifest.tsv"));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        ManifestEntry e;
        std::string key;
        std::getline(fields, e.name, '\t');
        std::getline(fields, e.source, '\t');
        std::getline(fields, key, '\t');
        // Only a lone "-" in the third field marks a file as open. Anything else there counts as
        // locked, and so does a line that has no third field.
        e.locked = key != "-";
        // The length is tested first because size() - 4 would wrap round for a shorter name, and
        // substr would then throw.
        if (e.source.size() > 4 && e.source.substr(e.source.size() - 4) == ".puz") entries.push_back(e);
    }
    return entries;
}

// Runs both steps at once. What import_ipuz cannot read comes as a thrown FormatError, while what
// the data file cannot hold comes back in the errors of the result, so tests look in one place or
// the other.
DataFileResult import_ipuz_text(const std::string& json) { return to_data_file(import_ipuz(json)); }

// The cat puzzle as ipuz, which the tests below edit one value at a time. In the puzzle grid 0 is
// a cell without a number and "#" a block, so 1, 2 and 3 stand at the start cells of CAT, TUB and
// WEB. The down clue numbered "2" has its number as a string, so both forms of a number are read.
const char* minimal_ipuz = R"({
  "version": "http://ipuz.org/v1", "kind": ["http://ipuz.org/crossword#1"],
  "dimensions": {"width": 3, "height": 3}, "title": "Pets", "author": "Ann",
  "puzzle": [[1, 0, 2], [0, "#", 0], [3, 0, 0]],
  "solution": [["C", "A", "T"], ["O", "#", "U"], ["W", "E", "B"]],
  "clues": {"Across": [[1, "Feline"], [3, "Spider's work"]],
            "Down": [{"number": 1, "clue": "It gives milk"}, {"number": "2", "clue": "Bath"}]}
})";

}  // namespace

// Every published .puz file beside the project: the grid of the data file
// made from it is the published solution; locked files are refused.
TEST(PuzImport, PublishedFilesGiveThePublishedGrid) {
    // The corpus lies beside the project and may be absent. The test is then skipped instead of
    // failing, or passing without having read a file.
    if (!std::filesystem::exists(corpus_path() / "src")) GTEST_SKIP() << "no corpus at " << corpus_path();
    for (const ManifestEntry& e : manifest()) {
        SCOPED_TRACE(e.source);
        const std::string bytes = file_bytes(corpus_path() / "src" / e.source);
        // A locked file has no readable solution to compare, so the refusal is the whole test for
        // it.
        if (e.locked) {
            EXPECT_THROW(import_puz(bytes), FormatError);
            continue;
        }
        const DataFileResult result = to_data_file(import_puz(bytes));
        // The text after << is evaluated only when the assertion fails, so front() is not called
        // on an empty list. ASSERT is used because the puzzle of a result with errors may be
        // incomplete.
        ASSERT_TRUE(result.errors.empty()) << result.errors.front();
        EXPECT_FALSE(mentions(result.warnings, "checksum"));
        EXPECT_FALSE(mentions(result.warnings, "no light"));
        EXPECT_FALSE(mentions(result.warnings, "numbered"));
        // The comparison is byte for byte, line ends included.
        EXPECT_EQ(solved_grid(result.puzzle), file_bytes(corpus_path() / (e.name + ".SOL")));
    }
}

TEST(PuzImport, NamesWhatTheDataFileCannotHold) {
    if (!std::filesystem::exists(corpus_path() / "src")) GTEST_SKIP() << "no corpus at " << corpus_path();
    const DataFileResult shape = to_data_file(import_puz(file_bytes(corpus_path() / "src/puzpy/nyt_with_shape.puz")));
    EXPECT_TRUE(mentions(shape.warnings, "circled cells")) ;
    EXPECT_TRUE(mentions(shape.warnings, "copyright"));
    const DataFileResult notes = to_data_file(import_puz(file_bytes(corpus_path() / "src/puzpy/nyt_jul0719.puz")));
    EXPECT_TRUE(mentions(notes.warnings, "notes"));
}

TEST(PuzImport, WrongChecksumIsAWarningAndTheGridStillComes) {
    std::string bytes = export_puz(placed(cat_puzzle()));
    // The first two bytes of a .puz file hold its checksum. Flipping one bit changes the stored
    // value whatever it was and leaves the rest of the file as it is, so the grid can still be
    // read.
    bytes[0] = static_cast<char>(bytes[0] ^ 1);
    const DataFileResult result = to_data_file(import_puz(bytes));
    EXPECT_TRUE(mentions(result.warnings, "the file checksum is"));
    EXPECT_TRUE(result.errors.empty());
    EXPECT_EQ(solved_grid(result.puzzle), "CAT\nO.U\nWEB\n");
}

TEST(PuzImport, WindowsTextBecomesUtf8AndQuotesCurly) {
    PuzFile puz = decode_puz(export_puz(placed(cat_puzzle()))).puz;
    // The bytes are Windows-1252: E9 is an accented e, 96 an en dash, 93 and 94 the curly quotes.
    // All of them must come out as UTF-8 sequences of two or three bytes.
    puz.title = "Caf\xE9 \x96 \x93quoted\x94";
    puz.clues[0] = "Say \"moo\" & <i>";
    const DataFileResult result = to_data_file(import_puz(encode_puz(puz)));
    EXPECT_EQ(*result.puzzle.title, "Caf\xC3\xA9 \xE2\x80\x93 \xE2\x80\x9Cquoted\xE2\x80\x9D");
    // Clue text in a .puz file is plain, so "<i>" here is three characters and not markup. Its "<"
    // must come out as "&lt;" or the data file would read a tag; the lone "&" and the ">" can stay
    // as they are.
    EXPECT_EQ(*result.puzzle.clues[0].clue_text, "Say \xE2\x80\x9Cmoo\xE2\x80\x9D & &lt;i>");
    EXPECT_TRUE(mentions(result.warnings, "double quotes in clue 1 Across became curly quotes"));
}

TEST(PuzImport, ColonIsABlock) {
    PuzFile puz = decode_puz(export_puz(placed(cat_puzzle()))).puz;
    // Cell 4 is column 1, row 1 of the 3 by 3 grid (1 + 1 * 3), the one block of the puzzle. The
    // grid must come out the same as with the usual block character.
    puz.solution[4] = ':';
    EXPECT_EQ(solved_grid(to_data_file(import_puz(encode_puz(puz))).puzzle), "CAT\nO.U\nWEB\n");
}

TEST(PuzImport, RefusesAFileItCannotRead) {
    PuzFile locked = decode_puz(export_puz(placed(cat_puzzle()))).puz;
    // Only the tag is changed, so the file is whole in every other way and the refusal must come
    // from the tag.
    locked.scrambled_tag = 4;
    PuzFile short_of_clues = decode_puz(export_puz(placed(cat_puzzle()))).puz;
    // One clue fewer than the grid has lights. The clues of a .puz file carry no numbers and are
    // dealt out to the lights in order, so a missing one cannot be made good.
    short_of_clues.clues.pop_back();
    // The encode_puz calls run in the list of the loop, outside EXPECT_THROW, so they must write
    // both faulty files without throwing; only import_puz may refuse. The other two inputs are a
    // text matrix and 600 bytes that hold no .puz header.
    for (const std::string& bytes : {encode_puz(locked), encode_puz(short_of_clues), std::string("\"ABC\"\r\n"),
                                     std::string(600, '\xFF')})
        EXPECT_THROW(import_puz(bytes), FormatError);
    // Rows in quotes are told apart from a real .puz file, so that the two kinds of input are not
    // confused.
    EXPECT_TRUE(looks_like_text_matrix("\"CAT \"\r\n\"O U \"\r\n"));
    EXPECT_FALSE(looks_like_text_matrix(export_puz(placed(cat_puzzle()))));
}

TEST(IpuzImport, FindsStartCellsFromNumbers) {
    const DataFileResult result = import_ipuz_text(minimal_ipuz);
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    EXPECT_TRUE(result.warnings.empty()) << result.warnings.front();
    const auto& clues = result.puzzle.clues;
    // The loop below indexes expected by the position of the clue, so the count must be right
    // before it starts.
    ASSERT_EQ(clues.size(), 4u);
    // Columns and rows are counted from 0 here, as Clue holds them, whereas the messages to the
    // user count from 1.
    struct Expect {
        std::int16_t direction;
        const char* text;
        const char* solution;
        int column, row, number;
    };
    // The file lists 1 and 3 Across, then 1 and 2 Down. The result is sorted by start cell in
    // reading order, across before down in the same cell, so 1 Down comes second and 3 Across
    // last.
    const Expect expected[] = {{direction_across, "Feline", "CAT", 0, 0, 1},
                               {direction_down, "It gives milk", "COW", 0, 0, 1},
                               {direction_down, "Bath", "TUB", 2, 0, 2},
                               {direction_across, "Spider's work", "WEB", 0, 2, 3}};
    for (std::size_t i = 0; i < clues.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(clues[i].direction, expected[i].direction);
        EXPECT_EQ(*clues[i].clue_text, expected[i].text);
        EXPECT_EQ(*clues[i].solution, expected[i].solution);
        EXPECT_EQ(clues[i].column, expected[i].column);
        EXPECT_EQ(clues[i].row, expected[i].row);
        EXPECT_EQ(clues[i].number, expected[i].number);
    }
}

// A byte order mark and the wrapper ipuz( ... ) that web pages load are not
// the puzzle's: the file reads as the bare JSON does, and is known as ipuz.
TEST(IpuzImport, ByteOrderMarkAndWrapperAreTakenOff) {
    const std::string bare = minimal_ipuz;
    // The last form puts everything together: the mark, a blank before the name, line ends inside
    // the brackets, and a semicolon with a line end after them.
    const std::string forms[] = {
        "\xEF\xBB\xBF" + bare,
        "ipuz(" + bare + ")",
        "\xEF\xBB\xBF ipuz(\n" + bare + "\n);\n",
    };
    const DataFileResult expected = import_ipuz_text(bare);
    for (const std::string& form : forms) {
        SCOPED_TRACE(form.substr(0, 8));
        EXPECT_TRUE(looks_like_ipuz(form));
        const DataFileResult result = import_ipuz_text(form);
        ASSERT_TRUE(result.errors.empty());
        // The sizes are compared before the loop, which indexes both lists with the same i.
        ASSERT_EQ(result.puzzle.clues.size(), expected.puzzle.clues.size());
        for (std::size_t i = 0; i < result.puzzle.clues.size(); ++i)
            EXPECT_EQ(*result.puzzle.clues[i].solution, *expected.puzzle.clues[i].solution);
    }
    EXPECT_THROW(import_ipuz_text("ipuz(" + bare), FormatError) << "a wrapper that is not closed";
    // The name alone is not enough: without a round bracket after it, the text is not the wrapper.
    EXPECT_FALSE(looks_like_ipuz("ipuz[1]"));
}

// A document edited from the minimal one, and what must come of it.
TEST(IpuzImport, VariantsAndWhatIsNamed) {
    // A case without a warning demands that there be none at all. A case without a value stands
    // for the long clue, which is built in the loop.
    struct Case {
        const char* what;
        const char* pointer;  // JSON pointer of the value replaced
        const char* value;    // JSON
        const char* warning;  // part of a warning, or of an error when error is set
        bool error;
    };
    // Some cases lead to more than one warning. With both across clues numbered 1, the second is
    // left out because its start is taken, and WEB is then reported as a light without a clue. The
    // accented letter is refused because it takes two bytes in UTF-8, where a cell must hold a
    // single letter.
    const Case cases[] = {
        {"circled cell", "/puzzle/0/0", R"({"cell": 1, "style": {"shapebg": "circle"}})", "1 circled cells", false},
        {"barred cell", "/puzzle/0/1", R"({"cell": 0, "style": {"barred": "R"}})", "1 barred cells", false},
        {"rebus", "/solution/0/0", R"("CAT")", "1 rebus cells", false},
        {"solution as value", "/solution/0/0", R"({"value": "C"})", nullptr, false},
        {"diagonal clues", "/clues/Diagonal", R"([[1, "x"]])", "1 clues \"Diagonal\"", false},
        {"clue with no light", "/clues/Across/1", R"([5, "Nowhere"])", "clue 5 Across has no light", false},
        {"unclued light", "/clues/Across/1", R"([1, "Again"])", "the across light at column 1, row 3 has no clue", false},
        {"grid without numbers", "/puzzle", R"([[0, 0, 0], [0, "#", 0], [0, 0, 0]])", nullptr, false},
        {"text that reads as a reference", "/clues/Down/1", R"({"number": 2, "clue": "=CAT"})",
         "\"=CAT\", reads as a cross-reference", false},
        {"copyright", "/copyright", R"("2024 Ann")", "the copyright", false},
        {"quotes", "/clues/Across/0", R"([1, "\"Puss\" in boots"])", "became curly quotes", false},
        {"odd numbering", "/clues/Across/0", R"({"number": 1, "clue": "x", "cells": [[1, 1], [2, 1], [3, 1]]})", nullptr, false},
        {"accented solution", "/solution/0/1", R"("\u00C9")", "the solution at column 2, row 1 is \"\u00C9\"", true},
        {"digit solution", "/solution/0/1", R"("4")", "only the letters A to Z", true},
        {"too long a clue", "/clues/Across/0", nullptr, "makes a data-file line of", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json doc = Json::parse(minimal_ipuz);
        if (c.value) doc[Json::json_pointer(c.pointer)] = Json::parse(c.value);
        else doc[Json::json_pointer(c.pointer)] = Json::array({1, std::string(250, 'x')});
        const DataFileResult result = import_ipuz_text(doc.dump());
        // In an error case only the errors are looked at, since the result may have been left
        // unfinished.
        if (c.error) {
            // The failure message must allow for an empty list, because an error that did not come
            // is one of the ways this check fails.
            EXPECT_TRUE(mentions(result.errors, c.warning)) << (result.errors.empty() ? "no error" : result.errors.front());
            continue;
        }
        EXPECT_TRUE(result.errors.empty()) << result.errors.front();
        // The wanted warning is searched for among all of them rather than counted: a clue left
        // out, for one, also leaves its light to be reported as unclued.
        if (c.warning) EXPECT_TRUE(mentions(result.warnings, c.warning)) << (result.warnings.empty() ? "no warning" : result.warnings.front());
        else EXPECT_TRUE(result.warnings.empty()) << result.warnings.front();
    }
}

// Each form of a clue that ipuz allows brings its text; a form it does not
// is refused naming the clue, never read as an empty text.
TEST(IpuzImport, EveryFormOfAClueIsReadOrRefused) {
    struct Case {
        const char* clue;     // JSON in place of the first across clue
        const char* outcome;  // the text imported, or part of the refusal
        bool refused;
    };
    // The number "1-2" names no single cell, so that clue is placed by the first of its cells. In
    // the refusals the text appears as [] or {} because the reader keeps a value of the wrong form
    // as an empty container.
    const Case cases[] = {
        {R"("1 Feline")", "Feline", false},
        {R"("1. Feline")", "Feline", false},
        {R"([1, {"text": "Feline"}])", "Feline", false},
        {R"({"number": 1, "clue": {"text": "Feline"}})", "Feline", false},
        {R"({"label": "1", "clue": "Feline"})", "Feline", false},
        {R"({"number": "1-2", "clue": "Feline", "cells": [[1, 1], [2, 1], [3, 1]]})", "Feline", false},
        {R"({"number": 1, "clue": 5})", "clue 1 Across has the text 5, which is neither a string nor styled text", true},
        {R"({"number": 1, "clue": ["Feline"]})", "clue 1 Across has the text [], which is neither", true},
        {R"([1, {"style": "x"}])", "clue 1 Across has the text {}", true},
        {R"("Feline")", "the 1. clue of the Across list, \"Feline\", gives no number", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clue);
        Json doc = Json::parse(minimal_ipuz);
        doc["clues"]["Across"][0] = Json::parse(c.clue);
        // Both outcomes run through the same try: a case that should be refused but is accepted
        // fails on c.refused, and one that throws against expectation fails in the handler.
        try {
            const DataFileResult result = import_ipuz_text(doc.dump());
            EXPECT_FALSE(c.refused) << "accepted";
            ASSERT_TRUE(result.errors.empty()) << result.errors.front();
            ASSERT_EQ(result.puzzle.clues.size(), 4u);
            // The edited clue is 1 Across, which starts in the first cell and therefore stays
            // first after sorting.
            EXPECT_EQ(*result.puzzle.clues[0].clue_text, c.outcome);
            EXPECT_EQ(*result.puzzle.clues[0].solution, "CAT");
        } catch (const FormatError& e) {
            EXPECT_TRUE(c.refused) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.outcome), std::string::npos) << e.what();
        }
    }
}

// A file none of whose clues can be placed is refused: the data file would
// hold the grid alone.
TEST(IpuzImport, NoClueThatCanBePlacedIsAnError) {
    Json doc = Json::parse(minimal_ipuz);
    // None of the three clues has a plain number or cells, so each is left out. The example in the
    // message is the label of the first such clue, "1-2".
    doc["clues"] = Json::parse(R"({"Across": [{"number": "1-2", "clue": "x"}, {"number": "3-4", "clue": "y"}],
                                   "Down": [{"label": "A", "clue": "z"}]})");
    const DataFileResult result = import_ipuz_text(doc.dump());
    // The conversion stops at this error, so no later check adds another to it.
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors.front(), "none of the 3 clues has a light in the grid: a clue is placed by the cells it "
                                     "gives or by a number (such as \"1-2\") that a cell of the grid holds");
}

// A file that numbers its grid otherwise than in reading order keeps its
// start cells, and GRD's numbers are told.
TEST(IpuzImport, NumbersOtherThanGrdsAreTold) {
    Json doc = Json::parse(minimal_ipuz);
    // The start cells are those of the minimal document, numbered 1, 5 and 7 instead of 1, 2 and
    // 3.
    doc["puzzle"] = Json::parse(R"([[1, 0, 5], [0, "#", 0], [7, 0, 0]])");
    doc["clues"] = Json::parse(R"({"Across": [[1, "Feline"], [7, "Web"]], "Down": [[1, "Cow"], [5, "Bath"]]})");
    const DataFileResult result = import_ipuz_text(doc.dump());
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    EXPECT_EQ(solved_grid(result.puzzle), "CAT\nO.U\nWEB\n");
    EXPECT_TRUE(mentions(result.warnings, "clue 5 Down is numbered 2 by GRD"));
    EXPECT_TRUE(mentions(result.warnings, "clue 7 Across is numbered 3 by GRD"));
    // Both clues numbered 1 already agree with the reading order, so only 5 and 7 are told.
    EXPECT_EQ(result.warnings.size(), 2u);
}

TEST(IpuzImport, RefusesWhatIsNoCrosswordOrNoIpuz) {
    struct Case {
        const char* what;
        // A std::string and not a char pointer, because one case holds a NUL byte that would end a
        // C string.
        std::string json;
        const char* message;
    };
    Json sudoku = Json::parse(minimal_ipuz);
    sudoku["kind"] = Json::array({"http://ipuz.org/sudoku#1"});
    Json unsolved = Json::parse(minimal_ipuz);
    unsolved.erase("solution");
    Json short_row = Json::parse(minimal_ipuz);
    // Removes the third cell of the middle row, which leaves 2 cells where the width says 3.
    short_row["solution"][1].erase(2);
    Json gap = Json::parse(minimal_ipuz);
    // The puzzle grid has an ordinary cell here, so a null in the solution is a missing letter and
    // must not be taken for a block.
    gap["solution"][0][0] = nullptr;
    const Case cases[] = {
        {"sudoku", sudoku.dump(), "not a crossword"},
        {"no solution", unsolved.dump(), "has no solution"},
        {"short row", short_row.dump(), "does not have 3 cells"},
        {"letter cell without a letter", gap.dump(), "has no letter at column 1, row 1"},
        {"malformed JSON", std::string(minimal_ipuz).substr(0, 100), "malformed"},
        {"binary", std::string("\x00\x01\x02\xFF", 4), "malformed"},
        {"deep nesting", std::string(100000, '['), "nested deeper"},
        {"array", "[1, 2]", "not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // The conversion is not called, so each of these refusals must come from the importer
            // itself.
            import_ipuz(c.json);
            ADD_FAILURE() << "accepted";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Exported and imported again, a puzzle keeps its texts, markup, blanks of
// its solutions and start cells.
TEST(IpuzImport, ExportedPuzzleComesBackAsItWas) {
    // The puzzle brings together what could get lost on the way: accents, markup in the title and
    // a clue, an "&amp;", a bare "<", and the blank in "AVE IT", which has no cell of its own in
    // the grid.
    const Puzzle original = make_puzzle(
        5, 3, "Caf\xC3\xA9 <i>society</i>", "Zo\xC3\xAB",
        {{true, "<i>Roman</i> greeting &amp; more", "AVE IT", 1, 1}, {false, "Insect", "ANT", 1, 1},
         {false, "A < B", "EAR", 3, 1}, {false, "Digit", "TOE", 5, 1}, {true, "Brief", "TERSE", 1, 3}});
    const DataFileResult result = import_ipuz_text(export_ipuz(placed(original)));
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    EXPECT_EQ(*result.puzzle.title, *original.title);
    // make_puzzle gives its clues no numbers, so the comparison is with the puzzle as place_puzzle
    // orders and numbers it.
    const PlacedGrid again = place_puzzle(original);
    ASSERT_EQ(result.puzzle.clues.size(), again.puzzle.clues.size());
    for (std::size_t i = 0; i < again.puzzle.clues.size(); ++i) {
        const Clue& want = again.puzzle.clues[i];
        const Clue& got = result.puzzle.clues[i];
        SCOPED_TRACE(*want.solution);
        EXPECT_EQ(*got.solution, *want.solution);
        EXPECT_EQ(got.column, want.column);
        EXPECT_EQ(got.row, want.row);
        EXPECT_EQ(got.number, want.number);
        // A reference comes back as its character where that reads the same.
        EXPECT_EQ(*got.clue_text, i == 0 ? "<i>Roman</i> greeting & more" : *want.clue_text);
    }
}
