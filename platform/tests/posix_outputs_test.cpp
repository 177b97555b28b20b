// The real host services on outputs that are not plain files to swap:
// descriptors and devices written straight, the cause a failure names,
// writers of one hard-linked file taking turns, and what SIGKILL leaves.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/posix_io.h"
#include "platform/services.h"
#include "scratch_directory.h"

namespace fs = std::filesystem;

namespace {

using scratch::names_in;
using scratch::read_bytes;
using scratch::write_bytes;

pid_t start_child(const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    return pid;
}

// The exit status of a child that ran `body`, or 100 + the signal that ended it.
int run_child(const std::function<int()>& body) {
    int status = 0;
    ::waitpid(start_child(body), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

dos::Services& host() { return dos::posix_services(0, nullptr); }

// Replaces `path` with `bytes`: none when done, else why not.
dos::HostError replace_with(const std::string& path, const std::string& bytes) {
    dos::HostError error = dos::HostError::none;
    auto replacement = host().replace(path, error);
    if (!replacement) return error;
    if (replacement->write(bytes.data(), bytes.size()) && replacement->commit()) return dos::HostError::none;
    return replacement->failure() == dos::HostError::none ? dos::HostError::other : replacement->failure();
}

using PosixOutputs = scratch::ScratchTest;

// Every name of this process's standard output: each writes through the
// descriptor as the shell opened it, so a log opened for appending keeps
// what it held, and no temporary file is made beside it.
TEST_F(PosixOutputs, ANameOfAnOpenDescriptorIsWrittenStraightThroughIt) {
    const char* names[] = {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1", "/proc/thread-self/fd/1"};
    for (const char* name : names) {
        fs::remove_all(dir);
        fs::create_directory(dir);
        const fs::path log = dir / "log.txt";
        write_bytes(log, "earlier\n");
        struct stat before {};
        ::stat(log.c_str(), &before);
        int status = run_child([&] {
            int fd = ::open(log.c_str(), O_WRONLY | O_APPEND);
            if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0) return 2;
            [[maybe_unused]] auto said = ::write(STDOUT_FILENO, "before\n", 7);
            return replace_with(name, "new\n") == dos::HostError::none ? 0 : 1;
        });
        EXPECT_EQ(status, 0) << name;
        EXPECT_EQ(read_bytes(log), "earlier\nbefore\nnew\n") << name;
        EXPECT_EQ(names_in(dir), std::vector<std::string>{"log.txt"}) << name;
        struct stat after {};
        ::stat(log.c_str(), &after);
        EXPECT_EQ(after.st_ino, before.st_ino) << name;
    }
}

TEST_F(PosixOutputs, ADescriptorOnAPipeOrADeviceIsWrittenStraight) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    int status = run_child([&] {
        ::dup2(ends[1], STDOUT_FILENO);
        ::close(ends[0]);
        return replace_with("/dev/stdout", "through the pipe") == dos::HostError::none &&
                       replace_with("/dev/null", "gone") == dos::HostError::none
                   ? 0
                   : 1;
    });
    ::close(ends[1]);
    char got[64] = {};
    ssize_t count = ::read(ends[0], got, sizeof got - 1);
    ::close(ends[0]);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::string(got, count > 0 ? static_cast<std::size_t>(count) : 0), "through the pipe");
}

// A descriptor open for reading only cannot take the output: the cause is named.
TEST_F(PosixOutputs, AReadOnlyDescriptorFailsWithItsCause) {
    const fs::path input = dir / "in.txt";
    write_bytes(input, "input");
    int status = run_child([&] {
        int fd = ::open(input.c_str(), O_RDONLY);
        if (fd < 0 || ::dup2(fd, STDIN_FILENO) < 0) return 2;
        return replace_with("/dev/stdin", "over the input") == dos::HostError::bad_descriptor ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read_bytes(input), "input");
}

struct CauseCase {
    const char* name;
    std::function<std::string(const fs::path&)> prepare;  // the output's path
    dos::HostError expected;
};

TEST_F(PosixOutputs, AFailureNamesItsCause) {
    const CauseCase cases[] = {
        {"links in a loop",
         [](const fs::path& d) {
             fs::create_symlink(d / "B", d / "A");
             fs::create_symlink(d / "A", d / "B");
             return (d / "A").string();
         },
         dos::HostError::link_loop},
        {"a name too long", [](const fs::path& d) { return (d / std::string(300, 'n')).string(); },
         dos::HostError::name_too_long},
        {"a directory that is missing", [](const fs::path& d) { return (d / "none" / "X.TXT").string(); },
         dos::HostError::not_found},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir);
        fs::create_directory(dir);
        EXPECT_EQ(replace_with(c.prepare(dir), "new"), c.expected) << c.name;
    }
    EXPECT_STREQ(dos::host_error_text(dos::HostError::link_loop), "Too many levels of symbolic links");
    EXPECT_STREQ(dos::host_error_text(dos::HostError::name_too_long), "File name too long");
}

// Each cause a message names is worded as the C library words it.
TEST(HostErrorText, EachCauseIsWordedAsTheHostWordsIt) {
    const int causes[] = {ENOENT, EACCES, EIO, ENOSPC, EROFS, ELOOP, ENAMETOOLONG, EFBIG, EBADF};
    for (int cause : causes) {
        const dos::HostError error = dos::host_error_of(cause);
        EXPECT_NE(error, dos::HostError::other) << std::strerror(cause);
        EXPECT_STREQ(dos::host_error_text(error), std::strerror(cause));
    }
    EXPECT_EQ(dos::host_error_of(EDQUOT), dos::HostError::no_space);  // a full quota is a full disk to the user
    EXPECT_STREQ(dos::host_error_text(dos::HostError::other), "");
}

TEST_F(PosixOutputs, AReadOnlyFileSystemIsNamedAsOne) {
    if (!mount_small_disk("64k", MS_RDONLY)) GTEST_SKIP() << "cannot mount a file system here";
    EXPECT_EQ(replace_with((dir / "NEW.TXT").string(), "new"), dos::HostError::read_only_file_system);
    EXPECT_STREQ(dos::host_error_text(dos::HostError::read_only_file_system), "Read-only file system");
}

TEST_F(PosixOutputs, AFullDiskIsNamedAndAFileThatWasNotThereStaysAbsent) {
    if (!mount_small_disk("64k")) GTEST_SKIP() << "cannot mount a file system here";
    write_bytes(dir / "OLD.TXT", "old");
    for (const char* name : {"OLD.TXT", "NEW.TXT"}) {
        dos::HostError error = dos::HostError::none;
        auto replacement = host().replace((dir / name).string(), error);
        ASSERT_TRUE(replacement) << name;
        EXPECT_EQ(replacement->replaces_existing(), std::string(name) == "OLD.TXT") << name;
        const std::string big(200000, 'n');
        EXPECT_FALSE(replacement->write(big.data(), big.size()) && replacement->commit()) << name;
        EXPECT_EQ(replacement->failure(), dos::HostError::no_space) << name;
    }
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"OLD.TXT"});
    EXPECT_EQ(read_bytes(dir / "OLD.TXT"), "old");
}

