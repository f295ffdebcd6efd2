#include "LineInput.h"

#include <iostream>
#include <mutex>
#include <thread>
#include <utility>

namespace tallyhawk::sim {

struct LineInput::Shared {
    std::mutex mutex;
    std::vector<std::string> lines;
};

LineInput::LineInput() : shared_(std::make_shared<Shared>()) {
    // Detached: a read of standard input cannot be interrupted portably, so at exit the thread
    // is left waiting in it. It holds its own reference to the lines, never the reader.
    std::thread([shared = shared_] {
        std::string line;
        while (std::getline(std::cin, line)) {
            std::lock_guard lock(shared->mutex);
            shared->lines.push_back(line);
        }
    }).detach();
}

std::vector<std::string> LineInput::Take() {
    std::lock_guard lock(shared_->mutex);
    return std::exchange(shared_->lines, {});
}

}  // namespace tallyhawk::sim
