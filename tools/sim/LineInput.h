#pragma once
// Lines typed on standard input, read on a thread of their own so that nothing else ever
// waits for the user.
#include <memory>
#include <string>
#include <vector>

namespace tallyhawk::sim {

class LineInput {
  public:
    LineInput();                      // starts reading; the end of the input ends only the reading
    std::vector<std::string> Take();  // the lines read since the last call, in order

  private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace tallyhawk::sim
