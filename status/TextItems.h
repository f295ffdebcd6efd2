#pragma once
#include <string_view>

namespace tallyhawk {

// The items SplitText cuts text into, handed out one by one as views into text: nothing is
// copied, so a reader that wants a few items of a long text pays for the walk alone.
class TextItems {
  public:
    // An empty separator is never found: the whole text is one item.
    TextItems(std::string_view text, std::string_view separator)
        : rest_(text), separator_(separator) {}

    // The next item into item; false when there is none left. The views stay valid as long
    // as the text does.
    bool Next(std::string_view& item);

  private:
    std::string_view rest_;
    std::string_view separator_;
    bool emptyLast_ = false;  // a separator after a word ended the text
};

}  // namespace tallyhawk
