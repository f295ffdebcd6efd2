/*
 * Passes the player log to a store through a StoreFeed, made only when the store's config lies
 * beside the list; without one each method does nothing. Report may be called repeatedly, then
 * AskFinish, then Finish, which leaves feed_ empty whether or not the store answered in time.
 */
#include "record/RecorderStore.h"

#include <vector>

#include "playerlog/LogFile.h"
#ifdef TALLYHAWK_STORE
#include "store/StoreConfig.h"
#include "store/StoreFeed.h"
#endif

namespace tallyhawk {

#ifdef TALLYHAWK_STORE
RecorderStore::RecorderStore(const std::filesystem::path& configFile) {
    const std::filesystem::path store = StoreConfigBeside(configFile);
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(store, ec))) {
        feed_ = std::make_unique<StoreFeed>(store, PlayerLogFile(configFile));
    }
}

void RecorderStore::Report(RecordControls& out) {
    if (feed_) {
        for (const std::string& line : feed_->TakeMessages()) {
            out.Say(line);
        }
    }
}

void RecorderStore::AskFinish() {
    if (feed_) {
        feed_->AskStop();  // its last round sends what the log holds now
    }
}

void RecorderStore::Finish(RecordControls& out, std::chrono::steady_clock::time_point deadline) {
    if (!feed_) {
        return;
    }
    if (feed_->WaitEnded(deadline)) {
        // The last messages are taken from the feed, so this must precede the reset.
        Report(out);
        feed_.reset();
        return;
    }
    Report(out);
    out.Say(
        "tallyhawk: the store did not answer in time; the log's last lines go to it at the "
        "next start");
    feed_->Abandon();
    // Never destroyed, so its thread may run on until the process ends; kept reachable.
    static auto* const leftBehind = new std::vector<StoreFeed*>();
    // release() gives up ownership, so the destructor of RecorderStore does not delete a feed
    // whose thread may still be running.
    leftBehind->push_back(feed_.release());
}
#else
// The unique_ptr needs a complete type to destroy, so this build defines an empty one.
class StoreFeed {};  // never made without the store

RecorderStore::RecorderStore(const std::filesystem::path&) {}
void RecorderStore::Report(RecordControls&) {}
void RecorderStore::AskFinish() {}
void RecorderStore::Finish(RecordControls&, std::chrono::steady_clock::time_point) {}
#endif

// Defined here and not in the header, where StoreFeed is only declared.
RecorderStore::~RecorderStore() = default;

}  // namespace tallyhawk
