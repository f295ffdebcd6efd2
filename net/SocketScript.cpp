/*
 * Keeps scripted socket results in globals behind one mutex, so the thread that scripts them need
 * not be the one that uses them up. Each Take call hands out one result and removes it; with
 * nothing scripted it returns false and leaves its argument untouched.
 */
#include "net/SocketScript.h"

#include <deque>
#include <mutex>

namespace tallyhawk::net {
namespace {

std::mutex scriptMutex;
ErrorCode sendFault = 0;
std::deque<Received> receives;

}  // namespace

void FailNextSend(ErrorCode error) {
    const std::lock_guard lock(scriptMutex);
    sendFault = error;
}

void ScriptDiscardReceives(std::vector<Received> results) {
    const std::lock_guard lock(scriptMutex);
    // Replaces what an earlier script left over instead of adding to it.
    receives.assign(results.begin(), results.end());
}

std::size_t ScriptedReceivesLeft() {
    const std::lock_guard lock(scriptMutex);
    return receives.size();
}

void ClearSocketScript() {
    const std::lock_guard lock(scriptMutex);
    sendFault = 0;
    receives.clear();
}

bool TakeScriptedSend(ErrorCode& error) {
    const std::lock_guard lock(scriptMutex);
    // Zero doubles as "nothing scripted", so a successful send cannot be scripted.
    if (sendFault == 0) {
        return false;
    }
    error = sendFault;
    sendFault = 0;
    return true;
}

bool TakeScriptedReceive(Received& result) {
    const std::lock_guard lock(scriptMutex);
    if (receives.empty()) {
        return false;
    }
    result = receives.front();
    receives.pop_front();
    return true;
}

}  // namespace tallyhawk::net
