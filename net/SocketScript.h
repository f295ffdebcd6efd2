#pragma once
// A seam for tests: the endpoint's next send, and the receives of the discard before a send,
// give chosen results instead of calling the system. Winsock may report a refused port from
// the send itself and queues one report per refused datagram among the replies; neither Linux
// nor wine shows that, so tests script it here.
#include <cstddef>
#include <vector>

#include "net/SocketOs.h"

namespace tallyhawk::net {

// The next SendConnected sends nothing and gives error, once; 0 withdraws it.
void FailNextSend(ErrorCode error);
// The next receives of DiscardQueued give these results, in order, without touching the socket.
void ScriptDiscardReceives(std::vector<Received> results);
// How many scripted receives no discard has asked for yet.
std::size_t ScriptedReceivesLeft();
// Withdraws everything scripted.
void ClearSocketScript();

// Called by the socket layer itself: true, with the result set, when one is scripted.
bool TakeScriptedSend(ErrorCode& error);
bool TakeScriptedReceive(Received& result);

}  // namespace tallyhawk::net
