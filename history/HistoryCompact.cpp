// Dropping what no kept player needs: the closed sessions of players not kept, the names and
// addresses of players let go, the servers only they were seen on. Everything left is numbered
// anew, in its old order.
#include <utility>

#include "history/HistoryState.h"

namespace tallyhawk {

namespace {

using State = PlayerHistory::State;

// New indexes of the entries marked live, in order; kNoIndex for the others.
std::vector<std::uint32_t> Renumber(const std::vector<bool>& live) {
    // Starting from kNoIndex leaves the dropped entries marked: live {true, false, true} gives {0,
    // kNoIndex, 1}.
    std::vector<std::uint32_t> map(live.size(), kNoIndex);
    std::uint32_t next = 0;
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (live[i]) {
            map[i] = next++;
        }
    }
    return map;
}

std::uint32_t Mapped(const std::vector<std::uint32_t>& map, std::uint32_t index) {
    return index < map.size() ? map[index] : index;  // kNoIndex and kTransientName stay
}

// Texts in a table are distinct and Intern numbers them by first appearance, so the copy's indexes
// are exactly those Renumber gives for the same marks. Indexes rewritten through the maps rely on
// that.
TextTable Kept(const TextTable& table, const std::vector<bool>& live) {
    TextTable kept;
    for (std::uint32_t i = 0; i < table.Size(); ++i) {
        if (live[i]) {
            kept.Intern(table[i]);
        }
    }
    return kept;
}

// Addresses a kept player used or is known to use later, and the names kept: those players,
// and the other names on those addresses.
std::pair<std::vector<bool>, std::vector<bool>> LiveNamesAndAddresses(const State& s) {
    std::vector<bool> addresses(s.AddressNames.size());
    for (std::uint32_t a = 0; a < s.AddressNames.size(); ++a) {
        addresses[a] = s.Keep.Addresses.Contains(TextKey(s.Addresses[a]));
        for (const std::uint32_t name : s.AddressNames[a].Names) {
            addresses[a] = addresses[a] || s.Names[name].Kept;
        }
    }
    // One step only, from the addresses just marked: if kept A used X, and B used X and Y, then A,
    // B and X live but Y does not, unless it is in Keep.Addresses or another kept name used it.
    std::vector<bool> names(s.Names.size());
    for (std::size_t n = 0; n < s.Names.size(); ++n) {
        names[n] = s.Names[n].Kept;
        for (const std::uint32_t address : s.Names[n].Addresses) {
            names[n] = names[n] || addresses[address];
        }
    }
    return {names, addresses};
}

}  // namespace

