// A fixture for the window library's tests: the fake host services and the
// in-memory screen, installed fresh for every test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/dos.h"
#include "platform/fake_services.h"
#include "platform/memory_screen.h"
#include "windows/screen.h"

// The fake host, with listings that fail a given number of times.
class TestServices : public dos::FakeServices {
public:
    // The next `count` listings of `host_dir` fail with `error`.
    void fail_listings(const std::string& host_dir, dos::HostError error, int count) {
        fault_dir_ = host_dir;
        fault_error_ = error;
        fault_count_ = count;
    }
    dos::HostError list_directory(const std::string& host_dir, std::vector<dos::HostEntry>& entries) override {
        if (host_dir == fault_dir_ && fault_count_ > 0) {
            --fault_count_;
            return fault_error_;
        }
        return FakeServices::list_directory(host_dir, entries);
    }

private:
    std::string fault_dir_;
    dos::HostError fault_error_ = dos::HostError::none;
    int fault_count_ = 0;
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        dos::install_services(&fake);
        dos::reset_exit_chain();
        scr_use_backend(&display);
        scr_reset();
    }
    void TearDown() override {
        scr_reset();
        scr_use_backend(nullptr);
        dos::reset_exit_chain();
        dos::install_services(nullptr);
    }

    // The characters of screen row `row` from `col`, `length` of them.
    static std::string text_at(int row, int col, int length) {
        std::string text;
        for (int i = 0; i < length; ++i) text += static_cast<char>(scr_peek(row, col + i) & 0xFF);
        return text;
    }
    static int attribute_at(int row, int col) { return scr_peek(row, col) >> 8; }
    static int char_at(int row, int col) { return scr_peek(row, col) & 0xFF; }

    // Every cell of the screen, for comparing before and after.
    static std::vector<ScreenCell> snapshot() {
        std::vector<ScreenCell> cells;
        for (int row = 0; row < scr_rows; ++row)
            for (int col = 0; col < scr_cols; ++col) cells.push_back(scr_peek(row, col));
        return cells;
    }
    // Fills the screen with a pattern so that a restore shows.
    static void fill_pattern() {
        for (int row = 0; row < scr_rows; ++row)
            for (int col = 0; col < scr_cols; ++col)
                scr_poke(row, col, static_cast<ScreenCell>(((row * 7 + col) % 15 + 1) << 8 | ('a' + (row + col) % 26)));
    }

    TestServices fake;
    video::MemoryScreen display;
};

using dos::exit_status_of;

#include "windows/window.h"

// With the window defaults fresh and the screen open.
class WindowTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        window_reset();
        scr_open();
    }
    void TearDown() override {
        window_reset();
        ScreenTest::TearDown();
    }
    // Text of a row as the display showed it at the last key read.
    std::string shown(int row, int col, int length) { return display.shown_text(row).substr(col, length); }
};
