/*
 * Pairs two successive clock readings, the wall clock's taken first.
 */
#include "model/Moment.h"

namespace tallyhawk {

Moment Moment::Now() {
    return {std::chrono::system_clock::now(), std::chrono::steady_clock::now()};
}

}  // namespace tallyhawk
