// What every fuzz target shares: the fake host with a fresh state for each
// input, and a guard that turns the end of the program into a return.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/clues.h"
#include "common/scanner.h"
#include "platform/dos.h"
#include "platform/fake_services.h"

class FuzzHost {
public:
    FuzzHost() {
        fake.set_working_directory("/work");
        dos::install_services(&fake);
        dos::reset_exit_chain();
        reset_scanner();
        puzzle = Puzzle{};
    }
    ~FuzzHost() {
        dos::TextFile::close_all();
        dos::reset_exit_chain();
        dos::install_services(nullptr);
        puzzle = Puzzle{};
    }
    FuzzHost(const FuzzHost&) = delete;
    FuzzHost& operator=(const FuzzHost&) = delete;

    // Runs a program's work; an exit through the exit chain ends it quietly.
    template <typename Body>
    int run(Body&& body) {
        return dos::exit_status_of(body);
    }

    dos::FakeServices fake;
};

inline std::string bytes(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}
