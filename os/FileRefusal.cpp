/*
 * Carries FileRefusal values as std::error_code: make_error_code pairs the enum's number with one
 * shared category, message() turns that number into words, and IsRefusal recognises such codes by
 * their category alone.
 */
#include "os/FileRefusal.h"

#include <string>

namespace tallyhawk {
namespace {

// Each message reads after the file's name: "'players.log' is a link".
class RefusalCategory : public std::error_category {
  public:
    const char* name() const noexcept override { return "file refusal"; }

    std::string message(int value) const override {
        switch (static_cast<FileRefusal>(value)) {
            case FileRefusal::Link:
                return "is a link";
            case FileRefusal::OthersLink:
                return "is a link made by another user";
            case FileRefusal::Fifo:
                return "is a FIFO";
            case FileRefusal::Socket:
                return "is a socket";
            case FileRefusal::Folder:
                return "is a folder";
            case FileRefusal::Device:
                return "is a device";
            case FileRefusal::OthersFile:
                return "belongs to another user";
        }
        // Reached for a number outside the enum, such as 0 or 8, because an error code can hold
        // any int.
        return "is not a regular file";
    }
};

}  // namespace

const std::error_category& FileRefusalCategory() {
    // Categories compare equal by address, so there must be one object: with a second, IsRefusal
    // would miss codes made with the other.
    static const RefusalCategory category;
    return category;
}

std::error_code make_error_code(FileRefusal refusal) {
    return {static_cast<int>(refusal), FileRefusalCategory()};
}

bool IsRefusal(const std::error_code& ec) {
    return ec.category() == FileRefusalCategory();
}

}  // namespace tallyhawk
