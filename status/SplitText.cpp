#include "status/SplitText.h"

#include <string>
#include <string_view>
#include <vector>

#include "status/TextItems.h"

namespace tallyhawk {

void SplitText(std::string_view text, std::string_view separator, std::vector<std::string>& list) {
    list.clear();
    TextItems items(text, separator);
    for (std::string_view item; items.Next(item);) {
        list.emplace_back(item);
    }
}

}  // namespace tallyhawk
