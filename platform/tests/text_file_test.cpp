/*
 * Runs DOS text streams against a fake host and checks both sides: the lines a program reads and
 * the bytes the host ends up with. The fixture installs its fake as the services before each test,
 * so opens, reads, writes and commits made through a stream land in the fake's files. Reading goes
 * through one helper that stores bytes, opens them and gathers pieces until reading fails. File
 * output waits in the stream's buffer, so the final bytes are compared after close, which also
 * reports failures.
 */
#include <gtest/gtest.h>

#include "platform/dos.h"
#include "platform/fake_services.h"

namespace {

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake.set_working_directory("/work");
        dos::install_services(&fake);
    }
    // The fake dies with the fixture, so the services must stop pointing at it first.
    void TearDown() override { dos::install_services(nullptr); }
    // The size may not exceed line_buffer_size, the length of the buffer it describes. If the open
    // fails, the null test in the loop keeps the helper from reading, and it returns no lines.
    std::vector<std::string> lines_of(const std::string& bytes, int size = dos::line_buffer_size) {
        fake.add_file("/work/IN.TXT", bytes);
        auto file = dos::TextFile::open("IN.TXT", dos::OpenMode::read);
        EXPECT_TRUE(file);
        std::vector<std::string> lines;
        char buffer[dos::line_buffer_size];
        while (file && file->read_line(buffer, size)) lines.push_back(buffer);
        return lines;
    }
    dos::FakeServices fake;
};

using Lines = std::vector<std::string>;

TEST_F(TextFileTest, ReadsDosTextLines) {
    EXPECT_EQ(lines_of("one\r\ntwo\r\n"), (Lines{"one\n", "two\n"}));
    EXPECT_EQ(lines_of("no end"), (Lines{"no end"}));
    EXPECT_EQ(lines_of("a\rb\n"), (Lines{"ab\n"}));
    EXPECT_EQ(lines_of("kept\r\n\x1astripped\r\n"), (Lines{"kept\n"}));
    EXPECT_EQ(lines_of(""), Lines{});
    EXPECT_EQ(lines_of("\n\n"), (Lines{"\n", "\n"}));
}

TEST_F(TextFileTest, LongLinesComeInPiecesOf255) {
    std::string line(300, 'x');
    auto pieces = lines_of(line + "\r\n");
    // The 302 bytes lose their carriage return: 255 characters fill the first piece, the other 45
    // and the line feed make the second.
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], std::string(255, 'x'));
    EXPECT_EQ(pieces[1], std::string(45, 'x') + "\n");
    // 254 characters and the line feed fill one piece exactly.
    EXPECT_EQ(lines_of(std::string(254, 'y') + "\n").size(), 1u);
}

// What reading gives, character by character: carriage returns dropped,
// Ctrl-Z the end, pieces of at most size - 1 characters ending at a line feed.
Lines pieces_by_character(const std::string& bytes, int size) {
    Lines pieces;
    std::string piece;
    for (char c : bytes) {
        if (c == '\x1a') break;
        if (c == '\r') continue;
        piece += c;
        // One place is kept for the closing zero, so size 3 gives pieces of two. The clear makes
        // the moved-from string certainly empty.
        if (c == '\n' || static_cast<int>(piece.size()) == size - 1) pieces.push_back(std::move(piece)), piece.clear();
    }
    if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}

// Lines that straddle the reads of 4096 bytes, carriage returns at the end of
// a piece, Ctrl-Z inside a line, buffers from the smallest up.
TEST_F(TextFileTest, PiecesAcrossReadsAndBufferSizes) {
    // The first input puts its carriage return at byte 4096 and the line feed in the next read;
    // the fourth runs past two reads of 4096. Carriage returns alone give no line at all. The
    // third literal is split after \x1a because the f would otherwise count as a hexadecimal
    // digit.
    const std::string inputs[] = {
        std::string(4095, 'a') + "\r\nb\r\n",
        std::string(4094, 'a') + "\r\r\n\r\n" + std::string(300, 'c'),
        "ab\r\ncd\r\r\r\ne\x1a" "f\r\n",
        std::string(8200, 'x') + "\n" + std::string(10, '\r') + "y",
        "\r\r\r",
        "one\x1a",
    };
    for (const auto& bytes : inputs)
        for (int size : {2, 3, 4, 5, 200, dos::line_buffer_size})
            EXPECT_EQ(lines_of(bytes, size), pieces_by_character(bytes, size)) << bytes.substr(0, 20) << " size " << size;
}

TEST_F(TextFileTest, WritesCrLfAndAppends) {
    {
        auto out = dos::TextFile::open("OUT.TXT", dos::OpenMode::write);
        ASSERT_TRUE(out);
        out->printf("%d,%d\n", 13, 13);
        out->write("\"T\",\"A\"\n");
        EXPECT_TRUE(out->close());
    }
    // The lower-case name must reach the file written as OUT.TXT, and appending must keep its two
    // lines.
    auto more = dos::TextFile::open("out.txt", dos::OpenMode::append);
    more->write("end\n");
    EXPECT_TRUE(more->close());
    EXPECT_EQ(fake.file("/work/OUT.TXT"), "13,13\r\n\"T\",\"A\"\r\nend\r\n");
}

TEST_F(TextFileTest, StandardStreamsKeepLineFeeds) {
    dos::std_out().write("progress\n");
    dos::std_err().printf("%s\n", "diagnostic");
    dos::std_out().flush();
    EXPECT_EQ(fake.stdout_text(), "progress\n");
    EXPECT_EQ(fake.stderr_text(), "diagnostic\n");
}

