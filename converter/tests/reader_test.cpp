/*
 * Feeds matrix and clue files to the two readers and checks the cells, clues, messages and error
 * counts that result. The helpers write the bytes to the fake host, call the reader and fold its
 * result and a possible program exit into one number. The matrix is read in two passes, so a fault
 * in it is counted and reported twice, while one in the clue file counts once. The later tests
 * cover the replacement of marks in clue texts and the largest sizes accepted.
 */
#include "converter/puzzle_reader.h"

#include <cstring>
#include <string>
#include <vector>

#include "common/diagnostics.h"
#include "converter/tests/fixture.h"

namespace {

// A matrix file line as the export writes it: the row padded to 36 blanks.
std::string export_line(const std::string& row) { return "\"" + row + std::string(36 - row.size(), ' ') + "\"\r\n"; }

// The values to expect are 1 for a fault-free read, 0 when faults were counted and 101 when the
// program ended with status 1.
class Reader : public ConverterTest {
protected:
    // Reads P.PUZ with these bytes; the result, or 100 + the exit status.
    int read_matrix(const std::string& bytes) {
        fake.add_file("/work/P.PUZ", bytes);
        // The lower-case name and the foreign extension are deliberate: the reader must turn them
        // into P.PUZ.
        std::strcpy(name, "p.txt");
        bool result = false;
        int status = exit_status_of([&] { result = read_matrix_file(name, matrix); });
        return status >= 0 ? 100 + status : result;
    }
    int read_clues(const std::string& bytes) {
        fake.add_file("/work/P.CLU", bytes);
        std::strcpy(name, "P");
        bool result = false;
        int status = exit_status_of([&] { result = read_clue_file(name); });
        return status >= 0 ? 100 + status : result;
    }
    // The letters of one matrix row.
    std::string row(int r) {
        std::string letters;
        for (int c = 0; c < puzzle.width; ++c) letters += matrix[static_cast<std::size_t>(r * puzzle.width + c)].letter;
        return letters;
    }
    // Tells a fault reported in both passes (2) from one reported in a single pass.
    int count(const std::string& text, const std::string& part) {
        int n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    // The readers rewrite this in place, so it must be writable and have room for the new
    // extension.
    char name[80] = "";
    std::vector<Cell> matrix;
};

// The padding must not count: 22 lines of 36 characters shrink to 4 columns and 3 rows, hence 12
// cells.
TEST_F(Reader, AnExportedMatrixGivesTheGridsTrueSize) {
    std::string bytes;
    const char* rows[] = {"CAT#", "O  A", " DOG"};
    for (const char* r : rows) bytes += export_line(r);
    for (int i = 3; i < 22; ++i) bytes += export_line("");
    EXPECT_EQ(read_matrix(bytes), 1);
    EXPECT_STREQ(name, "P.PUZ");
    EXPECT_EQ(out(), "Reading matrix from P.PUZ\n");
    EXPECT_EQ(puzzle.width, 4);
    EXPECT_EQ(puzzle.height, 3);
    ASSERT_EQ(matrix.size(), 12u);
    EXPECT_EQ(row(0), "CAT#");
    EXPECT_EQ(row(2), " DOG");  // leading blanks are kept
    // A cell read from the file has number 0; one filled in beyond a short row has -1.
    EXPECT_EQ(matrix[0].number, 0);
}

struct ShapeCase {
    const char* label;
    std::string bytes;
    int width, height;
    std::vector<std::string> rows;
};

// Blank rows are dropped wherever they stand, so AB, blank, CD gives height 2. The width is that
// of the longest row, even when a shorter one comes first. A file of blank rows can leave a width
// with height 0, and the matrix is then empty.
TEST_F(Reader, WidthHeightAndBlankRows) {
    const ShapeCase cases[] = {
        {"blank row in the middle", "\"AB\"\n\"  \t \"\n\"CD\"\n", 2, 2, {"AB", "CD"}},
        {"shorter first row", "\"AB\"\n\"ABC\"\n", 3, 2, {"AB ", "ABC"}},
        {"all blank", "\"\"\n\"   \"\n\"      \"\n", 3, 0, {}},
        {"empty file", "", 0, 0, {}},
        {"blank and comment lines", "\n   \n% note\n\"X Y\" % row\n", 3, 1, {"X Y"}},
        {"every character is a cell", "\"A*B#C\"\n", 5, 1, {"A*B#C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();
        // SetUp does not touch the matrix, so cells of the case before would remain.
        matrix.clear();
        EXPECT_EQ(read_matrix(c.bytes), 1);
        EXPECT_EQ(puzzle.width, c.width);
        EXPECT_EQ(puzzle.height, c.height);
        // This must stop the test on a mismatch, because row() indexes the matrix without checking
        // its size.
        ASSERT_EQ(matrix.size(), static_cast<std::size_t>(c.width * c.height));
        for (std::size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(row(static_cast<int>(r)), c.rows[r]);
    }
}

TEST_F(Reader, ACellBeyondAShortRowIsBlank) {
    read_matrix("\"AB\"\n\"ABC\"\n");
    // With width 3, index 2 is the third cell of the first row, for which the file has no
    // character.
    EXPECT_EQ(matrix[2].letter, ' ');
    EXPECT_EQ(matrix[2].number, -1);
}

TEST_F(Reader, MatrixFaultsAreReportedOncePerPass) {
    EXPECT_EQ(read_matrix("\"AB\" extra\n"), 0);
    // One fault in each of the two passes.
    EXPECT_EQ(error_count, 2);
    EXPECT_EQ(count(err(), "\rGRDCNV - Error detected in VBL matrix file\n\"AB\" extra\n     ^\nEXTRA ignored\n"), 2);

    SetUp();
    EXPECT_EQ(read_matrix("\"AB\"\nAB, \"CD\"\n"), 0);
    // The four are the unexpected data and then AB, the comma and CD, each reported as ignored.
    EXPECT_EQ(error_count, 8);  // four faults in each pass
    EXPECT_EQ(count(err(), "Unexpected data in VBL matrix file!\n"), 2);
    // The scanner stays on the unexpected token: it is reported as ignored too.
    EXPECT_EQ(count(err(), "\nAB, \"CD\"\n^\nAB ignored\n"), 2);
    EXPECT_EQ(count(err(), "\n  ^\n, ignored\n"), 2);
    EXPECT_EQ(count(err(), "\"CD\" ignored\n"), 0);  // strings show their text
    EXPECT_EQ(count(err(), "CD ignored\n"), 2);
    // The faulty line adds no row.
    EXPECT_EQ(puzzle.height, 1);

    SetUp();
    EXPECT_EQ(read_matrix("\"AB\n"), 0);  // no closing quote
    EXPECT_EQ(count(err(), "Unexpected data in VBL matrix file!\n"), 2);
    EXPECT_EQ(error_count, 4);
}

TEST_F(Reader, AMatrixFileThatCannotBeOpenedEndsTheProgram) {
    std::strcpy(name, "NONE");
    EXPECT_EQ(exit_status_of([&] { read_matrix_file(name, matrix); }), 1);
    EXPECT_EQ(err(), "\nUnable to open NONE.PUZ to read the VBL matrix\n");
}

TEST_F(Reader, ALongLineIsReadInPieces) {
    // 300 letters in quotes: the first piece is a string without its closing
    // quote, the second piece a word followed by an unterminated string.
    EXPECT_EQ(read_matrix("\"" + std::string(300, 'A') + "\"\n"), 0);
    // Five faults in each pass.
    EXPECT_EQ(error_count, 10);

    SetUp();  // the widest row a line can hold
    // The two quotes count towards the line: 253 + 2 = 255 characters.
    EXPECT_EQ(read_matrix("\"" + std::string(253, 'A') + "\"\r\n"), 1);
    EXPECT_EQ(puzzle.width, 253);
    EXPECT_EQ(puzzle.height, 1);
}

TEST_F(Reader, TheClueFileGivesTitleAndClues) {
    // The clue reader takes the dimensions from the puzzle and only reports them, so they are set
    // by hand here.
    puzzle.width = 5;
    puzzle.height = 4;
    // Extra tokens after the header's integer are no fault, unlike those after a clue. The blank
    // line gives no clue, and ';' separates as well as ','.
    EXPECT_EQ(read_clues("\"My puzzle\",2 extra tokens\r\n"
                         "\"cat\",\"Feline\"\r\n"
                         "\r\n"
                         "\"ice\tcream\";\"Cold\"\r\n"),
              1);
    EXPECT_STREQ(name, "P.CLU");
    EXPECT_EQ(out(), "Reading clues from P.CLU\n2 clues read, dimensions 5 by 4\n0 errors detected\n");
    EXPECT_EQ(*puzzle.title, "My puzzle");
    ASSERT_EQ(puzzle.clues.size(), 2u);
    EXPECT_EQ(*puzzle.clues[0].solution, "CAT");
    EXPECT_EQ(*puzzle.clues[0].clue_text, "Feline");
    // Solutions are folded to upper case and the tab becomes a blank.
    EXPECT_EQ(*puzzle.clues[1].solution, "ICE CREAM");
    const Clue& clue = puzzle.clues[1];
    // Direction and position stay zero after reading; locate_solutions sets them later from the
    // matrix.
    EXPECT_EQ(clue.direction, 0);
    EXPECT_EQ(clue.column, 0);
    EXPECT_EQ(clue.row, 0);
    EXPECT_EQ(clue.number, 0);
}

TEST_F(Reader, ClueLineFaultsAreCountedAndTheRecordKept) {
    EXPECT_EQ(read_clues("\"T\",1\n"
                         "\"R2D2\",\"Droid\"\n"
                         "\"OK\" \"no comma\"\n"
                         "WORD,\"x\"\n"
                         "\"FINE\",\"x\",more\n"),
              0);
    // A faulty line still adds its clue, so the four lines after the header give four.
    EXPECT_EQ(puzzle.clues.size(), 4u);
    std::string report = err();
    EXPECT_NE(report.find("\"R2D2\",\"Droid\"\n^\nInvalid solution \"R2D2\"\n"), std::string::npos) << report;
    EXPECT_NE(report.find("\"OK\" \"no comma\"\n     ^\nSeparator expected\n"), std::string::npos);
    EXPECT_NE(report.find("WORD,\"x\"\n^\nSolution string expected\n"), std::string::npos);
    EXPECT_NE(report.find("\"FINE\",\"x\",more\n          ^\n, ignored\n"), std::string::npos);
    EXPECT_EQ(*puzzle.clues[0].solution, "R2D2");  // an invalid solution is kept as given
    // An unquoted word is not taken as a solution, so this clue has none.
    EXPECT_FALSE(puzzle.clues[2].solution);
    // The printed total is checked against the counter itself, so it holds however many faults the
    // lines cause.
    EXPECT_NE(out().find("4 clues read, dimensions 0 by 0\n" + std::to_string(error_count) + " errors detected\n"),
              std::string::npos);
}

// Without a header reading cannot go on, so these cases end with status 1 instead of returning
// false.
TEST_F(Reader, AFaultyOrMissingHeaderEndsTheProgram) {
    struct Case {
        const char* bytes;
        const char* message;
    } cases[] = {
        {"", nullptr},
        {"\n\"T\",1\n", nullptr},  // the first line itself must hold the header
        {"T,1\n", "Crossword title string expected"},
        {"\"T\" 1\n", "Separator expected"},
        {"\"T\",x\n", "Integer expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        SetUp();
        EXPECT_EQ(read_clues(c.bytes), 101);
        std::string report = err();
        // The first two cases expect no particular message, only the closing line.
        if (c.message) {
            EXPECT_NE(report.find(c.message), std::string::npos) << report;
        }
        EXPECT_TRUE(report.ends_with("\nDetails not obtained\n")) << report;
    }
}

TEST_F(Reader, AClueFileThatCannotBeOpenedEndsTheProgram) {
    std::strcpy(name, "P.PUZ");
    EXPECT_EQ(exit_status_of([&] { read_clue_file(name); }), 1);
    EXPECT_EQ(err(), "\nUnable to open P.CLU to read clues\n");
}

// The echo adds 1 to column and row, so the stored zeros show as 1,1, and a missing clue text
// shows as NULL. All three faults come from the "R2" line.
TEST_F(Reader, TheLogEchoesEachClueAsRead) {
    converter.log = true;
    read_clues("\"T\",1\n\"cat\",\"Feline\"\n\"R2\"\n");
    EXPECT_EQ(out(), "Reading clues from P.CLU\n"
                     "ACROSS,\"Feline\",\"CAT\",1,1,0\n"
                     "ACROSS,NULL,\"R2\",1,1,0\n"
                     "2 clues read, dimensions 0 by 0\n"
                     "3 errors detected\n");
}

// param_append sorts, so the order of the arguments does not matter.
ParamList list_of(std::initializer_list<const char*> texts) {
    ParamList list;
    for (const char* text : texts) param_append(list, text);
    return list;
}

struct MarkCase {
    const char* text;
    const char* expected;
};

TEST_F(Reader, MarksAreReplacedInTurn) {
    // Sorted, "(" comes before ")", so odd marks open and even marks close; a third mark starts
    // the list again.
    ParamList brackets = list_of({")", "("});
    ParamList star = list_of({"*"});
    const MarkCase with_brackets[] = {
        {"|one| and |two|", "(one) and (two)"},
        {"odd |count", "odd (count"},
        {"no marks", "no marks"},
        {"|||", "()("},  // each call starts again at the first element
    };
    for (const auto& c : with_brackets) {
        std::string text = c.text;
        EXPECT_TRUE(substitute_marks(text, '|', brackets.get()));
        EXPECT_EQ(text, c.expected);
    }
    std::string text = "a|b|c";
    EXPECT_TRUE(substitute_marks(text, '|', star.get()));
    EXPECT_EQ(text, "a*b*c");
    text = "a|b";
    // With no list the marks stay in the text, and that counts as success.
    EXPECT_TRUE(substitute_marks(text, '|', nullptr));
    EXPECT_EQ(text, "a|b");
}

// The passes run in the order bar, tilde, underline. From x|y~z_ the first gives x|~_y~z_, the
// second x|T_yTz_ and the third x|TUyTzU. The bar that came from the replacement stays, since its
// pass is over.
TEST_F(Reader, AReplacementIsSeenByTheLaterPassesOnly) {
    converter.bar_list = list_of({"|~_"});
    converter.tilde_list = list_of({"T"});
    converter.underline_list = list_of({"U"});
    read_clues("\"T\",1\n\"AB\",\"x|y~z_\"\n");
    EXPECT_EQ(*puzzle.clues[0].clue_text, "x|TUyTzU");
    EXPECT_EQ(*puzzle.clues[0].solution, "AB");  // never replaced
}

TEST_F(Reader, AClueTooLongOnceReplacedIsAFaultAtItsString) {
    std::string text(250, 'x');
    std::string exact = text;
    EXPECT_TRUE(substitute_marks(exact, '|', nullptr));
    ParamList wide = list_of({"12345"});
    // The mark itself goes: 250 + 5 = 255 fits, while 251 + 5 = 256 below does not.
    std::string fits = std::string(250, 'x') + "|";  // 255 characters exactly
    EXPECT_TRUE(substitute_marks(fits, '|', wide.get()));
    EXPECT_EQ(fits.size(), 255u);
    std::string over = std::string(251, 'x') + "|";
    EXPECT_FALSE(substitute_marks(over, '|', wide.get()));
    EXPECT_EQ(over, std::string(251, 'x') + "|");  // left as it was

    // On a line of its own the string must stay within 255 characters.
    converter.bar_list = list_of({std::string(60, '=').c_str()});
    // The line is short enough to be read in one piece; only the replaced text, 200 + 60 = 260
    // characters, passes the limit.
    std::string long_clue = std::string(200, 'x') + "|";
    EXPECT_EQ(read_clues("\"T\",1\n\"AB\",\"" + long_clue + "\"\n\"CD\",\"fine\"\n"), 0);
    EXPECT_EQ(error_count, 1);
    // Five blanks put the caret under the clue string, just after "AB" and its comma.
    EXPECT_NE(err().find("\n     ^\nClue text too long once its marks are replaced (at most 255 characters)\n"),
              std::string::npos);
    ASSERT_EQ(puzzle.clues.size(), 2u);
    // The clue is kept without its text, and reading goes on with the next line.
    EXPECT_FALSE(puzzle.clues[0].clue_text);
    EXPECT_EQ(*puzzle.clues[1].clue_text, "fine");
}

}  // namespace

namespace {

class ReaderLimits : public Reader {};

// Clues store their row in 16 bits, whose largest value is 32767. Exactly that many rows are read;
// one more ends the program rather than counting as a fault.
TEST_F(ReaderLimits, AMatrixTallerThan32767RowsIsMoreThanTheBlockHolds) {
    std::string rows;
    for (int i = 0; i < 32767; ++i) rows += "\"A\"\n";
    EXPECT_EQ(read_matrix(rows), 1);
    EXPECT_EQ(puzzle.height, 32767);
    SetUp();
    EXPECT_EQ(read_matrix(rows + "\"A\"\n"), 101);
    EXPECT_EQ(err(), "\nThe matrix is too tall: at most 32767 rows can be read\n");
}

// The header line is not counted, so 32767 clue lines after it are still accepted and the next one
// ends the program.
TEST_F(ReaderLimits, MoreThan32767CluesAreTooManyAsForTheGenerator) {
    std::string lines = "\"T\",1\n";
    for (int i = 0; i < 32767; ++i) lines += "\"AB\",\"x\"\n";
    EXPECT_EQ(read_clues(lines), 1);
    EXPECT_EQ(puzzle.clue_count(), 32767);
    // Clears the first run's clues and output, so that the limit is met by this run alone.
    SetUp();
    EXPECT_EQ(read_clues(lines + "\"AB\",\"x\"\n"), 101);
    EXPECT_EQ(err(), "\nToo many clues: a data file holds at most 32767\n");
}

}  // namespace
