#pragma once
// A broken property is a finding like a crash: libFuzzer keeps the input that aborted.
#include <cstdio>
#include <cstdlib>

namespace tallyhawk::fuzz {

inline void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

}  // namespace tallyhawk::fuzz
