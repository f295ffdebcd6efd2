#pragma once
// Wine runs our Windows build on Linux but does not show every Winsock behaviour; tests of
// those behaviours skip under wine only, never on a real Windows.

namespace tallyhawk {

// True when this process is a Windows program running under wine.
bool RunningUnderWine();

}  // namespace tallyhawk

// Skips the current test under wine, saying what wine does not show.
#define SKIP_UNDER_WINE(what)                                 \
    do {                                                      \
        if (::tallyhawk::RunningUnderWine()) {                \
            GTEST_SKIP() << "wine does not show this: " what; \
        }                                                     \
    } while (false)
