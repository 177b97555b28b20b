// The real host services on real files: safe replacement (modes, owners,
// links, read-only files, a full disk, ending signals), reading that never
// blocks, the standard descriptors and a removed working directory.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/services.h"
#include "scratch_directory.h"

namespace fs = std::filesystem;

namespace {

using scratch::names_in;
using scratch::read_bytes;
using scratch::write_bytes;

// Serves as both user and group id wherever a test needs an owner other than root.
constexpr uid_t nobody = 65534;

struct stat stat_of(const fs::path& path) {
    // lstat does not follow links, so a symbolic link is described itself and not its target. A
    // failure is recorded but does not stop the test; the caller then gets a zeroed structure.
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

// Runs `body` in a child process; its wait status.
int in_child(const std::function<void()>& body) {
    // The child leaves through _exit and so never returns into the test runner. Failed
    // expectations inside it would not reach the parent, which is why the bodies report through
    // exit codes.
    pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // This is the raw status from waitpid, to be taken apart with WIFEXITED, WIFSIGNALED and their
    // companions; an exit code must not be compared with it directly.
    return status;
}

class PosixFiles : public scratch::ScratchTest {
protected:
    dos::Services& host() { return dos::posix_services(0, nullptr); }

    // Replaces `path` with `bytes`; the commit's result.
    bool replace_with(const fs::path& path, const std::string& bytes, dos::HostError* why = nullptr) {
        dos::HostError error = dos::HostError::none;
        auto replacement = host().replace(path.string(), error);
        // Copied before anything is written, so it holds only the error of starting the
        // replacement. A failed write or commit gives false without a reason here.
        if (why) *why = error;
        if (!replacement) return false;
        // A failed write skips the commit, and the replacement is then dropped on return, which
        // abandons it.
        return replacement->write(bytes.data(), bytes.size()) && replacement->commit();
    }
};

TEST_F(PosixFiles, ReplacementKeepsPermissionBits) {
    // Every mode here has the owner's write bit: a read-only file would be refused, and the next
    // round writes the same file again.
    for (mode_t mode : {0600, 0640, 0664, 0755, 0700}) {
        fs::path file = dir / "PUZZLE.GRD";
        write_bytes(file, "old");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        ASSERT_TRUE(replace_with(file, "new")) << std::oct << mode;
        EXPECT_EQ(read_bytes(file), "new");
        // The mask drops the file type and keeps the permission bits with the set-id and sticky
        // bits, so one gained on the way would show.
        EXPECT_EQ(stat_of(file).st_mode & 07777, mode) << std::oct << mode;
        // The file alone is left, so the temporary went away with the commit.
        EXPECT_EQ(names_in(dir), std::vector<std::string>{"PUZZLE.GRD"});
    }
    // A new file gets the bits the process would create it with.
    mode_t mask = ::umask(027);
    ASSERT_TRUE(replace_with(dir / "NEW.TXT", "x"));
    ::umask(mask);
    // Read and write for all, 0666, less the mask 027 gives 0640: the group loses writing and the
    // others everything.
    EXPECT_EQ(stat_of(dir / "NEW.TXT").st_mode & 07777, 0640u);
}

TEST_F(PosixFiles, ReplacementKeepsOwnerAndGroupWhereItMay) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file another owner";
    fs::path file = dir / "SHARED.TXT";
    write_bytes(file, "old");
    ASSERT_EQ(::chown(file.c_str(), nobody, nobody), 0);
    ASSERT_TRUE(replace_with(file, "new"));
    // A file newly made by root would belong to root, so the old owner and group have to be
    // carried over.
    EXPECT_EQ(stat_of(file).st_uid, nobody);
    EXPECT_EQ(stat_of(file).st_gid, nobody);
}

TEST_F(PosixFiles, ASymbolicLinkStaysALinkAndItsTargetIsReplaced) {
    fs::create_directory(dir / "real");
    write_bytes(dir / "real" / "X.TXT", "old");
    // The target is relative to the directory of the link, not to the working directory of the
    // process.
    fs::create_symlink("real/X.TXT", dir / "LINK.TXT");     // relative
    fs::create_symlink(dir / "LINK.TXT", dir / "CHAIN.TXT");  // a link to the link
    // Two steps are followed, CHAIN.TXT to LINK.TXT to real/X.TXT. Replacing the name as given
    // would turn the first link into a plain file and leave the target old.
    ASSERT_TRUE(replace_with(dir / "CHAIN.TXT", "new"));
    EXPECT_TRUE(fs::is_symlink(dir / "CHAIN.TXT"));
    EXPECT_TRUE(fs::is_symlink(dir / "LINK.TXT"));
    EXPECT_EQ(read_bytes(dir / "real" / "X.TXT"), "new");
    EXPECT_EQ(names_in(dir / "real"), std::vector<std::string>{"X.TXT"});

    // A dangling link gets its target made.
    fs::create_symlink("real/MADE.TXT", dir / "DANGLING.TXT");
    ASSERT_TRUE(replace_with(dir / "DANGLING.TXT", "made"));
    EXPECT_TRUE(fs::is_symlink(dir / "DANGLING.TXT"));
    EXPECT_EQ(read_bytes(dir / "real" / "MADE.TXT"), "made");

    // Links in a loop are refused, nothing made.
    fs::create_symlink("LOOP2", dir / "LOOP1");
    fs::create_symlink("LOOP1", dir / "LOOP2");
    EXPECT_FALSE(replace_with(dir / "LOOP1", "x"));
}

TEST_F(PosixFiles, AFileWithOtherHardLinksIsReplacedInPlace) {
    fs::path file = dir / "A.TXT";
    write_bytes(file, "old content");
    fs::create_hard_link(file, dir / "B.TXT");
    // Renaming a new file over A.TXT would give it another inode and leave B.TXT with the old
    // content. The same inode and a link count of two show that the shared file itself was
    // rewritten.
    ino_t inode = stat_of(file).st_ino;
    ASSERT_TRUE(replace_with(file, "new"));
    EXPECT_EQ(stat_of(file).st_ino, inode);
    EXPECT_EQ(stat_of(file).st_nlink, 2u);
    // The new content is shorter than the old, so this also shows that no tail of the old bytes
    // remains.
    EXPECT_EQ(read_bytes(dir / "B.TXT"), "new");
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"A.TXT", "B.TXT"}));
}

