// A property a fuzz target checks: a failure aborts, which the fuzzer reports
// with the input that broke it.
#pragma once

#include <cstdlib>

inline void require(bool holds) {
    if (!holds) std::abort();
}
