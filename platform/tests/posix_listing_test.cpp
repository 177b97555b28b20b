// Directory searches on the real host file system: the listing's entry types
// and the status of the matching entries together give what DOS shows.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "platform/dos.h"

namespace {

class PosixListing : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/gridsmith-listing-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        dir = pattern;
        std::ofstream(dir + "/file.grd") << "12345";
        ASSERT_EQ(mkdir((dir + "/sub").c_str(), 0755), 0);
        ASSERT_EQ(symlink("sub", (dir + "/dirlink").c_str()), 0);
        ASSERT_EQ(symlink("file.grd", (dir + "/filelink").c_str()), 0);
        ASSERT_EQ(symlink("nowhere", (dir + "/dangling").c_str()), 0);
        dos::install_services(nullptr);
    }
    void TearDown() override {
        for (const char* name : {"file.grd", "dirlink", "filelink", "dangling"}) unlink((dir + "/" + name).c_str());
        rmdir((dir + "/sub").c_str());
        rmdir(dir.c_str());
    }
    std::string dir;
};

TEST_F(PosixListing, TypesComeFromTheListingAndLinksFromTheirTargets) {
    std::vector<dos::HostEntry> entries;
    ASSERT_EQ(dos::services().list_directory(dir, entries), dos::HostError::none);
    std::map<std::string, dos::EntryType> types;
    for (const auto& entry : entries) types[entry.name] = entry.type;
    // A link's type is its target's, which the listing does not give.
    EXPECT_EQ(types["dirlink"], dos::EntryType::unknown);
    EXPECT_EQ(types["filelink"], dos::EntryType::unknown);
    EXPECT_EQ(types.size(), 5u);

    std::map<std::string, std::pair<int, unsigned>> found;  // name: attributes, size
    dos::DirectorySearch search;
    for (bool more = search.first(dos::dos_form(dir) + "\\*.*", dos::attr_directory); more; more = search.next())
        found[search.found().name] = {search.found().attributes, search.found().size};
    std::map<std::string, std::pair<int, unsigned>> expected = {
        {"DANGLING", {dos::attr_archive, 0}},    {"DIRLINK", {dos::attr_directory, 0}},
        {"FILE.GRD", {dos::attr_archive, 5}},    {"FILELINK", {dos::attr_archive, 5}},
        {"SUB", {dos::attr_directory, 0}},
    };
    // A directory's size is whatever the host gives; only a file's counts.
    for (auto& [name, value] : found)
        if (value.first & dos::attr_directory) value.second = 0;
    EXPECT_EQ(found, expected);

    found.clear();
    for (bool more = search.first(dos::dos_form(dir) + "\\*.*", 0); more; more = search.next())
        found[search.found().name] = {search.found().attributes, search.found().size};
    EXPECT_EQ(found.count("DIRLINK") + found.count("SUB"), 0u) << "a directory found without being asked for";
    EXPECT_EQ(found.size(), 3u);
}

}  // namespace
