#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tallyhawk {

// Cuts text at every occurrence of separator into list (emptied first). A leading separator
// gives an empty first item, a trailing one an empty last item; an empty text gives no item.
void SplitText(std::string_view text, std::string_view separator, std::vector<std::string>& list);

}  // namespace tallyhawk
