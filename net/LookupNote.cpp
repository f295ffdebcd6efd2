/*
 * Picks the note by the error's runtime type, then by the reason it carries.
 */
#include <string>

#include "net/HostLookup.h"

namespace tallyhawk {

std::string LookupNote(const std::exception& error) {
    // The pointer form of the cast gives null for another type instead of throwing.
    const auto* lookup = dynamic_cast<const LookupError*>(&error);
    if (lookup == nullptr) {
        return "";
    }
    switch (lookup->Why()) {
        case LookupFailure::NoAnswer:
            // 5000 ms is written as "5 s".
            return " (name server did not answer in " + std::to_string(kLookupTimeoutMs / 1000) +
                   " s)";
        case LookupFailure::NoSuchName:
            return " (no such host name)";
        case LookupFailure::Other:
            break;
    }
    return " (host name could not be looked up)";
}

}  // namespace tallyhawk
