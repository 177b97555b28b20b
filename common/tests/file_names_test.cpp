/*
 * Checks the editing of DOS file names in caller-supplied buffers, and the searches for files on a
 * fake host. The name tests are driven by tables: results come out in capitals, and a refused
 * change is signalled by null. The search tests add files under host paths such as /work and look
 * them up as C:\WORK. The order of places searched is shown by elimination: the best candidate is
 * found, then removed, and the next one must turn up. The last tests count directory listings and
 * stat calls, to hold down how often the host is asked.
 */
#include "common/file_names.h"

#include <cstring>

#include "fixture.h"

namespace {

// Shared by the tests for adding and for replacing an extension, so that both state a refusal in
// the same way.
struct ExtensionCase {
    const char* name;
    const char* extension;
    const char* result;  // null: refused, name unchanged
};

TEST(FileNames, AddExtension) {
    // The dot of the extension may be left out. A name that already has an extension keeps it, and
    // a bare trailing dot counts as one, but a dot in a directory name does not. More than three
    // letters after the dot, or an empty name, is refused.
    const ExtensionCase cases[] = {
        {"puzzle", ".GRD", "PUZZLE.GRD"},
        {"puzzle", "GRD", "PUZZLE.GRD"},
        {"puzzle.txt", ".GRD", "PUZZLE.TXT"},
        {"PUZZLE.", ".GRD", "PUZZLE."},
        {"C:\\DIR.X\\PUZZLE", ".GRD", "C:\\DIR.X\\PUZZLE.GRD"},
        {"puzzle", ".GRDX", nullptr},
        {"puzzle", "GRDX", nullptr},
        {"", ".GRD", nullptr},
    };
    for (const auto& c : cases) {
        char buffer[name_buffer_size];
        std::strcpy(buffer, c.name);
        char* result = add_extension(buffer, c.extension);
        if (c.result) {
            // The edit is made in place and the caller's own buffer is returned, so no new storage
            // has to be released.
            EXPECT_EQ(result, buffer) << c.name;
            EXPECT_STREQ(buffer, c.result) << c.name;
        } else {
            EXPECT_EQ(result, nullptr) << c.name;
            // A refusal must come before the first write: the name keeps even its lower case.
            EXPECT_STREQ(buffer, c.name) << c.name;
        }
    }
    EXPECT_EQ(add_extension(nullptr, ".GRD"), nullptr);
}

TEST(FileNames, ReplaceExtension) {
    // Only what follows the last dot of the last component is replaced: A.B.C becomes A.B.X, while
    // the dot in dir.x stays. A name without an extension gains one, and a trailing dot is filled
    // in, where add_extension would leave it alone.
    const ExtensionCase cases[] = {
        {"C:\\TOOLS\\GRD.EXE", ".PRF", "C:\\TOOLS\\GRD.PRF"},
        {"PUZZLE.GRD", "PUZ", "PUZZLE.PUZ"},
        {"PUZZLE", ".PUZ", "PUZZLE.PUZ"},
        {"PUZZLE", "PUZ", "PUZZLE.PUZ"},
        {"A.B.C", ".X", "A.B.X"},
        {"dir.x\\name", ".TXT", "DIR.X\\NAME.TXT"},
        {"PUZZLE.", "TXT", "PUZZLE.TXT"},
        {"PUZZLE.GRD", ".TEXT", nullptr},
        {"", ".TXT", nullptr},
    };
    for (const auto& c : cases) {
        char buffer[name_buffer_size];
        std::strcpy(buffer, c.name);
        char* result = replace_extension(buffer, c.extension);
        if (c.result) {
            EXPECT_STREQ(result, c.result) << c.name;
        } else {
            EXPECT_EQ(result, nullptr) << c.name;
            EXPECT_STREQ(buffer, c.name) << c.name;
        }
    }
}

TEST(FileNames, NamesThatWouldNotFitAreRefused) {
    char buffer[name_buffer_size];
    // With a dot and three letters the 77 characters would grow to 81, over the limit of 79, so
    // both functions must refuse and leave the buffer as it was.
    std::string long_name(77, 'N');
    std::strcpy(buffer, long_name.c_str());
    EXPECT_EQ(add_extension(buffer, ".GRD"), nullptr);
    EXPECT_STREQ(buffer, long_name.c_str());
    EXPECT_EQ(replace_extension(buffer, "TXT"), nullptr);
    std::strcpy(buffer, std::string(75, 'n').c_str());
    EXPECT_NE(add_extension(buffer, ".GRD"), nullptr);  // 79 characters fit
    EXPECT_EQ(std::strlen(buffer), 79u);
    // Unlike the two extension functions, make_path leaves an empty string behind when it fails,
    // since it builds its result in the buffer and has no earlier name to keep.
    EXPECT_EQ(make_path(buffer, "C", long_name.c_str(), "NAME", "GRD"), nullptr);
    EXPECT_STREQ(buffer, "");
}

TEST(FileNames, TheLimitCountsTheNameAsGivenNotTheAddedExtension) {
    // This buffer must take more than the limit on names: 79 characters as given, 4 for the added
    // extension and the terminator make 84.
    char buffer[extended_name_size];
    const std::string longest(79, 'n');
    ASSERT_TRUE(take_file_name(buffer, longest.c_str(), ".GRD"));
    EXPECT_EQ(std::string(buffer), std::string(79, 'N') + ".GRD");
    // One character more, 80, is refused for the length of the name itself, before any extension
    // is considered.
    EXPECT_FALSE(take_file_name(buffer, (longest + "n").c_str(), ".GRD"));
    ASSERT_TRUE(take_file_name(buffer, "c:\\dir.x\\puzzle", "GRD"));
    EXPECT_STREQ(buffer, "C:\\DIR.X\\PUZZLE.GRD");
}

// file_name_fault returns null for a usable name and otherwise a phrase that can follow the name
// in a message. A last component of . or .. is a directory, whereas .TXT is an extension without a
// name; dots in earlier components do no harm.
TEST(FileNames, NamesThatCannotBeOneFile) {
    struct Case {
        const char* name;
        const char* fault;
    } cases[] = {
        {"PUZZLE.TXT", nullptr},
        {"C:\\WORK\\PUZZLE.", nullptr},
        {"..\\DIR.X\\P.TXT", nullptr},
        {"*.TXT", "must not hold wildcards"},
        {"C:\\WORK\\P?.TXT", "must not hold wildcards"},
        {"\\", "names a directory, not a file"},
        {"C:", "names a directory, not a file"},
        {"WORK\\", "names a directory, not a file"},
        {"..", "names a directory, not a file"},
        {"C:\\WORK\\.", "names a directory, not a file"},
        {"\\.TXT", "has no name before its extension"},
        {"C:.TXT", "has no name before its extension"},
    };
    for (const auto& c : cases) {
        const char* fault = file_name_fault(c.name);
        EXPECT_STREQ(fault ? fault : "none", c.fault ? c.fault : "none") << c.name;
    }
}

TEST(FileNames, MakePath) {
    // make_path supplies the colon, backslash and dot between the parts only where they are
    // missing, so "C:", "\\" and "name." do not get them doubled. Null and empty parts are left
    // out together with their punctuation.
    char buffer[name_buffer_size];
    EXPECT_STREQ(make_path(buffer, "c", "\\work", "grd", nullptr), "C:\\WORK\\GRD");
    EXPECT_STREQ(make_path(buffer, "C:", "\\", "X", "GRD"), "C:\\X.GRD");
    EXPECT_STREQ(make_path(buffer, nullptr, "", "name.", "txt"), "NAME.TXT");
    EXPECT_STREQ(make_path(buffer, "", nullptr, nullptr, nullptr), "");
}

TEST(FileNames, SplitPath) {
    struct Case {
        const char* full;
        const char* drive;
        const char* dir;
        const char* name;
        const char* ext;
        int bits;
    } cases[] = {
        {"c:\\work\\*.grd", "C", "\\WORK\\", "*", "GRD", 31},
        {"NAME", "", "", "NAME", "", path_name},
        {"C:", "C", "", "", "", path_drive},
        {"\\DIR.X\\FILE.", "", "\\DIR.X\\", "FILE", "", path_directory | path_name},
        {"A.B.C", "", "", "A.B", "C", path_name | path_extension},
        {"C:*.GRD", "C", "", "*", "GRD", path_drive | path_name | path_extension | path_wildcards},
    };
    for (const auto& c : cases) {
        char full[name_buffer_size], drive[name_buffer_size], dir[name_buffer_size], name[name_buffer_size],
            ext[name_buffer_size];
        std::strcpy(full, c.full);
        EXPECT_EQ(split_path(full, drive, dir, name, ext), c.bits) << c.full;
        EXPECT_STREQ(drive, c.drive) << c.full;
        EXPECT_STREQ(dir, c.dir) << c.full;
        EXPECT_STREQ(name, c.name) << c.full;
        EXPECT_STREQ(ext, c.ext) << c.full;
    }
}

// Adds nothing to the fixture; it gives these tests their own suite name while they run on the
// fake host.
class FileSearch : public FakeHostTest {};

TEST_F(FileSearch, CurrentDriveAndDirectory) {
    char buffer[program_file_size];
    EXPECT_STREQ(current_drive_letter(buffer), "C");
    EXPECT_STREQ(GETCDIR(buffer, sizeof buffer, 'C'), "\\WORK");
    // A drive that does not exist yields an empty string, which differs from the root's single
    // backslash below.
    EXPECT_STREQ(GETCDIR(buffer, sizeof buffer, 'Q'), "");
    fake.set_working_directory("/");
    EXPECT_STREQ(GETCDIR(buffer, 65, 'C'), "\\");
    // The size passed in is judged, not the length of the result: a single backslash would fit
    // easily, yet 64 ends the program while 65 is accepted.
    EXPECT_EQ(exit_status_of([&] { GETCDIR(buffer, 64, 'C'); }), 1);
    EXPECT_NE(fake.stderr_text().find("Dangerously short buffer passed to GETCDIR"), std::string::npos);
}

TEST_F(FileSearch, CountMatchesCountsFilesNotDirectories) {
    fake.add_file("/work/a.grd", "");
    fake.add_file("/work/B.GRD", "");
    fake.add_file("/work/.c.grd", "");
    fake.add_directory("/work/d.grd");
    // Matching ignores case and includes names with a leading dot; the directory d.grd is left
    // out. The pattern with ? below finds only a.grd and B.GRD, because .c has two characters
    // before the last dot.
    EXPECT_EQ(count_matches("*.GRD"), 3);
    EXPECT_EQ(count_matches("A.GRD"), 1);
    EXPECT_EQ(count_matches("D.GRD"), 0);
    EXPECT_EQ(count_matches("C:\\WORK\\?.GRD"), 2);
    EXPECT_EQ(count_matches(""), 0);
}

TEST_F(FileSearch, SearchPathList) {
    fake.add_file("/dos/one", "");
    fake.add_file("/bin/two", "");
    EXPECT_STREQ(search_path_list("C:\\DOS; C:\\BIN\\", "ONE"), "C:\\DOS\\ONE");
    EXPECT_STREQ(search_path_list("C:\\DOS; C:\\BIN\\", "TWO"), "C:\\BIN\\TWO");
    EXPECT_EQ(search_path_list("C:\\DOS; C:\\BIN\\", "THREE"), nullptr);
    // A name that brings its own directory or drive is not looked for along a list, even though
    // C:\DOS\ONE exists.
    EXPECT_EQ(search_path_list("C:\\DOS", "SUB\\ONE"), nullptr);
    EXPECT_EQ(search_path_list("C:\\DOS", "C:ONE"), nullptr);
    EXPECT_EQ(search_path_list(nullptr, "ONE"), nullptr);
    std::string deep = "C:\\" + std::string(90, 'D');
    // An entry too long for the result buffer is passed over.
    EXPECT_STREQ(search_path_list((deep + ";C:\\DOS").c_str(), "ONE"), "C:\\DOS\\ONE");
    // The host's PATH uses colons and slashes, and search_path must still return a DOS name. The
    // missing first directory is simply passed over.
    fake.set_environment("PATH", "/nowhere:/bin");
    EXPECT_STREQ(search_path("TWO"), "C:\\BIN\\TWO");
    EXPECT_EQ(search_env_path("UNSET", "TWO"), nullptr);
}

// The order is the current directory, beside the program, the directory in the GRD variable, then
// PATH. Each step below adds or removes one file so that exactly the next place should win.
TEST_F(FileSearch, ProgramFileSearchOrder) {
    char buffer[program_file_size];
    fake.add_file("/opt/bin/grd", "the program");
    fake.set_executable("/opt/bin/grd");
    fake.add_file("/opt/bin/GRD.PRF", "beside");
    fake.add_file("/prefs/GRD", "variable");
    fake.add_file("/usr/bin/GRD", "path");
    fake.set_environment("GRD", "C:\\PREFS");
    fake.set_environment("PATH", "/opt/bin:/usr/bin");
    // Beside the program comes first when the current directory has none.
    EXPECT_STREQ(find_program_file(buffer, "GRD", ".PRF", "GRD", "C:\\OPT\\BIN\\GRD"), "C:\\OPT\\BIN\\GRD.PRF");
    fake.add_file("/work/grd", "current");
    EXPECT_STREQ(find_program_file(buffer, "GRD", ".PRF", "GRD", "C:\\OPT\\BIN\\GRD"), "C:\\WORK\\GRD");
    fake.remove("/work/grd");
    fake.remove("/opt/bin/GRD.PRF");
    EXPECT_STREQ(find_program_file(buffer, "GRD", ".PRF", "GRD", "C:\\OPT\\BIN\\GRD"), "C:\\PREFS\\GRD");
    fake.remove("/prefs/GRD");
    // Along PATH the program itself is passed over.
    EXPECT_STREQ(find_program_file(buffer, "GRD", ".PRF", "GRD", "C:\\OPT\\BIN\\GRD"), "C:\\USR\\BIN\\GRD");
    fake.remove("/usr/bin/GRD");
    EXPECT_EQ(find_program_file(buffer, "GRD", ".PRF", "GRD", "C:\\OPT\\BIN\\GRD"), nullptr);
    // The program in the current directory is not its own preference file.
    fake.set_working_directory("/opt/bin");
    // The program's name is not passed here, so it has to be recognised as the file the host
    // reports as the executable.
    EXPECT_EQ(find_program_file(buffer, "GRD", ".PRF", "GRD", ""), nullptr);
    // Nor is another copy of the program, or a script, along PATH.
    fake.set_working_directory("/work");
    // The first bytes mark a program, and "#!" marks a script; both are passed over, and the plain
    // text in /home is taken. The literal is split because E is a hex digit and would otherwise be
    // read as part of the escape.
    fake.add_file("/usr/bin/GRD", std::string("\x7f" "ELF\x02\x01", 6));
    fake.add_file("/usr/local/bin/GRD", "#!/bin/sh\n");
    fake.add_file("/home/GRD", "/SOLVE\n");
    fake.set_environment("PATH", "/usr/bin:/usr/local/bin:/home");
    EXPECT_STREQ(find_program_file(buffer, "GRD", ".PRF", "GRD", ""), "C:\\HOME\\GRD");
    // A FIFO, socket or device of that name would never answer: passed over.
    fake.add_special("/work/GRD");
    fake.add_special("/usr/bin/GRD.PRF");
    EXPECT_STREQ(find_program_file(buffer, "GRD", ".PRF", "GRD", "C:\\USR\\BIN\\GRD"), "C:\\HOME\\GRD");
}

// The search lists each directory once, however many entries of PATH name
// it, and never the parents of a directory the host named itself (the
// working directory, the program's, PATH's); a search after it reads the
// directories afresh.
TEST_F(FileSearch, ProgramFileSearchListsEachDirectoryOnce) {
    char buffer[program_file_size];
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/usr/local/sbin", "/usr/sbin"}) fake.add_directory(dir);
    fake.add_file("/opt/bin/grd", "the program");
    fake.set_executable("/opt/bin/grd");
    fake.add_file("/usr/local/sbin/GRD", "/SOLVE\n");
    // Five entries but four different directories, since /usr/local/bin appears twice. The wanted
    // file is in the last one, which forces the search through all of them.
    fake.set_environment("PATH", "/usr/local/bin:/usr/bin:/usr/local/bin:/usr/sbin:/usr/local/sbin");
    // The counter runs on through the whole test, so only differences from a stored value mean
    // anything.
    int before = fake.listing_calls();
    EXPECT_STREQ(find_program_file(buffer, "GRD", ".PRF", "GRD", "C:\\OPT\\BIN\\GRD"), "C:\\USR\\LOCAL\\SBIN\\GRD");
    // /work, /opt/bin and the four of PATH; not /, /opt, /usr or /usr/local.
    EXPECT_EQ(fake.listing_calls() - before, 6);
    // /usr/bin stands before /usr/local/sbin in PATH, so this file must win, which it cannot if
    // listings were kept from the search before.
    fake.add_file("/usr/bin/GRD", "/LOG\n");  // seen by the next search
    EXPECT_STREQ(find_program_file(buffer, "GRD", ".PRF", "GRD", "C:\\OPT\\BIN\\GRD"), "C:\\USR\\BIN\\GRD");
    // Outside a search, a name is resolved from the root and its directory read as always.
    before = fake.listing_calls();
    EXPECT_EQ(count_matches("C:\\USR\\BIN\\GRD"), 1);
    // The three are the root, /usr and /usr/bin, one for each level of the path.
    EXPECT_EQ(fake.listing_calls() - before, 3);
}

// In a search along a list, a large directory is not read for an exact name:
// each spelling of the name is asked for, and the same files are found as by
// reading it, in the same order; a small directory is read.
TEST_F(FileSearch, LargeDirectoriesAreAskedForEachSpelling) {
    fake.add_directory("/big");
    fake.add_directory("/small");
    for (int i = 0; i < 3000; ++i) fake.add_file("/big/tool" + std::to_string(i), "x");
    // Three of the names differ only in case, so a DOS lookup of GRD has to return three files, in
    // the same order from both directories.
    for (const char* dir : {"/big/", "/small/"})
        for (const char* name : {"grd", "GRD", "Grd", "grd.prf", "GRDEDIT"}) fake.add_file(std::string(dir) + name, "x");
    // The reported size is what marks a directory as large or small, so it is set by hand for the
    // two.
    fake.set_directory_size("/big", 3005 * 24);
    fake.set_directory_size("/small", 4096);
    auto found = [](const char* pattern) {
        std::vector<std::string> names;
        dos::DirectorySearch search;
        for (bool more = search.first(pattern, 0); more; more = search.next()) names.push_back(search.found().name);
        return names;
    };
    // Remembers listings while it lives, so it has to stay in scope for the rest of the test; the
    // counts below depend on it.
    dos::ListingMemo memo;
    found("C:\\SMALL\\NONE");  // the root read, and remembered
    for (const char* name : {"GRD", "grd.PRF", "GrdEdit", "NONE", "GRD.X"}) {
        std::string big = std::string("C:\\BIG\\") + name, small = std::string("C:\\SMALL\\") + name;
        int listings = fake.listing_calls();
        auto in_big = found(big.c_str());
        // Checked before the small directory is searched, so that a listing could only come from
        // the large one.
        EXPECT_EQ(fake.listing_calls(), listings) << name << ": the large directory was read";
        EXPECT_EQ(in_big, found(small.c_str())) << name;
    }
    // The spellings are asked for once in a search: GRD has eight.
    int stats = fake.stat_calls();
    EXPECT_EQ(found("C:\\BIG\\GRD"), (std::vector<std::string>{"GRD", "GRD", "GRD"}));
    // Three letters in two cases make 2 x 2 x 2 = 8 spellings. The loop above already asked for
    // them, so this repeat must need fewer than eight calls.
    EXPECT_LT(fake.stat_calls() - stats, 8);
    // A name of more letters than are worth asking for reads the directory.
    int listings = fake.listing_calls();
    // Eight letters would mean 256 spellings, so one listing is the cheaper way, even though
    // nothing matches.
    EXPECT_EQ(found("C:\\BIG\\TOOLSETS"), std::vector<std::string>{});
    EXPECT_EQ(fake.listing_calls(), listings + 1);
}

}  // namespace