TEST_F(TextFileTest, HeldTerminalOutputComesOutInOrderOnRelease) {
    // Holding has an effect on a terminal only, so the fake must say it is one.
    fake.set_terminal(dos::StandardStream::error, true);
    dos::std_err().hold(true);
    dos::std_err().write("first\n");
    dos::std_err().write("second\n");
    EXPECT_EQ(fake.stderr_text(), "");
    dos::std_err().hold(false);
    EXPECT_EQ(fake.stderr_text(), "first\nsecond\n");
    // A redirected stream is written as usual.
    fake.set_terminal(dos::StandardStream::error, false);
    dos::std_err().hold(true);
    dos::std_err().write("third\n");
    EXPECT_EQ(fake.stderr_text(), "first\nsecond\nthird\n");
    // The standard streams outlive the test, so the hold must not be left on for the next one.
    dos::std_err().hold(false);
}

TEST_F(TextFileTest, ReplacementCommitsOnlyAfterCleanClose) {
    fake.add_file("/work/DATA.GRD", "old");
    {
        auto out = dos::TextFile::open_replacement("data.grd");
        ASSERT_TRUE(out);
        out->write("new\n");
        EXPECT_EQ(fake.file("/work/DATA.GRD"), "old");
        EXPECT_TRUE(out->close());
    }
    EXPECT_EQ(fake.file("/work/DATA.GRD"), "new\r\n");
    EXPECT_EQ(fake.files(), (std::vector<std::string>{"/work/DATA.GRD"}));
}

TEST_F(TextFileTest, FailedReplacementLeavesTheOldFile) {
    struct Fault {
        const char* what;
        void (*apply)(dos::FakeServices&);
    } faults[] = {
        {"disk full", [](dos::FakeServices& f) { f.fail_writes_after(3); }},
        {"close fails", [](dos::FakeServices& f) { f.fail_close(); }},
        {"rename fails", [](dos::FakeServices& f) { f.fail_rename(); }},
    };
    for (const auto& fault : faults) {
        // Each fault gets services of its own, so that one failure cannot add to the next.
        dos::FakeServices local;
        local.set_working_directory("/work");
        local.add_file("/work/DATA.GRD", "old");
        dos::install_services(&local);
        fault.apply(local);
        auto out = dos::TextFile::open_replacement("DATA.GRD");
        ASSERT_TRUE(out) << fault.what;
        // More than the 4096 bytes a stream gathers, so the data goes to the host during the write
        // already. A write that fails here is remembered until close.
        out->write(std::string(10000, 'z'));
        EXPECT_FALSE(out->close()) << fault.what;
        EXPECT_EQ(local.file("/work/DATA.GRD"), "old") << fault.what;
        EXPECT_EQ(local.files().size(), 1u) << fault.what;
        // The stream has to go while its own services are installed, and the fixture's come back
        // before the local ones are destroyed.
        out.reset();
        dos::install_services(&fake);
    }
}

TEST_F(TextFileTest, AReplacementByHostPathWritesDosTextOrBytes) {
    dos::HostError error = dos::HostError::none;
    for (bool dos_text : {true, false}) {
        auto out = dos::TextFile::open_host_replacement("/work/page.html", error, dos_text);
        ASSERT_TRUE(out);
        out->write("<p>\n");
        EXPECT_TRUE(out->close());
        EXPECT_EQ(fake.file("/work/page.html"), dos_text ? "<p>\r\n" : "<p>\n");
    }
    fake.set_read_only("/work/page.html");
    EXPECT_FALSE(dos::TextFile::open_host_replacement("/work/page.html", error));
    EXPECT_EQ(error, dos::HostError::read_only);
    EXPECT_FALSE(dos::TextFile::open_replacement("PAGE.HTML", error));
    EXPECT_EQ(error, dos::HostError::read_only);
    // The last pass wrote without translation; the two refused opens must leave those bytes.
    EXPECT_EQ(fake.file("/work/page.html"), "<p>\n");
}

TEST_F(TextFileTest, UnopenableFilesGiveNull) {
    fake.add_directory("/work/dir");
    fake.add_file("/work/LOCKED", "x");
    fake.fail_open("/work/LOCKED", dos::HostError::denied);
    EXPECT_FALSE(dos::TextFile::open("MISSING", dos::OpenMode::read));
    EXPECT_FALSE(dos::TextFile::open("DIR", dos::OpenMode::read));
    EXPECT_FALSE(dos::TextFile::open("LOCKED", dos::OpenMode::read));
    EXPECT_FALSE(dos::TextFile::open("NODIR\\X.TXT", dos::OpenMode::write));
    EXPECT_FALSE(dos::TextFile::open("D:X.TXT", dos::OpenMode::write));
    EXPECT_FALSE(dos::TextFile::open_replacement("DIR"));
    fake.add_special("/work/FIFO");
    EXPECT_FALSE(dos::TextFile::open("FIFO", dos::OpenMode::read));
}

TEST_F(TextFileTest, RewindReadsAgain) {
    fake.add_file("/work/IN.TXT", "a\nb\n");
    auto file = dos::TextFile::open("IN.TXT", dos::OpenMode::read);
    char buffer[dos::line_buffer_size];
    while (file->read_line(buffer, sizeof buffer)) {
    }
    EXPECT_TRUE(file->at_end());
    // Reading to the end set the end mark; rewind has to clear it and drop the buffered bytes, or
    // the next read gives nothing.
    ASSERT_TRUE(file->rewind());
    ASSERT_TRUE(file->read_line(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "a\n");
}

}  // namespace
