#pragma once
// Steps run one after another from an in-process recorder's own loop (RunRecorder's stopAsked),
// each until it says it is done; the run stops after the last, or fails after 30 s.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace tallyhawk {

class RecorderScript {
  public:
    using Step = std::function<bool()>;
    explicit RecorderScript(std::vector<Step> steps) : steps_(std::move(steps)) {}
    bool Done() {
        if (std::chrono::steady_clock::now() - start_ > std::chrono::seconds(30)) {
            ADD_FAILURE() << "step " << next_ << " never came";
            return true;
        }
        while (next_ < steps_.size() && steps_[next_]()) {
            ++next_;
        }
        return next_ == steps_.size();
    }

  private:
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace tallyhawk
