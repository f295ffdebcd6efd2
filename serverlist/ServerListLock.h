#pragma once
// Copies of the program that share config.cfg take turns on it (files/CopyLock.h).
#include <filesystem>
#include <string>

#include "files/CopyLock.h"
#include "model/Sleeper.h"

namespace tallyhawk {

using ServerListBusy = FileBusy;

// What a change says when another program keeps the lock.
std::string ServerListBusyMessage(const std::filesystem::path& file);

class ServerListLock {
  public:
    ServerListLock(const std::filesystem::path& file, Sleeper& waiter);

  private:
    CopyLock lock_;
};

}  // namespace tallyhawk
