// The two ways a format can fail: a file that is no readable puzzle of its
// format, and a puzzle that a format cannot carry as it is.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace formats {

// The input is not a sound file of the format it claims to be (truncated,
// malformed, locked, the wrong kind): nothing can be made of it.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a format cannot carry, each reason in words; nothing is written.
class Refusal : public std::runtime_error {
public:
    explicit Refusal(std::vector<std::string> reasons)
        : std::runtime_error(reasons.empty() ? std::string() : reasons.front()), reasons_(std::move(reasons)) {}
    const std::vector<std::string>& reasons() const { return reasons_; }

private:
    std::vector<std::string> reasons_;
};

}  // namespace formats