// ulimit -f: the write that passes the limit fails (EFBIG) instead of the
// signal ending the process, and the temporary goes.
TEST_F(PosixOutputs, AFileSizeLimitIsAWriteErrorAndLeavesNoTemporary) {
    write_bytes(dir / "X.TXT", "old");
    int status = run_child([&] {
        char name[] = "test";
        char* argv[] = {name, nullptr};
        dos::Services& started = dos::posix_services(1, argv);  // as every program starts
        struct rlimit limit {4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        dos::HostError error = dos::HostError::none;
        auto replacement = started.replace((dir / "X.TXT").string(), error);
        if (!replacement) return 2;
        const std::string big(10000, 'n');
        if (replacement->write(big.data(), big.size())) return 3;
        return replacement->failure() == dos::HostError::too_large ? 0 : 4;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read_bytes(dir / "X.TXT"), "old");
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"X.TXT"});
}

// Writers of one file with two hard links, all at once, many times: each
// rewrite in place waits for the one before, so the file always holds the
// whole content of one writer, never a mixture or a hole of zero bytes.
TEST_F(PosixOutputs, ConcurrentWritersOfAHardLinkedFileTakeTurns) {
    const fs::path file = dir / "A.TXT";
    write_bytes(file, "start");
    fs::create_hard_link(file, dir / "B.TXT");
    std::vector<std::string> contents;
    for (char letter : {'a', 'b', 'c', 'd'})
        contents.push_back(std::string(static_cast<std::size_t>(20000 + (letter - 'a') * 15000), letter));
    int torn = 0;
    const int rounds = 150;
    for (int round = 0; round < rounds; ++round) {
        std::vector<pid_t> writers;
        for (const auto& content : contents)
            writers.push_back(start_child([&] {
                return replace_with(file.string(), content) == dos::HostError::none ? 0 : 1;
            }));
        for (pid_t writer : writers) {
            int status = 0;
            ::waitpid(writer, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const std::string now = read_bytes(dir / "B.TXT");
        if (std::find(contents.begin(), contents.end(), now) == contents.end()) ++torn;
    }
    EXPECT_EQ(torn, 0) << "torn in " << torn << " of " << rounds << " rounds";
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"A.TXT", "B.TXT"}));
}