TEST_F(PosixFiles, AReadOnlyFileIsRefusedEvenForRoot) {
    fs::path file = dir / "KEEP.TXT";
    write_bytes(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    dos::HostError why = dos::HostError::none;
    // Root may write whatever the permission bits say, so the refusal cannot rest on a failing
    // open; the mode itself has to be looked at.
    EXPECT_FALSE(replace_with(file, "new", &why));
    EXPECT_EQ(why, dos::HostError::read_only);
    EXPECT_EQ(read_bytes(file), "old");
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"KEEP.TXT"});
}

TEST_F(PosixFiles, AnotherUsersFileIsNotReplacedThroughAWritableDirectory) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    // The directory lets anyone rename over the file; the file itself is
    // not theirs to write.
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    fs::path file = dir / "ROOTS.TXT";
    write_bytes(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    // Exit codes of the child: 0 when refused as denied, 1 when the file was replaced, 2 when
    // refused for another reason, 3 when the change of user failed.
    int status = in_child([&] {
        // The group goes first, because after setuid the process no longer has the right to change
        // it.
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(3);
        dos::HostError why = dos::HostError::none;
        ::_exit(replace_with(file, "new", &why) ? 1 : why == dos::HostError::denied ? 0 : 2);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read_bytes(file), "old");
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"ROOTS.TXT"});
}

TEST_F(PosixFiles, AnAbandonedReplacementLeavesTheOldFile) {
    fs::path file = dir / "X.TXT";
    write_bytes(file, "old");
    dos::HostError error = dos::HostError::none;
    {
        // Nothing commits this replacement; the end of the block destroys it, and that alone must
        // remove the temporary.
        auto replacement = host().replace(file.string(), error);
        ASSERT_TRUE(replacement);
        ASSERT_TRUE(replacement->write("new", 3));
        EXPECT_EQ(names_in(dir).size(), 2u);  // the temporary beside it
    }
    EXPECT_EQ(read_bytes(file), "old");
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"X.TXT"});
    EXPECT_FALSE(host().replace((dir / "no-such-dir" / "X.TXT").string(), error));
    EXPECT_FALSE(host().replace(dir.string(), error));  // a directory
}

TEST_F(PosixFiles, AFullDiskLeavesTheOldFileAndNoTemporary) {
    if (!mount_small_disk("64k")) GTEST_SKIP() << "cannot mount a small file system here";
    const std::string old(10000, 'o');
    // More than the whole disk of 65536 bytes holds, while the 10000 old bytes fit, so the failure
    // comes from the new content.
    const std::string big(200000, 'n');
    fs::path file = dir / "X.TXT";
    write_bytes(file, old);
    EXPECT_FALSE(replace_with(file, big));
    EXPECT_EQ(read_bytes(file), old);
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"X.TXT"});

    // With another hard link: the copy of the old content does not fit.
    write_bytes(dir / "BIG.TXT", std::string(40000, 'b'));
    fs::create_hard_link(dir / "BIG.TXT", dir / "OTHER.TXT");
    // The two files take 50000 of the 65536 bytes, so a second copy of 40000 cannot fit. The three
    // new bytes would, but without a saved copy the old content could not be put back, so nothing
    // is overwritten.
    EXPECT_FALSE(replace_with(dir / "BIG.TXT", "new"));
    // Read through the other name, which shares the content that an in-place write would have
    // damaged.
    EXPECT_EQ(read_bytes(dir / "OTHER.TXT"), std::string(40000, 'b'));
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"BIG.TXT", "OTHER.TXT", "X.TXT"}));
}

