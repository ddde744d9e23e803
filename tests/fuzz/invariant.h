#pragma once

#include <cstdio>
#include <cstdlib>

namespace velmar::fuzz {

// Names the broken invariant and aborts, so that the fuzzer keeps the input.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

inline void check(bool holds, const char* what) {
    if (!holds) fail(what);
}

}  // namespace velmar::fuzz
