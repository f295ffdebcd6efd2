#pragma once
// Finding one byte value through a text eight bytes at a time: a status reply has hundreds of
// separators a few bytes apart, where a library search set up for each one costs more than
// the bytes it looks at.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tallyhawk {

// The positions of one byte value in a text, in rising order.
class ByteFinder {
  public:
    ByteFinder(std::string_view text, char c) : text_(text), c_(static_cast<unsigned char>(c)) {}

    // The position of the next c; npos when there is none left.
    std::size_t Next() {
        while (found_ == 0) {
            if (next_ >= text_.size()) {
                return std::string_view::npos;
            }
            Load();
        }
        const auto at = base_ + static_cast<std::size_t>(std::countr_zero(found_)) / 8;
        found_ &= found_ - 1;  // drops the match just handed out
        return at;
    }

  private:
    static constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    static constexpr std::uint64_t kOnes = 0x0101010101010101ULL;

    // The next up to eight bytes, the first in the lowest byte whatever the machine's byte
    // order; found_ gets the high bit of each byte that equals c_.
    void Load() {
        const std::size_t count = text_.size() - next_ < 8 ? text_.size() - next_ : 8;
        std::uint64_t word = 0;
        if (count == 8 && std::endian::native == std::endian::little) {
            std::memcpy(&word, text_.data() + next_, 8);  // one load
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                word |= std::uint64_t{static_cast<unsigned char>(text_[next_ + i])} << (8 * i);
            }
        }
        const std::uint64_t diff = word ^ (kOnes * c_);
        found_ = ~(((diff & kLow7) + kLow7) | diff | kLow7);
        if (count < 8) {
            found_ &= (std::uint64_t{1} << (8 * count)) - 1;  // not the padding
        }
        base_ = next_;
        next_ += count;
    }

    std::string_view text_;
    std::uint64_t c_;
    std::size_t next_ = 0;     // the first byte not loaded yet
    std::size_t base_ = 0;     // the position of the loaded word's first byte
    std::uint64_t found_ = 0;  // matches of the loaded word not handed out yet
};

}  // namespace tallyhawk
