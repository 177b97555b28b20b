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

// One thing a format cannot carry, in words, with the data-file line of the
// clue it concerns (0 when it concerns the puzzle as a whole).
struct Reason {
    Reason(std::string what, int at = 0) : text(std::move(what)), line(at) {}
    std::string text;
    int line;
};
using Reasons = std::vector<Reason>;

// What a format cannot carry, every reason; nothing is written.
class Refusal : public std::runtime_error {
public:
    explicit Refusal(Reasons reasons)
        : std::runtime_error(reasons.empty() ? std::string() : reasons.front().text), reasons_(std::move(reasons)) {}
    const Reasons& reasons() const { return reasons_; }

private:
    Reasons reasons_;
};

}  // namespace formats
