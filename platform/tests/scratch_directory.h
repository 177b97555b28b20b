// Real files for the tests of the host services: each test gets a scratch
// directory of its own (a small file system of its own where it asks for
// one), and reads the bytes and names in it.
#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace scratch {

namespace fs = std::filesystem;

inline std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The names in a directory: a temporary file left behind shows here.
inline std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/gridsmith-posix-XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern));
        dir = pattern;
    }
    void TearDown() override {
        if (mounted) ::umount2(dir.c_str(), MNT_DETACH);
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // A small file system of its own in the directory (a full disk, a
    // read-only one); false where this machine cannot mount one (not root,
    // no permission).
    bool mount_small_disk(const char* size, unsigned long flags = 0) {
        std::string options = std::string("size=") + size;
        mounted = ::mount("tmpfs", dir.c_str(), "tmpfs", flags, options.c_str()) == 0;
        return mounted;
    }

    fs::path dir;
    bool mounted = false;
};

}  // namespace scratch
