#pragma once
// The recorder's players.log sent on to the clan's store when store.cfg lies beside the server
// list (store/StoreFeed.h); nothing without one, or in a build without the store.
#include <filesystem>
#include <memory>

#include "record/RecordControls.h"

namespace tallyhawk {

class StoreFeed;

class RecorderStore {
  public:
    explicit RecorderStore(const std::filesystem::path& configFile);
    ~RecorderStore();
    RecorderStore(const RecorderStore&) = delete;
    RecorderStore& operator=(const RecorderStore&) = delete;

    // The feed's lines (the store gone, back) since the last call.
    void Report(RecordControls& out);
    // After the last lines were logged: those sent too, then the feed's last lines.
    void Finish(RecordControls& out);

  private:
    std::unique_ptr<StoreFeed> feed_;
};

}  // namespace tallyhawk
