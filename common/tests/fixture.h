// A test fixture that runs the common library on the fake host services.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/clues.h"
#include "common/scanner.h"
#include "platform/dos.h"
#include "platform/fake_services.h"

using dos::exit_status_of;

class FakeHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake.set_working_directory("/work");
        dos::install_services(&fake);
        reset_scanner();
        dos::reset_exit_chain();
        // The puzzle is shared state that outlives a test, so it is emptied here.
        puzzle = Puzzle{};
    }
    void TearDown() override {
        // Flushed while the fake is still installed, so that buffered output cannot spill into a
        // later test.
        dos::std_out().flush();
        dos::reset_exit_chain();
        dos::install_services(nullptr);
    }
    std::string out() {
        // Output is buffered; without the flush the text could be incomplete.
        dos::std_out().flush();
        return fake.stdout_text();
    }
    dos::FakeServices fake;
};
