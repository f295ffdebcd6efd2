/*
 * Tells whether a native Windows message says the session is really ending; WM_ENDSESSION with a
 * zero wParam means it is not.
 */
#include "os/SessionEnd.h"

#ifdef _WIN32
#include "os/WindowsApi.h"
#endif

namespace tallyhawk {

bool IsSessionEndMessage(const void* nativeMessage) {
#ifdef _WIN32
    const auto* message = static_cast<const MSG*>(nativeMessage);
    return message != nullptr && message->message == WM_ENDSESSION && message->wParam != FALSE;
#else
    (void)nativeMessage;
    return false;
#endif
}

}  // namespace tallyhawk
