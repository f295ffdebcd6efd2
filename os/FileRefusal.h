#pragma once
// What stands at a file's name when it is not a regular file the program may use: an error of
// its own kind, so that every layer passes it on as it passes on the system's errors.
#include <system_error>
#include <type_traits>

namespace tallyhawk {

enum class FileRefusal {
    Link = 1,    // a link where none may be followed
    OthersLink,  // a link made by another user
    Fifo,        // opening it could block for good
    Socket,
    Folder,
    Device,
    OthersFile,  // a file the program makes itself, but owned by another user
};

const std::error_category& FileRefusalCategory();
std::error_code make_error_code(FileRefusal refusal);

// True when ec says what stands at the name rather than why the system failed.
bool IsRefusal(const std::error_code& ec);

}  // namespace tallyhawk

template <>
struct std::is_error_code_enum<tallyhawk::FileRefusal> : std::true_type {};
