// The break and critical-error guards.
#include <csignal>

#include "platform/signals.h"
#include "screen_fixture.h"
#include "windows/guards.h"

namespace {

// Checks how disk errors and signals reach the program once the guards are in. After CRITMODE, a
// host listing that fails under DirectorySearch leaves a code in crit_error, while a raised signal
// is held until get_key ends the program through the exit chain. This state is global, so
// guards_reset runs before and after each test, inside the set-up and tear-down of WindowTest.
class Guards : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        guards_reset();
    }
    void TearDown() override {
        guards_reset();
        WindowTest::TearDown();
    }
    // A directory search of a drive whose host directory fails this way.
    void fail_search(dos::HostError error) {
        fake.add_directory("/work");
        fake.fail_listing("/work", error);
        dos::DirectorySearch search;
        EXPECT_FALSE(search.first("C:\\WORK\\*.*", dos::attr_directory));
    }
};

TEST_F(Guards, CritModeInstallsOnceAndReturnsThePreviousAnswer) {
    EXPECT_EQ(CRITMODE(3), -1);
    EXPECT_EQ(CRITMODE(3), 3);
    EXPECT_EQ(CRITMODE(1), 3);
}

TEST_F(Guards, WithoutTheHandlerErrorsAreNotRecorded) {
    fail_search(dos::HostError::no_medium);
    EXPECT_EQ(crit_error, 0);
}

TEST_F(Guards, ADriveNotReadyIsRecordedAndTheFirstErrorStays) {
    CRITMODE(3);
    fail_search(dos::HostError::no_medium);
    EXPECT_EQ(crit_error, 512 + 2);
    // A different error, so that an overwrite would show: io_error gives 512 + 12, yet crit_error
    // stays at 514 until it is set to 0.
    fake.fail_listing("/work", dos::HostError::io_error);
    dos::DirectorySearch search;
    search.first("C:\\WORK\\*.*", 0);
    EXPECT_EQ(crit_error, 512 + 2);  // not yet cleared
    crit_error = 0;
    search.first("C:\\WORK\\*.*", 0);
    EXPECT_EQ(crit_error, 512 + 12);
}

TEST_F(Guards, TheExitChainRemovesTheHandler) {
    CRITMODE(3);
    EXPECT_EQ(exit_status_of([] { dos::exit_program(0); }), 0);
    fail_search(dos::HostError::no_medium);
    EXPECT_EQ(crit_error, 0);
}

TEST_F(Guards, EveryEndingSignalEndsWithStatus4ThroughTheExitChain) {
    for (int number : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
        // The round before ran the exit chain to its end, so chain, guards and screen start afresh
        // for each signal.
        dos::reset_exit_chain();
        guards_reset();
        scr_reset();
        scr_open();
        install_guards();
        // The handler returns and the test goes on; the program ends at the next get_key, which
        // leaves the queued 'a' unread.
        std::raise(number);
        display.queue_keys({'a'});
        std::size_t keys = display.keys_left();
        EXPECT_EQ(exit_status_of([] { get_key(); }), 4) << number;
        EXPECT_FALSE(display.is_open()) << number;        // the screen was given back
        EXPECT_EQ(display.keys_left(), keys) << number;  // no key was read
    }
}

TEST_F(Guards, WithoutASignalKeysAreRead) {
    install_guards();
    display.queue_keys({3});
    EXPECT_EQ(get_key(), 3);  // Ctrl-C pressed in a dialogue is just a key
}

}  // namespace
