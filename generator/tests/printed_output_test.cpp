/*
 * Checks the clue list and the crossword matrix as they are printed through the setup strings,
 * from single pieces of text up to whole output files. A test fills the globals puzzle, settings
 * and setup_strings, usually calls build for the numbers and letters, and reads the result back
 * from the fake disk. Many of the fixture's setup strings carry their own index, so <2 1 Tree(3)>
 * shows that string 2 printed clue 1. Within a test, settings made for one step stay in force for
 * the next.
 */
#include <gtest/gtest.h>

#include "generator/grid_checks.h"
#include "generator/output_names.h"
#include "generator/printed_output.h"
#include "generator/tests/generator_fixture.h"

namespace {

class PrintedOutputTest : public BuiltGridTest {
protected:
    // Gives the writer OUT.TXT, opened for writing, and returns its bytes. The file is closed
    // before it is read back so that the text is complete; line ends appear as on disk, CR LF.
    std::string written(void (*writer)(dos::TextFile&, const Grid&)) {
        auto file = dos::TextFile::open("OUT.TXT", dos::OpenMode::write);
        writer(*file, grid);
        file->close();
        return fake.file("/work/OUT.TXT");
    }
    std::string clue_list() {
        return written([](dos::TextFile& f, const Grid&) { write_clue_list(f); });
    }
    std::string matrix() { return written(write_matrix); }
};

TEST_F(PrintedOutputTest, LengthSuffix) {
    settings.lengths = true;
    // A run of blanks and tabs is one break, and blanks at the ends count for nothing. A solution
    // without words still gets its parentheses.
    struct Case {
        const char* solution;
        const char* suffix;
    } cases[] = {{"GOOD MORNING", "(4,7)"}, {"ASH", "(3)"}, {"A  B\tC", "(1,1,1)"}, {" LEAD ", "(4)"}, {"", "()"}};
    for (const Case& c : cases) EXPECT_EQ(length_suffix(clue(0, c.solution, 0, 0)), c.suffix) << c.solution;
    settings.lengths = false;
    EXPECT_EQ(length_suffix(clue(0, "ASH", 0, 0)), "");
}

TEST_F(PrintedOutputTest, SuffixReferenceAndNumberTextAreCutAt255) {
    settings.lengths = true;
    std::string many;
    // Uncut, this would give 200 digits, 199 commas and 2 parentheses, 401 characters in all.
    for (int i = 0; i < 200; ++i) many += "A ";
    std::string suffix = length_suffix(clue(0, many.c_str(), 0, 0));
    EXPECT_EQ(suffix.size(), 255u);
    EXPECT_EQ(suffix.substr(0, 6), "(1,1,1");

    setup_strings[setup_same_reference] = "%-300d";  // never passes the setup check; the cut still holds
    setup_strings[setup_same_reference] = "%255d and %s";
    // Without build the clues keep their order, so clues[0] is the one that says =ASH. It has to
    // resolve to the second ASH, whose text is no reference; unresolved, it would print as just
    // the 4 characters =ASH.
    make_puzzle(3, 1, {clue(0, "ASH", 0, 0, "=ASH"), clue(0, "ASH", 0, 0, "tree")});
    index_references();
    EXPECT_EQ(clue_reference(puzzle.clues[0]).size(), 255u);

    // The first directive alone fills the 255 characters with 253 blanks and the 12. The cut is
    // made before string 4, [%s ], wraps the number text, so the brackets survive.
    setup_strings[setup_number_text] = "%255d%255d%s";
    Cell cell{'A', 12};
    auto file = dos::TextFile::open("CELL.TXT", dos::OpenMode::write);
    write_cell(*file, cell);
    file->close();
    EXPECT_EQ(fake.file("/work/CELL.TXT"), "[" + std::string(253, ' ') + "12 ]");
}

TEST_F(PrintedOutputTest, References) {
    make_puzzle(9, 9, {clue(0, "ICE CREAM", 0, 0, "Dessert"), clue(1, "ASH", 4, 2, "=ICE CREAM"),
                       clue(1, "ELM", 6, 2, "Tree"), clue(0, "OAK", 4, 6, "~ELM"), clue(0, "FIR", 0, 8, "=ASH"),
                       clue(1, "YEW", 8, 2, "=ice cream"), clue(1, "BOX", 0, 2, "=XYZ")});
    build();
    index_references();
    // build sorts the clues by start cell, so a clue is found by its solution and not by its place
    // in the list above.
    auto reference = [&](const char* solution) {
        for (const Clue& c : puzzle.clues)
            if (*c.solution == solution) return clue_reference(c);
        return std::string("?");
    };
    // A leading = prints through the `see' string and ~ through the `cf' string. ELM is 4 because
    // start cells are counted row by row: 1 at 0, 0, then 2, 3 and 4 at columns 0, 4 and 6 of row
    // 2. A reference that finds no match is printed as it stands.
    EXPECT_EQ(reference("ASH"), "see 1 Across");
    EXPECT_EQ(reference("OAK"), "cf 4 Down");
    EXPECT_EQ(reference("FIR"), "=ASH");  // ASH's own text is a reference
    EXPECT_EQ(reference("BOX"), "=XYZ");
    EXPECT_EQ(reference("YEW"), "=ice cream");  // case counts
    EXPECT_EQ(reference("ICE CREAM"), "Dessert");
}

TEST_F(PrintedOutputTest, ClueListHeadingsAndOrder) {
    settings.lengths = true;
    make_puzzle(5, 5, {clue(1, "ASK", 0, 0, "Inquire"), clue(0, "ASH", 0, 0, "Tree"), clue(0, "KEN", 0, 2, "=ASH"),
                       clue(1, "HEN", 2, 0, "Bird")});
    build();
    // Across clues come first, string 1 divides them from the down clues and string 3 ends the
    // list. KEN starts in row 2, below HEN's start in row 0, so it takes number 3.
    EXPECT_EQ(clue_list(),
              "<0 Title|Author><2 1 Tree(3)><2 3 see 1 Across(3)><1><2 1 Inquire(3)><2 2 Bird(3)><3>");
}

// With a declaration, every text from the data file is converted; the setup
// strings themselves, the direction words and the lengths are not.
TEST_F(PrintedOutputTest, DeclaredEscapeConvertsTheDataFileTexts) {
    settings.lengths = true;
    setup_strings[setup_same_reference] = "<i>see</i> %d %s";
    auto listing = [&] {
        // Made anew for each kind, because build sorts the clues and rewrites their solutions.
        // =N{O}NE matches no solution, so it is printed and converted like any other clue text.
        make_puzzle(5, 5, {clue(0, "ASH", 0, 0, "<i>Tree</i> & <script>x</script>"), clue(0, "KEN", 0, 2, "=ASH"),
                           clue(1, "ASK", 0, 0, "=N{O}NE"), clue(1, "HEN", 2, 0, "Caf\x82 {bird}")});
        puzzle.title = "R&D <b>1</b>";
        puzzle.author = "A\\B";
        build();
        return clue_list();
    };
    const struct {
        EscapeKind kind;
        const char* list;
    } cases[] = {
        {EscapeKind::none,
         "<0 R&D <b>1</b>|A\\B><2 1 <i>Tree</i> & <script>x</script>(3)><2 3 <i>see</i> 1 Across(3)><1>"
         "<2 1 =N{O}NE(3)><2 2 Caf\x82 {bird}(3)><3>"},
        {EscapeKind::html,
         "<0 R&amp;D <b>1</b>|A\\B><2 1 <i>Tree</i> &amp; &lt;script&gt;x&lt;/script&gt;(3)><2 3 <i>see</i> 1 Across(3)>"
         "<1><2 1 =N{O}NE(3)><2 2 Caf\xC3\xA9 {bird}(3)><3>"},
        {EscapeKind::latex,
         "<0 R\\&D \\textbf{1}|A\\textbackslash{}B><2 1 \\textit{Tree} \\& \\textless{}script\\textgreater{}x"
         "\\textless{}/script\\textgreater{}(3)><2 3 <i>see</i> 1 Across(3)><1><2 1 =N\\{O\\}NE(3)>"
         "<2 2 Caf\xC3\xA9 \\{bird\\}(3)><3>"},
        {EscapeKind::postscript,
         "<0 R&D 1|A\\\\B><2 1 Tree & <script>x</script>(3)><2 3 <i>see</i> 1 Across(3)><1><2 1 =N{O}NE(3)>"
         "<2 2 Caf\\351 {bird}(3)><3>"},
    };
    // Byte 0x82 stays as it is under none, becomes the UTF-8 pair C3 A9 under html and latex, and
    // octal 351 under postscript. The <i> tag is kept by html, turned into \textit by latex and
    // dropped by postscript, while <script> comes out as visible text.
    for (const auto& c : cases) {
        setup_escape = c.kind;
        EXPECT_EQ(listing(), c.list) << static_cast<int>(c.kind);
    }
}

// A precision in a setup string counts the characters of a data-file text
// before it is converted, so that it never cuts an escape or a tag in two.
TEST_F(PrintedOutputTest, APrecisionCutsTheTextBeforeItIsConverted) {
    const struct {
        EscapeKind kind;
        const char* clue_line;
        const char* text;
        const char* list;
    } cases[] = {
        {EscapeKind::postscript, "%d(%.3s)", "ab(cd", "1(ab\\()"},
        {EscapeKind::postscript, "%d(%.3s)", "ab\\cd", "1(ab\\\\)"},
        {EscapeKind::latex, "%d{%.2s}", "a\\bc", "1{a\\textbackslash{}}"},
        {EscapeKind::latex, "%d{%.2s}", "a{b}", "1{a\\{}"},
        {EscapeKind::html, "%d<%.2s>", "<i>a&amp;b</i>c", "1<<i>a&amp;</i>>"},
        {EscapeKind::html, "%d<%.4s>", "Caf\xC3\xA9!", "1<Caf\xC3\xA9>"},
        {EscapeKind::html, "%d<%.2s>", "a<br>b", "1<a<br>>"},
        {EscapeKind::none, "%d(%.3s)", "ab(cd", "1(ab()"},
    };
    // With %.3s, ab(cd is first cut to ab( and then becomes ab\(, 4 characters long. In html, <i>
    // counts as nothing and is still closed after the cut, while <br>, an entity and a two-byte
    // letter count as one character each.
    for (const auto& c : cases) {
        setup_strings[setup_clue_line] = c.clue_line;
        setup_escape = c.kind;
        make_puzzle(5, 5, {clue(0, "ASH", 0, 0, c.text)});
        build();
        EXPECT_EQ(clue_list(), std::string("<0 Title|Author>") + c.list + "<3>") << c.text;
    }
}

TEST_F(PrintedOutputTest, ClueListWithoutAcrossCluesHasNoHeadings) {
    make_puzzle(5, 5, {clue(1, "ASK", 0, 0, "Inquire")});
    build();
    // String 0 heads the across clues and string 1 divides across from down, so down clues alone
    // use neither.
    EXPECT_EQ(clue_list(), "<2 1 Inquire><3>");
    make_puzzle(5, 5, {});
    build();
    EXPECT_EQ(clue_list(), "<3>");
}

TEST_F(PrintedOutputTest, MatrixClearSolvedRowwiseColumnwiseAndRuler) {
    make_puzzle(3, 2, {clue(0, "AB", 0, 0), clue(1, "AX", 0, 0), clue(1, "BY", 1, 0)});
    build();
    // The clear matrix hides the letters, so a letter cell without a number prints as [ ]; a cell
    // without a letter takes string 7, [##].
    EXPECT_EQ(matrix(), "<10 3x2>\r\n[1 ]:[2 ]:[##]$\r\n[ ]:[ ]:[##]$\r\n<12>");
    settings.solve = true;
    EXPECT_EQ(matrix(), "<10 3x2>\r\n[1A]:[2B]:[##]$\r\n[X]:[Y]:[##]$\r\n<12>");
    settings.columnwise = true;
    setup_strings[setup_ruler_piece] = "--";
    // Each line now holds one grid column, 3 lines of 2 cells instead of 2 lines of 3. The ruler
    // line appears now that its setup string is not empty.
    EXPECT_EQ(matrix(), "<10 3x2>\r\n--:--:--$\r\n[1A]:[X]$\r\n[2B]:[Y]$\r\n[##]:[##]$\r\n<12>");
}

TEST_F(PrintedOutputTest, WriteOutputsSeparateAndSameFile) {
    make_puzzle(3, 1, {clue(0, "CAT", 0, 0, "Pet")});
    build();
    settings.clue_file = "LIST.TXT";
    settings.matrix_file = "GRID.TXT";
    EXPECT_EQ(exit_status_of([&] { write_outputs(grid); }), -1);
    EXPECT_EQ(fake.file("/work/LIST.TXT"), "<0 Title|Author><2 1 Pet><3>");
    EXPECT_EQ(fake.file("/work/GRID.TXT"), "<10 3x1>\r\n[1 ]:[ ]:[ ]$\r\n<12>");
    EXPECT_EQ(out(), "Writing clues to file LIST.TXT\nWriting matrix to file GRID.TXT\n");

    settings.matrix_file = "LIST.TXT";
    settings.same_file = true;
    EXPECT_EQ(exit_status_of([&] { write_outputs(grid); }), -1);
    EXPECT_EQ(fake.file("/work/LIST.TXT"), "<0 Title|Author><2 1 Pet><3><10 3x1>\r\n[1 ]:[ ]:[ ]$\r\n<12>");
}

TEST_F(PrintedOutputTest, OneFileByTwoSpellingsTakesTheMatrixAfterTheClueList) {
    make_puzzle(3, 1, {clue(0, "CAT", 0, 0, "Pet")});
    build();
    const std::string both = "<0 Title|Author><2 1 Pet><3><10 3x1>\r\n[1 ]:[ ]:[ ]$\r\n<12>";
    const char* spellings[] = {".\\X.TXT", "C:X.TXT", "C:\\WORK\\X.TXT", "..\\WORK\\X.TXT", "\\WORK\\.\\X.TXT"};
    for (bool exists : {false, true}) {
        for (const char* matrix : spellings) {
            fake.remove("/work/X.TXT");
            if (exists) fake.add_file("/work/X.TXT", "old");
            settings.data_file = "PUZZLE.GRD";
            settings.clue_file = "X.TXT";
            settings.matrix_file = matrix;
            default_output_names();
            EXPECT_TRUE(settings.same_file) << matrix;
            EXPECT_EQ(exit_status_of([&] { write_outputs(grid); }), -1) << matrix;
            // The old contents must be gone and both parts present; starting the file afresh for
            // the matrix would lose the clue list.
            EXPECT_EQ(fake.file("/work/X.TXT"), both) << matrix << (exists ? ", over an old file" : "");
            EXPECT_EQ(fake.files(), std::vector<std::string>{"/work/X.TXT"}) << matrix;
        }
    }
}

TEST_F(PrintedOutputTest, AReadOnlyOutputIsRefusedAndKept) {
    make_puzzle(3, 1, {clue(0, "CAT", 0, 0, "Pet")});
    build();
    settings.clue_file = "LIST.TXT";
    settings.matrix_file = "GRID.TXT";
    fake.add_file("/work/LIST.TXT", "old list");
    fake.set_read_only("/work/LIST.TXT");
    EXPECT_EQ(exit_status_of([&] { write_outputs(grid); }), 1);
    EXPECT_EQ(err(), "\nLIST.TXT is read-only and was left as it was\n");
    EXPECT_EQ(fake.file("/work/LIST.TXT"), "old list");
    // The clue list comes first, so its refusal ends the run before the matrix file is created.
    EXPECT_FALSE(fake.exists("/work/GRID.TXT"));
}

TEST_F(PrintedOutputTest, OutputFailuresAreFatal) {
    make_puzzle(3, 1, {clue(0, "CAT", 0, 0, "Pet")});
    build();
    settings.clue_file = "LIST.TXT";
    settings.matrix_file = "GRID.TXT";
    fake.fail_open("/work/LIST.TXT", dos::HostError::denied);
    EXPECT_EQ(exit_status_of([&] { write_outputs(grid); }), 1);
    EXPECT_EQ(err(), "\nUnable to open file LIST.TXT to receive clues: Permission denied\n");

    fake.clear_output();
    settings.clue_file = "OTHER.TXT";
    fake.fail_open("/work/GRID.TXT", dos::HostError::denied);
    EXPECT_EQ(exit_status_of([&] { write_outputs(grid); }), 1);
    EXPECT_EQ(err(), "\nUnable to open file GRID.TXT to receive crossword matrix: Permission denied\n");

    fake.clear_output();
    settings.clue_file = "FULL.TXT";
    // Ten bytes do not even hold the 16 of <0 Title|Author>, so the failure falls in the clue
    // list, before the matrix.
    fake.fail_writes_after(10);
    EXPECT_EQ(exit_status_of([&] { write_outputs(grid); }), 1);
    EXPECT_EQ(err(), "\nCould not finish writing file FULL.TXT: No space left on device\n");
}

}  // namespace