TEST_F(PosixFiles, AHardLinkedFileWhoseNewContentDoesNotFitGetsItsOldContentBack) {
    if (!mount_small_disk("256k")) GTEST_SKIP() << "cannot mount a small file system here";
    const std::string old(20000, 'o');
    fs::path file = dir / "A.TXT";
    write_bytes(file, old);
    fs::create_hard_link(file, dir / "B.TXT");
    dos::HostError error = dos::HostError::none;
    auto replacement = host().replace(file.string(), error);
    ASSERT_TRUE(replacement);
    const std::string bigger(60000, 'n');
    // This write must still succeed, so that the failure falls in the commit, when the linked file
    // is already to be changed.
    ASSERT_TRUE(replacement->write(bigger.data(), bigger.size()));
    // The disk fills up before the new content goes in place.
    {
        int filler = ::open((dir / "FILLER").c_str(), O_WRONLY | O_CREAT, 0600);
        std::string block(4096, 'f');
        // Writes until the disk takes no more. The linked file would have to grow from 20000 to
        // 60000 bytes, and now there is no room for that.
        while (::write(filler, block.data(), block.size()) > 0) {
        }
        ::close(filler);
    }
    EXPECT_FALSE(replacement->commit());
    fs::remove(dir / "FILLER");
    // Checked through the second name: the bytes must be back in the shared file, not in a new one
    // under the first name.
    EXPECT_EQ(read_bytes(dir / "B.TXT"), old);
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"A.TXT", "B.TXT"}));
}

// A signal that ends the process while a replacement is under way.
struct EndingCase {
    const char* name;
    int signal;
    // Gives the file a second name, so the signal arrives during a replacement of the in-place
    // kind.
    bool hard_link;
};

TEST_F(PosixFiles, EndingSignalsLeaveTheOldFileAndNoTemporary) {
    const EndingCase cases[] = {
        {"SIGINT", SIGINT, false}, {"SIGTERM", SIGTERM, false}, {"SIGHUP", SIGHUP, false},
        {"SIGQUIT", SIGQUIT, false}, {"SIGPIPE", SIGPIPE, false}, {"SIGTERM, hard link", SIGTERM, true},
    };
    for (const auto& c : cases) {
        // Starts each case with an empty directory, so that a temporary left by one is not counted
        // against the next.
        fs::remove_all(dir);
        fs::create_directory(dir);
        fs::path file = dir / "X.TXT";
        write_bytes(file, "old");
        if (c.hard_link) fs::create_hard_link(file, dir / "Y.TXT");
        int status = in_child([&] {
            // The default action of SIGQUIT dumps core; a limit of zero keeps the child from
            // leaving a core file.
            struct rlimit no_core {0, 0};
            ::setrlimit(RLIMIT_CORE, &no_core);
            ::signal(c.signal, SIG_DFL);  // as a program started from a shell has it
            dos::HostError error = dos::HostError::none;
            // Still alive when the signal comes. A process killed by a signal runs no destructors,
            // so the cleaning up seen with an abandoned replacement cannot be what removes the
            // temporary here.
            auto replacement = host().replace(file.string(), error);
            if (!replacement) ::_exit(2);
            replacement->write("new, but not whole", 18);
            ::raise(c.signal);
            ::_exit(3);  // not reached: the signal ends the process
        });
        // The process must die of the signal itself and not exit normally, so that whoever started
        // it sees the true cause.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << c.name << " status " << status;
        EXPECT_EQ(read_bytes(file), "old") << c.name;
        // Only the file and its second name, if it has one, may remain; a temporary would add one
        // to the count.
        EXPECT_EQ(names_in(dir).size(), c.hard_link ? 2u : 1u) << c.name;
    }
}

