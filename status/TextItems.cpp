#include "status/TextItems.h"

#include <string_view>

namespace tallyhawk {

namespace {

std::size_t Find(std::string_view text, std::string_view separator) {
    if (separator.empty()) {
        return std::string_view::npos;
    }
    // A one-character separator, the status reply's, is searched as a character: far cheaper.
    if (separator.size() == 1) {
        return text.find(separator[0]);
    }
    return text.find(separator);
}

}  // namespace

bool TextItems::Next(std::string_view& item) {
    if (emptyLast_) {
        emptyLast_ = false;
        item = {};
        return true;
    }
    if (rest_.empty()) {
        return false;
    }
    const auto at = Find(rest_, separator_);
    if (at == std::string_view::npos) {
        item = rest_;
        rest_ = {};
        return true;
    }
    item = rest_.substr(0, at);
    rest_.remove_prefix(at + separator_.size());
    // Only a separator after a word yields a trailing empty item; one after another does not.
    emptyLast_ = at > 0 && rest_.empty();
    return true;
}

}  // namespace tallyhawk
