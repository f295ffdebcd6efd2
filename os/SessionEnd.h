#pragma once
// Windows ends the user's session (logoff, shutdown) with WM_ENDSESSION to every top-level
// window, and may end the process as soon as that message is answered: whatever must be
// written is written while it is handled.

namespace tallyhawk {

// True for that message, with the session really ending (a native MSG, as a native event filter
// sees it); false for any other message, and always false where there is no such message.
bool IsSessionEndMessage(const void* nativeMessage);

}  // namespace tallyhawk
