#pragma once
// What every part of the program shares of the polled server: the one endpoint that polls and
// the console use alike, the login, the poll's failures in a row, and the players and addresses
// the last replies gave.
#include "model/PlayerAddresses.h"
#include "model/PlayerTable.h"
#include "net/UdpEndpoint.h"

namespace tallyhawk {

struct ServerLink {
    UdpEndpoint u;
    bool LoggedIn = false;      // an accepted console login for this server
    int FailCount = 0;          // failed polls since the last reply
    PlayerTable Players;        // the last decoded reply's slots
    PlayerAddresses Addresses;  // the console's address listing, by player number
};

}  // namespace tallyhawk
