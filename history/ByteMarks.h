#pragma once
// Where the tabs and the line ends stand in 64 bytes, one bit each: what the scans of a line's
// columns step through without a branch on each byte.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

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

// Steps through the tabs and line ends of bytes in order: tab(i) for each tab while
// wantsTabs() (the rest of that line's tabs are skipped once it says no), end(i) for each LF.
template <class WantsTabs, class Tab, class End>
void EachMark(std::string_view bytes, WantsTabs&& wantsTabs, Tab&& tab, End&& end) {
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 64 <= bytes.size(); i += 64) {
        std::uint64_t tabs = 0;
        std::uint64_t ends = 0;
        ByteMarks(bytes.data() + i, tabs, ends);
        while (true) {
            // The tabs before the next line end, then that end: no branch on each mark's kind.
            const std::uint64_t before = ends == 0 ? ~std::uint64_t{0} : (ends & (0 - ends)) - 1;
            for (std::uint64_t mine = tabs & before; mine != 0 && wantsTabs(); mine &= mine - 1) {
                tab(i + static_cast<std::size_t>(std::countr_zero(mine)));
            }
            if (ends == 0) {
                break;
            }
            end(i + static_cast<std::size_t>(std::countr_zero(ends)));
            tabs &= ~(before << 1 | 1);
            ends &= ends - 1;
        }
    }
#endif
    for (; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            end(i);
        } else if (bytes[i] == '\t' && wantsTabs()) {
            tab(i);
        }
    }
}

}  // namespace tallyhawk
