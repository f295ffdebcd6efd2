#pragma once
// Where the tabs and the line ends stand in 64 bytes, one bit each: what the scans of a line's
// columns step through without a branch on each byte.
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tallyhawk {

#if defined(__SSE2__)
// Bit i of tabs and of ends is set where the byte at + i is a tab or a line end.
inline void ByteMarks(const char* at, std::uint64_t& tabs, std::uint64_t& ends) {
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i newline = _mm_set1_epi8('\n');
    tabs = 0;
    ends = 0;
    for (int part = 0; part < 4; ++part) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * part));
        const auto shift = static_cast<unsigned>(16 * part);
        tabs |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, tab)))}
                << shift;
        ends |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, newline)))}
                << shift;
    }
}
#endif

}  // namespace tallyhawk
