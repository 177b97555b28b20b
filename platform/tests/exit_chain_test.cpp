/*
 * Checks what happens when a program ends through dos::exit_program(): cleanup routines run last
 * to first, open text files and standard output are flushed, and unfinished replacements are
 * dropped. The routines append a digit to the shared string order, which records their sequence.
 * The chain outlives a single test, so the fixture resets it before and after each one.
 */
#include <gtest/gtest.h>

#include "platform/dos.h"
#include "platform/fake_services.h"

namespace {

std::string order;
void first() { order += "1"; }
void second() { order += "2"; }
void third() { order += "3"; }
void noop() {}

class ExitChain : public ::testing::Test {
protected:
    void SetUp() override {
        dos::reset_exit_chain();
        order.clear();
        fake.set_working_directory("/work");
        dos::install_services(&fake);
    }
    void TearDown() override {
        dos::reset_exit_chain();
        dos::install_services(nullptr);
    }
    // exit_status_of() catches the exit and hands back its status, so the test goes on running.
    int exit_status(int status) {
        return dos::exit_status_of([status] { dos::exit_program(status); });
    }
    dos::FakeServices fake;
};

TEST_F(ExitChain, RoutinesRunInReverseOrderThenStreamsClose) {
    ASSERT_TRUE(dos::register_cleanup(first));
    ASSERT_TRUE(dos::register_cleanup(second));
    ASSERT_TRUE(dos::register_cleanup(third));
    auto out = dos::TextFile::open("OUT.TXT", dos::OpenMode::write);
    out->write("buffered\n");
    // Still empty, as the text waits in the buffer; the exit writes it, with "\n" turned into
    // "\r\n".
    EXPECT_EQ(fake.file("/work/OUT.TXT"), "");
    dos::std_out().write("pending");
    EXPECT_EQ(exit_status(3), 3);
    EXPECT_EQ(order, "321");
    EXPECT_EQ(fake.file("/work/OUT.TXT"), "buffered\r\n");
    EXPECT_EQ(fake.stdout_text(), "pending");
    // The chain is spent: a second exit runs nothing again.
    EXPECT_EQ(exit_status(0), 0);
    EXPECT_EQ(order, "321");
}

TEST_F(ExitChain, HoldsAtMostThirtyTwoRoutines) {
    for (int i = 0; i < dos::max_cleanup_routines; ++i) ASSERT_TRUE(dos::register_cleanup(noop));
    EXPECT_FALSE(dos::register_cleanup(noop));
}

TEST_F(ExitChain, UnfinishedReplacementIsAbandoned) {
    fake.add_file("/work/DATA.GRD", "old");
    auto out = dos::TextFile::open_replacement("DATA.GRD");
    out->write("half");
    EXPECT_EQ(exit_status(1), 1);
    EXPECT_EQ(fake.file("/work/DATA.GRD"), "old");
    EXPECT_EQ(fake.files(), (std::vector<std::string>{"/work/DATA.GRD"}));
}

}  // namespace