TEST_F(PosixFiles, AClosedPipeOnStandardOutputEndsTheRunWithoutATemporary) {
    fs::path file = dir / "PAD.TXT";
    write_bytes(file, "old");
    int status = in_child([&] {
        ::signal(SIGPIPE, SIG_DFL);
        // Made inside the child, so once the reading end is closed the pipe has no reader at all
        // and a write to it raises SIGPIPE.
        int ends[2];
        if (::pipe(ends) != 0) ::_exit(2);
        ::close(ends[0]);
        ::dup2(ends[1], STDOUT_FILENO);
        dos::HostError error = dos::HostError::none;
        auto replacement = host().replace(file.string(), error);
        if (!replacement) ::_exit(2);
        replacement->write("half", 4);
        // The result is stored only to quiet a warning about ignoring it; the call is not expected
        // to return.
        [[maybe_unused]] auto written = ::write(STDOUT_FILENO, "progress\n", 9);  // SIGPIPE
        ::_exit(3);
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;
    EXPECT_EQ(read_bytes(file), "old");
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"PAD.TXT"});
}

TEST_F(PosixFiles, AnIgnoredSignalStaysIgnored) {
    fs::path file = dir / "X.TXT";
    write_bytes(file, "old");
    int status = in_child([&] {
        ::signal(SIGHUP, SIG_IGN);  // as nohup leaves it
        dos::HostError error = dos::HostError::none;
        // Starting a replacement must leave the ignored SIGHUP alone. Were a handler put in its
        // place, the raise below would end the child before the commit.
        auto replacement = host().replace(file.string(), error);
        if (!replacement) ::_exit(2);
        replacement->write("new", 3);
        ::raise(SIGHUP);
        ::_exit(replacement->commit() ? 0 : 4);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read_bytes(file), "new");
}

TEST_F(PosixFiles, ReadingTakesRegularFilesOnlyAndNeverWaits) {
    write_bytes(dir / "PLAIN", "text");
    ASSERT_EQ(::mkfifo((dir / "FIFO").c_str(), 0600), 0);
    struct Case {
        std::string path;
        dos::HostError error;
    } cases[] = {
        {(dir / "FIFO").string(), dos::HostError::not_regular},  // would wait for a writer
        {"/dev/null", dos::HostError::not_regular},
        {dir.string(), dos::HostError::other},
        {(dir / "MISSING").string(), dos::HostError::not_found},
    };
    // Opening a FIFO for reading normally waits for a writer, so a mistake here would show as a
    // test that hangs. The directory gives its own error, other, and not not_regular.
    for (const auto& c : cases) {
        dos::HostError error = dos::HostError::none;
        EXPECT_FALSE(host().open(c.path, dos::OpenMode::read, error)) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
    }
    dos::HostError error = dos::HostError::none;
    auto plain = host().open((dir / "PLAIN").string(), dos::OpenMode::read, error);
    ASSERT_TRUE(plain);
    char buffer[8] = {};
    // The result is the count of bytes read, 4, not the 8 asked for.
    EXPECT_EQ(plain->read(buffer, sizeof buffer), 4);
    dos::HostStat stat;
    // Asking about a FIFO succeeds; only the flag tells that it cannot be read as a file.
    ASSERT_EQ(host().stat((dir / "FIFO").string(), stat), dos::HostError::none);
    EXPECT_FALSE(stat.is_regular);
}

TEST_F(PosixFiles, ClosedStandardDescriptorsAreOpenedOnDevNull) {
    int status = in_child([&] {
        ::close(STDIN_FILENO);
        ::close(STDOUT_FILENO);
        dos::ensure_standard_descriptors();
        // open gives the lowest free descriptor. With 0 and 1 still closed the data file would
        // become standard input or output, and printed text could land in it.
        int file = ::open((dir / "DATA.GRD").c_str(), O_WRONLY | O_CREAT, 0600);
        char target[PATH_MAX] = {};
        // readlink adds no closing null, so the string is built from the returned length.
        // Descriptor 1 is checked to be on /dev/null, while descriptor 0 is only checked to be
        // open.
        ssize_t length = ::readlink("/proc/self/fd/1", target, sizeof target - 1);
        bool on_null = length > 0 && std::string(target, static_cast<std::size_t>(length)) == "/dev/null";
        ::_exit(file > 2 && on_null && ::fcntl(STDIN_FILENO, F_GETFD) != -1 ? 0 : 1);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(PosixFiles, ARemovedWorkingDirectoryIsNotTheRoot) {
    int status = in_child([&] {
        fs::path gone = dir / "gone";
        fs::create_directory(gone);
        // A process may stay in a directory that has been removed, but its path can no longer be
        // found. The answer must then be empty: with the root in its place, relative names would
        // point at files there.
        if (::chdir(gone.c_str()) != 0 || ::rmdir(gone.c_str()) != 0) ::_exit(2);
        ::_exit(host().working_directory().empty() ? 0 : 1);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
