#pragma once
// The commands sent in this run, walked with Up and Down in the command box as a shell does:
// Up goes to older commands, Down back to newer ones and last to what was being typed.
#include <cstddef>
#include <string>
#include <vector>

namespace tallyhawk {

class CommandHistory {
  public:
    static constexpr std::size_t kKept = 200;

    // A command sent; the same as the one before is kept once. The walk starts anew.
    void Sent(const std::string& command);
    // The text to show after Up or Down, given what the box holds now; the box's own text when
    // there is nothing older or newer.
    std::string Older(const std::string& shown);
    std::string Newer(const std::string& shown);
    // The newest commands sent, at most most of them, oldest first.
    std::vector<std::string> Recent(std::size_t most) const;

  private:
    std::vector<std::string> sent_;
    std::size_t at_ = 0;  // sent_.size(): not walking
    std::string draft_;
};

}  // namespace tallyhawk