// A temporary file that only SIGKILL can leave is named after its target,
// visible beside it; an old content copied aside is complete.
TEST_F(PosixOutputs, WhatSigkillLeavesIsNamedAfterTheTarget) {
    const fs::path file = dir / "X.TXT";
    write_bytes(file, "old");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = start_child([&] {
        dos::HostError error = dos::HostError::none;
        auto replacement = host().replace(file.string(), error);
        if (!replacement) return 2;
        replacement->write("half", 4);
        [[maybe_unused]] auto said = ::write(ready[1], "r", 1);
        ::pause();
        return 3;
    });
    char byte;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    const std::string left = "X.TXT.gridsmith-new-" + std::to_string(child);
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"X.TXT", left}));
    EXPECT_EQ(read_bytes(dir / left), "half");
    EXPECT_EQ(read_bytes(file), "old");
}

// A target whose name is near the longest a name may be: its temporary's
// name is cut to fit, and the replacement goes through.
TEST_F(PosixOutputs, ATemporaryOfALongNameIsCutToFit) {
    const std::string name(250, 'n');
    write_bytes(dir / name, "old");
    dos::HostError error = dos::HostError::none;
    auto replacement = host().replace((dir / name).string(), error);
    ASSERT_TRUE(replacement) << static_cast<int>(error);
    const auto names = names_in(dir);
    ASSERT_EQ(names.size(), 2u);
    const std::string& temporary = names[0] == name ? names[1] : names[0];
    EXPECT_EQ(temporary.size(), 255u);
    EXPECT_NE(temporary.find(".gridsmith-new-" + std::to_string(::getpid())), std::string::npos) << temporary;
    ASSERT_TRUE(replacement->write("new", 3) && replacement->commit());
    EXPECT_EQ(read_bytes(dir / name), "new");
    EXPECT_EQ(names_in(dir), std::vector<std::string>{name});
}

// SIGKILL while a hard-linked file is rewritten in place: the target holds
// new head and old tail, and the old content is whole in
// X.TXT.gridsmith-old-PID beside it.
TEST_F(PosixOutputs, SigkillDuringARewriteInPlaceKeepsTheOldContentFindable) {
    const std::string old_content(32 << 20, 'o');
    const std::string new_content(32 << 20, 'n');
    const fs::path file = dir / "X.TXT";
    int caught_mid_rewrite = 0;
    for (int attempt = 0; attempt < 5 && caught_mid_rewrite == 0; ++attempt) {
        for (const auto& name : names_in(dir)) fs::remove(dir / name);
        write_bytes(file, old_content);
        fs::create_hard_link(file, dir / "Y.TXT");
        pid_t child = start_child([&] {
            return replace_with(file.string(), new_content) == dos::HostError::none ? 0 : 1;
        });
        // Killed as soon as the new content shows at the start of the target.
        int target = ::open(file.c_str(), O_RDONLY);
        char first = 'o';
        for (int look = 0; look < 2000000 && first == 'o'; ++look) ::pread(target, &first, 1, 0);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(target);
        const std::string now = read_bytes(file);
        if (now == old_content || now == new_content) continue;
        ++caught_mid_rewrite;
        const std::string old_copy = "X.TXT.gridsmith-old-" + std::to_string(child);
        ASSERT_TRUE(fs::exists(dir / old_copy)) << "attempt " << attempt;
        EXPECT_EQ(read_bytes(dir / old_copy), old_content) << "attempt " << attempt;
    }
    if (caught_mid_rewrite == 0) GTEST_SKIP() << "no kill landed inside a rewrite on this machine";
}

}  // namespace
