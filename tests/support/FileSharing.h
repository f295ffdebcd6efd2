#pragma once
// Several copies of the program on one server list at once, and a window stand-in whose pauses
// take real time, as the window's do.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/FakeView.h"

namespace tallyhawk {

class SleepingView : public FakeView {
  public:
    void Sleep(int ms) override;
};

// A start, then Button4 on item k; gives what was shown last, or "error: " and the failure.
std::string ShownByRemoving(const std::filesystem::path& file, int k);
// Button3 with entry name, host, port; gives what was shown last, or "error: " and the failure.
std::string ShownByAdding(const std::filesystem::path& file, const std::vector<std::string>& entry);

// Runs work(0) ... work(n - 1) at the same time, each in a process of its own where the system
// can fork (threads elsewhere), and gives back what each returned, in that order. A worker
// that dies gives "died".
std::vector<std::string> RunSideBySide(int n, const std::function<std::string(int)>& work);

}  // namespace tallyhawk
