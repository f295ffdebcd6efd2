#include "record/RecorderStore.h"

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

void RecorderStore::Finish(RecordControls& out) {
    if (feed_) {
        feed_->Stop();  // its last round sends what the log holds now
        Report(out);
        feed_.reset();
    }
}
#else
class StoreFeed {};  // never made without the store

RecorderStore::RecorderStore(const std::filesystem::path&) {}
void RecorderStore::Report(RecordControls&) {}
void RecorderStore::Finish(RecordControls&) {}
#endif

RecorderStore::~RecorderStore() = default;

}  // namespace tallyhawk
