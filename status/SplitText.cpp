#include "status/SplitText.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tallyhawk {

namespace {

// A one-character separator, the usual case, is searched as a character: far cheaper.
std::size_t Find(std::string_view text, std::string_view separator, std::size_t from = 0) {
    if (separator.empty()) {
        return std::string_view::npos;  // never found: the whole text is one item
    }
    if (separator.size() == 1) {
        return text.find(separator[0], from);
    }
    return text.find(separator, from);
}

// Upper bound of the items, so the list grows once: a status reply has hundreds.
std::size_t CountOccurrences(std::string_view text, std::string_view separator) {
    if (separator.size() == 1) {
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), separator[0]));
    }
    std::size_t count = 0;
    for (auto at = Find(text, separator); at != std::string_view::npos;
         at = Find(text, separator, at + separator.size())) {
        ++count;
    }
    return count;
}

}  // namespace

void SplitText(std::string_view text, std::string_view separator, std::vector<std::string>& list) {
    list.clear();
    list.reserve(CountOccurrences(text, separator) + 1);
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto at = Find(rest, separator);
        if (at == std::string_view::npos) {
            list.emplace_back(rest);
            rest = {};
        } else if (at == 0) {
            list.emplace_back();
            rest.remove_prefix(separator.size());
        } else {
            list.emplace_back(rest.substr(0, at));
            rest.remove_prefix(at + separator.size());
            // Only a separator after a word yields a trailing empty item.
            if (rest.empty()) {
                list.emplace_back();
            }
        }
    }
}

}  // namespace tallyhawk
