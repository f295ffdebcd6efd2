#pragma once
// Copies of the program that share config.cfg take turns on it (files/CopyLock.h).
#include <filesystem>
#include <string>

#include "common/View.h"
#include "files/CopyLock.h"

namespace tallyhawk {

using ServerListBusy = FileBusy;

// What a change says when another program keeps the lock.
std::string ServerListBusyMessage(const std::filesystem::path& file);

class ServerListLock {
  public:
    ServerListLock(const std::filesystem::path& file, View& view);

  private:
    CopyLock lock_;
};

}  // namespace tallyhawk
