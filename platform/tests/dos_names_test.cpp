/*
 * Checks the DOS view of a host file system: how DOS names become host paths and back, when two
 * names mean one file, and what counts as a DOS name or a wildcard match. The dos functions take
 * no host argument; they work on the installed services, so the fixture puts its fake in place
 * before each test and a test changes the fake before it asks. The two DosNameRules tests use no
 * fixture, as they only feed strings to the functions.
 */
#include <gtest/gtest.h>

#include "platform/dos.h"
#include "platform/fake_services.h"

namespace {

class DosNames : public ::testing::Test {
protected:
    void SetUp() override {
        fake.set_working_directory("/home/ann/xw");
        fake.add_file("/home/ann/xw/puzzle.grd", "");
        fake.add_file("/home/ann/xw/Puzzle.GRD", "");
        fake.add_file("/home/ann/xw/MixedCase.txt", "");
        fake.add_directory("/home/ann/xw/Sub");
        fake.add_file("/home/ann/xw/Sub/a.grd", "");
        dos::install_services(&fake);
    }
    // The installed pointer leads to a member of the fixture, which is destroyed after each test;
    // left in place it would dangle.
    void TearDown() override { dos::install_services(nullptr); }
    dos::FakeServices fake;
};

TEST_F(DosNames, ResolvesComponentsIgnoringCase) {
    struct Case {
        const char* dos;
        const char* host;
    } cases[] = {
        {"puzzle.grd", "/home/ann/xw/puzzle.grd"},      // exact match wins
        {"Puzzle.GRD", "/home/ann/xw/Puzzle.GRD"},      // exact match wins
        {"PUZZLE.GRD", "/home/ann/xw/Puzzle.GRD"},      // first in byte order
        {"MIXEDCASE.TXT", "/home/ann/xw/MixedCase.txt"},
        {"SUB\\A.GRD", "/home/ann/xw/Sub/a.grd"},
        {"C:\\HOME\\ANN\\XW\\SUB\\A.GRD", "/home/ann/xw/Sub/a.grd"},
        {"c:sub/a.grd", "/home/ann/xw/Sub/a.grd"},      // drive-relative, host separators
        {"NEW.TXT", "/home/ann/xw/NEW.TXT"},            // no match keeps the spelling
        {"..\\OTHER", "/home/ann/OTHER"},
        {"\\", "/"},
        {"MIXEDCASE.", "/home/ann/xw/MIXEDCASE"},     // a trailing full stop: no extension
        {"SUB.\\A.GRD", "/home/ann/xw/Sub/a.grd"},
        {"SUB\\", "/home/ann/xw/Sub/"},
    };
    for (const auto& c : cases) {
        auto host = dos::host_path(c.dos);
        // Stops the test at the first name without a path, since the next line dereferences the
        // result.
        ASSERT_TRUE(host) << c.dos;
        EXPECT_EQ(*host, c.host) << c.dos;
    }
    EXPECT_FALSE(dos::host_path("D:\\X"));
    EXPECT_FALSE(dos::host_path("A:X"));
    EXPECT_FALSE(dos::host_path("C:A:WORK.GRD")) << "a drive before a name that has one";
    EXPECT_FALSE(dos::host_path("C:\\HOME\\ANN\\XW\\A:WORK.GRD")) << "a directory before a name with a drive";
    EXPECT_FALSE(dos::host_path("SUB\\C:A.GRD"));
    // The colon comes after two characters, so 12 is no drive letter and the whole text stays one
    // name.
    EXPECT_EQ(dos::host_path("12:30.GRD"), "/home/ann/xw/12:30.GRD") << "a host name with a colon";
    // A name such as A:B passes as a step on the way, while the same form as the last component is
    // refused above.
    EXPECT_EQ(dos::host_path("C:\\A:B\\X.GRD"), "/A:B/X.GRD") << "a directory whose host name has one";
    EXPECT_FALSE(dos::host_path(""));
}

TEST_F(DosNames, DosFormsOfHostPaths) {
    EXPECT_EQ(dos::dos_form("/home/ann/xw"), "C:\\HOME\\ANN\\XW");
    EXPECT_EQ(dos::dos_form("/"), "C:\\");
    // The directory comes without its drive; the root is a lone backslash, not an empty string.
    EXPECT_EQ(*dos::current_directory('C'), "\\HOME\\ANN\\XW");
    // Drive A has a current directory, its root, though host_path gives no path for A:X.
    EXPECT_EQ(*dos::current_directory('a'), "\\");
    EXPECT_FALSE(dos::current_directory('D'));
    fake.set_working_directory("/");
    EXPECT_EQ(*dos::current_directory('C'), "\\");
}

TEST_F(DosNames, PathIsSeenInDosForm) {
    fake.set_environment("PATH", "/usr/bin:/bin::rel");
    fake.set_environment("GRD", "/home/ann/prefs;C:\\X");
    // Each entry is made absolute: the empty one between the two colons means the working
    // directory and ends in \., and rel is put below that directory. The separator turns from a
    // colon into a semicolon.
    EXPECT_EQ(*dos::environment("PATH"), "C:\\USR\\BIN;C:\\BIN;C:\\HOME\\ANN\\XW\\.;C:\\HOME\\ANN\\XW\\REL");
    // The other variable comes through unchanged, though it holds a host path too.
    EXPECT_EQ(*dos::environment("GRD"), "/home/ann/prefs;C:\\X");
    // GRD is set and is the start of this name, so a lookup by prefix would wrongly find it.
    EXPECT_FALSE(dos::environment("GRDCNV"));
}

TEST_F(DosNames, CommandTailJoinsArguments) {
    fake.set_arguments({});
    EXPECT_EQ(dos::command_tail_text(), "");
    fake.set_arguments({"/SOLVE", "puzzle", "/CLUES=X"});
    // A space goes before each argument, the first one included; without arguments there is no
    // lone space.
    EXPECT_EQ(dos::command_tail_text(), " /SOLVE puzzle /CLUES=X");
}

// Another run creates the file while the two names are being compared, at
// any one of the looks: one name given twice is still one file.
TEST_F(DosNames, OneNameIsOneFileWhileAnotherProcessCreatesIt) {
    // Each round starts without the file and lets it appear at a later look. The looks are counted
    // over both comparisons, so a late moment may fall in the second one.
    for (int moment = 1; moment <= 6; ++moment) {
        fake.remove("/home/ann/xw/OUT.TXT");
        int looks = 0;
        fake.on_stat([&](const std::string& path) {
            if (path == "/home/ann/xw/OUT.TXT" && ++looks == moment) fake.add_file(path, "made meanwhile");
        });
        EXPECT_TRUE(dos::same_file("OUT.TXT", "OUT.TXT")) << "created at look " << moment;
        EXPECT_TRUE(dos::same_file("OUT.TXT", ".\\OUT.TXT")) << "created at look " << moment;
        // The hook refers to looks, which ends with this round, so it must be taken off before
        // then.
        fake.on_stat(nullptr);
    }
}

TEST_F(DosNames, SameFileAndRunningProgram) {
    EXPECT_TRUE(dos::same_file("PUZZLE.GRD", "C:\\HOME\\ANN\\XW\\Puzzle.GRD"));
    // PUZZLE.GRD resolves to Puzzle.GRD, the first in byte order, which is another file than the
    // exact match puzzle.grd.
    EXPECT_FALSE(dos::same_file("PUZZLE.GRD", "puzzle.grd"));
    EXPECT_FALSE(dos::same_file("NEW.TXT", "new.txt"));  // two different new names
    EXPECT_TRUE(dos::same_file("NEW.TXT", "C:\\HOME\\ANN\\XW\\NEW.TXT"));
    fake.add_file("/opt/bin/GRD", "program");
    fake.set_executable("/opt/bin/GRD");
    EXPECT_TRUE(dos::is_running_program("C:\\OPT\\BIN\\grd"));
    EXPECT_FALSE(dos::is_running_program("PUZZLE.GRD"));
    EXPECT_EQ(dos::program_path(), "C:\\OPT\\BIN\\GRD");
}

// At most eight characters, then at most three: LONGNAME9 has nine and TEXT four. A leading full
// stop belongs to the name, so .HID.GRD passes although A.B.C has one extension too many.
TEST(DosNameRules, WhichHostNamesAreDosNames) {
    struct Case {
        const char* name;
        bool valid;
    } cases[] = {
        {"PUZZLE.GRD", true},   {"puzzle.grd", true}, {"A", true},           {"FILE$", true},
        {"MY-PUZ.G_1", true},   {".GRD", true},       {".hidden", true}, {".HID.GRD", true}, {"...", false},    {"LONGNAME9.GRD", false},
        {"A.TEXT", false},      {"A.B.C", false},     {"two words", false},  {"a+b", false},
        {".", false},           {"..", false},        {"", false},           {"x.", true},
    };
    for (const auto& c : cases) EXPECT_EQ(dos::is_dos_name(c.name), c.valid) << c.name;
}

TEST(DosNameRules, WildcardsMatchFieldByField) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.*", "TEST.EXE", true},   {"*.*", "TEST", true},       {"*", "TEST.EXE", false},
        {"*", "TEST", true},         {"*.GRD", "a.grd", true},    {"*.GRD", "A.GRX", false},
        {"?.GRD", "A.GRD", true},    {"?.GRD", "AB.GRD", false},  {"A?.GRD", "A.GRD", true},
        {"P*Z.GRD", "PUZ.GRD", true}, {"P*Z.GRD", "PQQ.GRD", true}, {"PUZZLE.GRD", "puzzle.grd", true},
        {"*.G?D", "X.GSD", true},    {"*.", "NOEXT", true},       {"*.", "A.B", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dos::wildcard_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

}  // namespace
