#pragma once
// The recorder's players.log sent on to the clan's store when store.cfg lies beside the server
// list (store/StoreFeed.h); nothing without one, or in a build without the store.
#include <chrono>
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
    // After the last lines were logged: the feed asked to send them too and end, at once...
    void AskFinish();
    // ...then waited for until deadline, and its last lines said. A store that did not answer
    // by then is left behind (said): the lines wait in the log for the next start.
    void Finish(RecordControls& out, std::chrono::steady_clock::time_point deadline);

  private:
    std::unique_ptr<StoreFeed> feed_;
};

}  // namespace tallyhawk
