/*
 * Runs DOS-style directory searches against a fake host file system. The fixture fills /work,
 * installs its fake as the services that the dos functions use, and takes it out again afterwards.
 * Tests pass a pattern and attribute bits to search(), which drains one DirectorySearch into a
 * list, so both the names and their order are compared. Critical errors come back through a hook
 * that stores the code in last_critical, and the last test counts the fake's status calls.
 */
#include <gtest/gtest.h>

#include "platform/dos.h"
#include "platform/fake_services.h"

namespace {

// The hook is a plain function, so its result lands in a global; tests set it to 0 before each
// search they check.
int last_critical = 0;
void record_critical(int code) { last_critical = code; }

class DirectorySearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake.set_working_directory("/work");
        // Lower-case names show that results come back in upper case, the leading dot makes a
        // hidden file, and the long name fits no eight-three pattern.
        for (const char* name : {"b.grd", "A.GRD", ".HID.GRD", "notes.txt", "very-long-name.grd"})
            fake.add_file(std::string("/work/") + name, "x");
        fake.add_directory("/work/sub.grd");
        // A hidden directory: "*.*" with attr_directory alone must leave it out.
        fake.add_directory("/work/.git");
        dos::install_services(&fake);
    }
    // The fake is a member of the fixture, so it must be uninstalled before it is destroyed.
    void TearDown() override {
        dos::install_services(nullptr);
        dos::set_critical_error_hook(nullptr);
    }
    // found() is read only after first() or next() has succeeded; an empty list means that nothing
    // matched.
    std::vector<std::string> search(const std::string& pattern, int attributes) {
        std::vector<std::string> names;
        dos::DirectorySearch s;
        for (bool more = s.first(pattern, attributes); more; more = s.next()) names.push_back(s.found().name);
        return names;
    }
    dos::FakeServices fake;
};

using Names = std::vector<std::string>;

TEST_F(DirectorySearchTest, AttributesSelectWhatIsFound) {
    EXPECT_EQ(search("*.GRD", 0), (Names{"A.GRD", "B.GRD"}));
    EXPECT_EQ(search("*.GRD", dos::attr_hidden), (Names{".HID.GRD", "A.GRD", "B.GRD"}));
    EXPECT_EQ(search("*.*", dos::attr_directory), (Names{"A.GRD", "B.GRD", "NOTES.TXT", "SUB.GRD"}));
    EXPECT_EQ(search("C:\\WORK\\*.GRD", dos::attr_directory | dos::attr_hidden),
              (Names{".HID.GRD", "A.GRD", "B.GRD", "SUB.GRD"}));
    EXPECT_EQ(search("*.*", dos::attr_volume_label), Names{});
}

TEST_F(DirectorySearchTest, ExactNamesFindHostNamesBeyondEightThree) {
    EXPECT_EQ(search("VERY-LONG-NAME.GRD", 0), (Names{"VERY-LONG-NAME.GRD"}));
    EXPECT_EQ(search("*.GRD", 0), (Names{"A.GRD", "B.GRD"}));
    EXPECT_EQ(search("a.grd", 0), (Names{"A.GRD"}));
    EXPECT_EQ(search("SUB.GRD", 0), Names{});  // a directory is not a file
}

TEST_F(DirectorySearchTest, OtherDrivesHoldNothing) {
    EXPECT_EQ(search("A:\\*.*", dos::attr_directory), Names{});
    EXPECT_EQ(search("D:*.*", 0), Names{});
    EXPECT_EQ(search("\\NOWHERE\\*.*", 0), Names{});
}

TEST_F(DirectorySearchTest, UnreadableMediumRaisesCriticalError) {
    dos::set_critical_error_hook(record_critical);
    last_critical = 0;
    fake.fail_listing("/work", dos::HostError::no_medium);
    EXPECT_EQ(search("*.*", 0), Names{});
    EXPECT_EQ(last_critical, 512 + 2);
    // Cleared so that the second 514 can only come from the label search.
    last_critical = 0;
    EXPECT_EQ(search("\\WORK\\*.*", dos::attr_volume_label), Names{});  // a label read reads the drive
    EXPECT_EQ(last_critical, 512 + 2);
    // A denied listing also finds nothing, but the hook stays uncalled.
    fake.fail_listing("/work", dos::HostError::denied);
    last_critical = 0;
    EXPECT_EQ(search("*.*", 0), Names{});
    EXPECT_EQ(last_critical, 0);
}

// A search looks closer only at the entries whose names match: a program
// searching a directory of a thousand programs for one name asks for the
// status of that name alone.
TEST_F(DirectorySearchTest, OnlyMatchingEntriesAreStated) {
    for (int i = 0; i < 1000; ++i) fake.add_file("/usr/bin/tool" + std::to_string(i), "x");
    fake.add_file("/usr/bin/grd", "x");
    fake.add_directory("/usr/bin/GRD.D");
    struct Case {
        const char* pattern;
        int attributes;
        Names found;
        int stats;
    } cases[] = {
        {"C:\\USR\\BIN\\GRD", 0, {"GRD"}, 1},
        {"C:\\USR\\BIN\\NOTHERE", 0, {}, 0},
        {"C:\\USR\\BIN\\GRD.*", 0, {"GRD"}, 1},             // the directory is known from the listing
        {"C:\\USR\\BIN\\GRD.*", dos::attr_directory, {"GRD.D", "GRD"}, 2},  // in the host's byte order
        {"C:\\USR\\BIN\\TOOL99?", 0, {"TOOL99", "TOOL990", "TOOL991", "TOOL992", "TOOL993", "TOOL994", "TOOL995",
                                      "TOOL996", "TOOL997", "TOOL998", "TOOL999"}, 11},
    };
    // Holds the counter first, then the calls that resolving the directory alone costs; the loop
    // subtracts these.
    int resolving = fake.stat_calls();
    ASSERT_TRUE(dos::host_path("C:\\USR\\BIN\\"));
    resolving = fake.stat_calls() - resolving;
    for (const auto& c : cases) {
        int before = fake.stat_calls();
        EXPECT_EQ(search(c.pattern, c.attributes), c.found) << c.pattern;
        EXPECT_EQ(fake.stat_calls() - before - resolving, c.stats) << c.pattern;
    }
}

}  // namespace
