/*
 * Feeds small setup files to read_setup and checks the setup_strings and setup_escape it fills in,
 * or the report it prints. read stores the text as T.GSU and returns how the run ended: -1 when
 * the setup was accepted, 1 when strings are lacking or one is too long, and 2 when a line is at
 * fault and is shown with a caret. A setup needs twenty strings, so tests of a few special lines
 * fill up the rest with numbered_strings.
 */
#include <gtest/gtest.h>

#include <string>

#include "generator/tests/generator_fixture.h"

namespace {

// A setup file of `count` one-piece strings "S0", "S1", ...
std::string numbered_strings(int count, int from = 0) {
    // The comma ends a string, so each line is one whole string. The text holds no % and so passes
    // the format check in any position.
    std::string text;
    for (int i = from; i < from + count; ++i) text += "\"S" + std::to_string(i) + "\",\r\n";
    return text;
}

class SetupFileTest : public GeneratorTest {
protected:
    int read(const std::string& contents) {
        fake.add_file("/work/T.GSU", contents);
        return exit_status_of([] { read_setup("T.GSU"); });
    }
};

TEST_F(SetupFileTest, ReadsTwentyStringsAndNothingAfterThem) {
    // The last line would be refused if a string were still expected, so success shows that
    // reading stops after the twentieth.
    EXPECT_EQ(read(numbered_strings(20) + "this is never read\r\n"), -1);
    for (int i = 0; i < setup_string_count; ++i) EXPECT_EQ(setup_strings[i], "S" + std::to_string(i));
    EXPECT_EQ(out(), "Reading setup from T.GSU\n");
}

TEST_F(SetupFileTest, JoinsPiecesSkipsEmptyAndSeparatorLines) {
    // A string runs on over several lines until a separator follows a piece, here the semicolon
    // after "three". A line that begins with a separator is skipped and does not end the string.
    std::string file = "% a note\r\n\"one \"\r\n\r\n   \r\n, skipped: a separator comes first\r\n\"two \"\r\n"
                       "\"three\";\r\n" + numbered_strings(19, 1);
    EXPECT_EQ(read(file), -1);
    EXPECT_EQ(setup_strings[0], "one two three");
    EXPECT_EQ(setup_strings[1], "S1");
}

TEST_F(SetupFileTest, ExpandsEscapes) {
    // \n and \t become control characters, but \q and a doubled backslash vanish whole, as does a
    // single backslash at the end. The raw escape byte passes through; its literal is split so
    // that the compiler does not take the E for another hex digit.
    struct Case {
        std::string piece, expanded;
    } cases[] = {
        {R"(a\nb)", "a\nb"}, {R"(\t|)", "\t|"}, {R"(x\qy)", "xy"}, {R"(a\\b)", "ab"}, {R"(end\)", "end"}, {"\x1b" "E", "\x1b" "E"},
    };
    for (const Case& c : cases) {
        std::string piece = c.piece;
        expand_escapes(piece);
        EXPECT_EQ(piece, c.expanded) << c.piece;
    }
}

TEST_F(SetupFileTest, LineFeedEscapeIsWrittenAsADosLineEnd) {
    // The + ends the string as a comma would. In memory the escape is a lone line feed; the
    // carriage return is added when the text file is written.
    EXPECT_EQ(read("\"line\\n\"+\r\n" + numbered_strings(19, 1)), -1);
    auto file = dos::TextFile::open("OUT.TXT", dos::OpenMode::write);
    file->write(setup_strings[0]);
    file->close();
    EXPECT_EQ(fake.file("/work/OUT.TXT"), "line\r\n");
}

TEST_F(SetupFileTest, StringOf511CharactersIsTheLongest) {
    // Pieces of 100 characters: five of them and one of 11 make 511.
    std::string piece(100, 'x');
    std::string five = "";
    for (int i = 0; i < 5; ++i) five += "\"" + piece + "\"\r\n";
    // The limit is on the joined string and not on a piece: 5 x 100 + 11 = 511 fits, and one more
    // character does not.
    EXPECT_EQ(read(five + "\"" + std::string(11, 'y') + "\",\r\n" + numbered_strings(19, 1)), -1);
    EXPECT_EQ(setup_strings[0].size(), 511u);

    EXPECT_EQ(read(five + "\"" + std::string(12, 'y') + "\",\r\n" + numbered_strings(19, 1)), 1);
    EXPECT_EQ(err(), "\nSetup string too long\n");
}

TEST_F(SetupFileTest, FaultsEndTheRun) {
    const std::string header = "\rGRD - Error detected in setup file\n";
    struct Case {
        std::string file;
        int status;
        std::string report;
    } cases[] = {
        {numbered_strings(19), 1, "\nUnable to read setup data\n"},
        {"\"S0\", STRAY\r\n", 2, header + "\"S0\", STRAY\n      ^\nSTRAY ignored\n"},
        {"\"S0\" STRAY\r\n", 2, header + "\"S0\" STRAY\n     ^\nSTRAY ignored\n"},
        {"WORD,\r\n", 2, header + "WORD,\n^\nSetup string expected\n"},
        {"\"unterminated\r\n", 2, header + "\"unterminated\n^\nSetup string expected\n"},
        {numbered_strings(5) + "\"[%s%c%c]\",\r\n", 2,
         header + "\"[%s%c%c]\",\n          ^\nSetup string 5: the third directive %c asks for a value, but this string "
                  "receives only 2\n"},
        {"\"%d\",\r\n", 2,
         header + "\"%d\",\n    ^\nSetup string 0: the first directive %d asks for a number or character, but the value "
                  "there is a string\n"},
    };
    // For a format fault the caret stands just past the closing quote: "[%s%c%c]" is 10 characters
    // with its quotes, so 10 blanks precede it. Strings are numbered from 0, so the one after five
    // good strings is string 5.
    for (const Case& c : cases) {
        fake.clear_output();
        EXPECT_EQ(read(c.file), c.status) << c.file;
        EXPECT_EQ(err(), c.report) << c.file;
    }
}

TEST_F(SetupFileTest, TextStringsAreNotFormats) {
    // Strings 13, 14, 18 and 19 are taken as plain text, so a % in them starts no directive,
    // whereas %d as string 0 is refused.
    std::string file = numbered_strings(13) + "\"%d (\",\r\n\"%s)\",\r\n" + numbered_strings(3, 15) +
                       "\"100%\",\r\n\"%down\",\r\n";
    EXPECT_EQ(read(file), -1);
    EXPECT_EQ(setup_strings[13], "%d (");
    EXPECT_EQ(setup_strings[19], "%down");
}

TEST_F(SetupFileTest, EscapeDeclaration) {
    // The kind is accepted in capitals, other words on the line are passed over, and naming the
    // same kind twice is allowed. A file without a declaration resets the kind to none.
    struct Case {
        const char* lines;
        EscapeKind kind;
    } cases[] = {
        {"", EscapeKind::none},
        {"%gridsmith: escape=html\r\n", EscapeKind::html},
        {"%gridsmith:escape=latex\r\n", EscapeKind::latex},
        {"%gridsmith: note=x  escape=POSTSCRIPT later=y\r\n", EscapeKind::postscript},
        {"%gridsmith: escape=none\r\n", EscapeKind::none},
        {"%gridsmith: escape=html\r\n%gridsmith: escape=html\r\n", EscapeKind::html},
        // Comments that do not mean to be declarations.
        {"% the gridsmith: escape=html setup\r\n", EscapeKind::none},
        {"%gridsmithy: escape=html\r\n", EscapeKind::none},
        {"% gridsmith setup for the web\r\n", EscapeKind::none},
    };
    for (const Case& c : cases) {
        setup_escape = EscapeKind::latex;  // what an earlier file left
        EXPECT_EQ(read(c.lines + numbered_strings(20)), -1) << c.lines;
        EXPECT_EQ(setup_escape, c.kind) << c.lines;
        for (int i = 0; i < setup_string_count; ++i) ASSERT_EQ(setup_strings[i], "S" + std::to_string(i)) << c.lines;
    }
    // Between the pieces of a string, too.
    EXPECT_EQ(read("\"a\"\r\n%gridsmith: escape=html\r\n\"b\",\r\n" + numbered_strings(19, 1)), -1);
    // A declaration does not end the string around it, so the pieces a and b still join.
    EXPECT_EQ(setup_escape, EscapeKind::html);
    EXPECT_EQ(setup_strings[0], "ab");
}

TEST_F(SetupFileTest, EscapeDeclarationFaults) {
    // The report shows the declaration, the caret past its end.
    auto report = [](const std::string& line, const char* problem) {
        return "\rGRD - Error detected in setup file\n" + line + "\n" + std::string(line.size(), ' ') + "^\n" + problem +
               "\n";
    };
    struct Case {
        std::string file;
        std::string report;
    } cases[] = {
        {"%gridsmith: escape=rtf\r\n" + numbered_strings(20),
         report("%gridsmith: escape=rtf", "Unknown escape kind rtf: html, latex, postscript or none")},
        {"%gridsmith: escape=\r\n" + numbered_strings(20),
         report("%gridsmith: escape=", "Unknown escape kind : html, latex, postscript or none")},
        {"%gridsmith: escape=html\r\n" + numbered_strings(3) + "%gridsmith: escape=latex\r\n" + numbered_strings(17, 3),
         report("%gridsmith: escape=latex", "A second escape declaration names another kind")},
    };
    // Twenty good strings go with each bad declaration, so the declaration alone causes the status
    // 2. In the last case the conflict is found after three strings have already been read.
    for (const Case& c : cases) {
        fake.clear_output();
        EXPECT_EQ(read(c.file), 2) << c.file;
        EXPECT_EQ(err(), c.report) << c.file;
    }
}

// A line meant as a declaration in any other form fails closed: taken as a
// comment, it would leave the text unescaped.
TEST_F(SetupFileTest, DeclarationsNotInTheirFormAreRefused) {
    const char* form = "An escape declaration is written %gridsmith: escape=KIND at the very start of a line";
    const char* lines[] = {
        " %gridsmith: escape=html",   "\t%gridsmith: escape=html", "% gridsmith: escape=html",
        "%GRIDSMITH: escape=html",    "%GridSmith:escape=html",    "%gridsmith : escape=html",
        "\xEF\xBB\xBF%gridsmith: escape=html", "%gridsmith: escapes=html",  "%gridsmith: escape = html",
        "%gridsmith: ESCAPE:html",
    };
    for (const char* line : lines) {
        fake.clear_output();
        EXPECT_EQ(read(std::string(line) + "\r\n" + numbered_strings(20)), 2) << line;
        const std::string report = err();
        EXPECT_NE(report.find(std::string("\n") + line + "\n"), std::string::npos) << report;
        // The line is echoed whole, even with a leading tab or byte order mark. The caret's column
        // is not checked, only that a caret and the message end the report.
        EXPECT_TRUE(report.ends_with(std::string("^\n") + form + "\n")) << report;
    }
}

TEST_F(SetupFileTest, MissingFileIsFatal) {
    EXPECT_EQ(exit_status_of([] { read_setup("NONE.GSU"); }), 1);
    EXPECT_EQ(err(), "\nUnable to open NONE.GSU to read setup\n");
}

}  // namespace
