#include "program/SharedNotes.h"

// The store is Linux only until libpq is cross-built for Windows.
#ifdef TALLYHAWK_STORE
#include <system_error>

#include "program/StoreNotesLink.h"
#include "store/NotesListener.h"
#include "store/StoreConfig.h"
#endif

namespace tallyhawk {

#ifdef TALLYHAWK_STORE
struct SharedNotes::Listening {
    NotesListener Listener;
};

std::unique_ptr<SharedNotes> SharedNotes::Beside(const std::filesystem::path& configFile,
                                                 std::string& problem) {
    const std::filesystem::path file = StoreConfigBeside(configFile);
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
        return nullptr;
    }
    const std::optional<std::string> conninfo = ReadStoreConfig(file, problem);
    if (!conninfo) {
        return nullptr;
    }
    return std::make_unique<SharedNotes>(*conninfo);
}

// The listener's thread only sets the flag: the store is read on the window's thread.
SharedNotes::SharedNotes(const std::string& conninfo)
    : source_(std::make_shared<StoreNotesLink>(conninfo)),
      listening_(new Listening{NotesListener(conninfo, [this] { changed_ = true; })}) {}
#else
struct SharedNotes::Listening {};

std::unique_ptr<SharedNotes> SharedNotes::Beside(const std::filesystem::path&, std::string&) {
    return nullptr;
}
#endif

SharedNotes::~SharedNotes() = default;

}  // namespace tallyhawk
