#pragma once
#include <string>
#include <vector>

namespace tallyhawk {

// The pieces of text between separators, empty ones included: n separators give n + 1 pieces.
inline std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == separator) {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

}  // namespace tallyhawk