void PlayerHistory::State::Compact() {
    // Plain names, not a structured binding: lambdas below capture them.
    const auto live = LiveNamesAndAddresses(*this);
    const std::vector<bool>& liveNames = live.first;
    const std::vector<bool>& liveAddresses = live.second;
    std::vector<bool> liveSessions(Sessions.size());
    for (std::size_t i = 0; i < Sessions.size(); ++i) {
        const std::uint32_t name = Sessions[i].Name;
        // A session may carry kTransientName, which is no index into Names, so the range is
        // checked first. Names held only for a shared address lose their closed sessions here.
        liveSessions[i] = name < Names.size() && Names[name].Kept;
    }
    for (const TargetState& t : TargetStates) {
        for (const OpenSession& open : t.Open) {
            // An open session stays whoever it belongs to: TargetStates points at it by index, and
            // sessionMap would otherwise turn that into kNoIndex.
            liveSessions[open.Session] = true;
        }
    }
    std::vector<bool> liveServers(Servers.size());
    for (std::size_t i = 0; i < Sessions.size(); ++i) {
        if (liveSessions[i] && Sessions[i].Server < Servers.size()) {
            liveServers[Sessions[i].Server] = true;
        }
    }
    const std::vector<std::uint32_t> nameMap = Renumber(liveNames);
    const std::vector<std::uint32_t> addressMap = Renumber(liveAddresses);
    const std::vector<std::uint32_t> sessionMap = Renumber(liveSessions);
    const std::vector<std::uint32_t> serverMap = Renumber(liveServers);
    // An open session can outlive its name; it then gets kTransientName in place of the map's
    // kNoIndex.
    auto nameOf = [&nameMap](std::uint32_t name) {
        const std::uint32_t mapped = Mapped(nameMap, name);
        return mapped == kNoIndex ? kTransientName : mapped;
    };

    RawNames = Kept(RawNames, liveNames);
    // In place, in order: a second copy of the names would double them at the peak.
    std::size_t keptNames = 0;
    for (std::size_t n = 0; n < Names.size(); ++n) {
        if (liveNames[n]) {
            // Until the first name is dropped the record is already in place, and moving it onto
            // itself could empty it.
            if (keptNames != n) {
                Names[keptNames] = std::move(Names[n]);
            }
            NameRecord& record = Names[keptNames++];
            // Erase before renumbering: liveAddresses is indexed by the old numbers.
            std::erase_if(record.Addresses, [&](std::uint32_t a) { return !liveAddresses[a]; });
            for (std::uint32_t& address : record.Addresses) {
                address = addressMap[address];
            }
        }
    }
    Names.resize(keptNames);
    Names.shrink_to_fit();
    ByShownName.clear();
    for (std::uint32_t n = 0; n < Names.size(); ++n) {
        ByShownName.emplace(Names[n].Shown, n);
    }

    Addresses = Kept(Addresses, liveAddresses);
    std::vector<AddressRecord> addressNames;
    // KeySet has no removal, so the pairs are built again from the surviving links.
    NameAddressPairs = KeySet();
    for (std::size_t a = 0; a < AddressNames.size(); ++a) {
        if (liveAddresses[a]) {
            AddressRecord& record = addressNames.emplace_back(std::move(AddressNames[a]));
            std::erase_if(record.Names, [&](std::uint32_t n) { return !liveNames[n]; });
            for (std::uint32_t& name : record.Names) {
                name = nameMap[name];
                // Name in the high half, address in the low: name 2 with address 5 gives
                // 0x200000005.
                NameAddressPairs.Insert(std::uint64_t{name} << 32 | addressMap[a]);
            }
        }
    }
    AddressNames = std::move(addressNames);

    // Servers with different targets can share a name, so the names get marks and a map of their
    // own.
    std::vector<bool> liveServerNames(ServerNames.Size());
    std::vector<ServerRecord> servers;
    for (std::size_t i = 0; i < Servers.size(); ++i) {
        if (liveServers[i]) {
            liveServerNames[Servers[i].Name] = true;
        }
    }
    const std::vector<std::uint32_t> serverNameMap = Renumber(liveServerNames);
    ServerIndex.clear();
    for (std::size_t i = 0; i < Servers.size(); ++i) {
        if (liveServers[i]) {
            const ServerRecord record{serverNameMap[Servers[i].Name], Servers[i].Target};
            // The size before the push is the record's new index, the same number serverMap gives,
            // as both count the live servers in order.
            ServerIndex.emplace(std::uint64_t{record.Name} << 32 | record.Target,
                                static_cast<std::uint32_t>(servers.size()));
            servers.push_back(record);
        }
    }
    Servers = std::move(servers);
    ServerNames = Kept(ServerNames, liveServerNames);
    // An index from before the renumbering would name the wrong server or none.
    LastServer = kNoIndex;

    std::deque<StoredSession> sessions;
    for (std::size_t i = 0; i < Sessions.size(); ++i) {
        if (liveSessions[i]) {
            StoredSession& session = sessions.emplace_back(Sessions[i]);
            session.Name = nameOf(session.Name);
            session.Server = Mapped(serverMap, session.Server);
            // The server of a live session was marked live above, but its address may have been
            // dropped and then becomes kNoIndex.
            session.Address = Mapped(addressMap, session.Address);
        }
    }
    Sessions = std::move(sessions);
    for (TargetState& t : TargetStates) {
        for (OpenSession& open : t.Open) {
            open.Session = sessionMap[open.Session];
            open.Name = nameOf(open.Name);
        }
    }
    LiveSessions = Sessions.size();
}

}  // namespace tallyhawk
