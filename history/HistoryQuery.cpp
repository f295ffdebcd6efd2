// Questions to the history: who matches a text, one name's sessions, the names an address had.
#include <algorithm>

#include "history/Fold.h"
#include "history/HistoryState.h"
#include "history/LogLine.h"

namespace tallyhawk {

namespace {

using State = PlayerHistory::State;

// Only a kept player is answered for: the sessions of the others are not all there.
std::uint32_t NameIndex(const State& s, std::string_view name) {
    const auto found = s.ByShownName.find(name);
    return found == s.ByShownName.end() || !s.Names[found->second].Kept ? kNoIndex : found->second;
}

// A still open session lasts until the latest line of its server.
StoredSession Current(const State& s, StoredSession stored) {
    // Works on a copy, so the stored record stays open for later lines to close. The max keeps End
    // from falling before Start, which Add relies on when it subtracts.
    if ((stored.Flags & kStillOn) != 0) {
        const TargetState& t = s.TargetStates[s.Servers[stored.Server].Target];
        stored.End = std::max(t.LastTime, stored.Start);
        stored.EndOffset = t.LastOffset;
    }
    return stored;
}

LogStamp StartOf(const StoredSession& s) {
    return {s.Start, s.StartOffset};
}

LogStamp EndOf(const StoredSession& s) {
    return {s.End, s.EndOffset};
}

struct Tally {
    PlayerSummary Summary;
    std::vector<std::uint32_t> Servers;
};

void Add(Tally& tally, const StoredSession& session) {
    PlayerSummary& summary = tally.Summary;
    // On equal times First keeps the session met earlier and Last takes the one met later, so ties
    // follow the order of the log. The Sessions == 0 test is needed because a fresh summary has no
    // real times to compare with.
    if (summary.Sessions == 0 || session.Start < summary.First.Utc) {
        summary.First = StartOf(session);
    }
    if (summary.Sessions == 0 || session.End >= summary.Last.Utc) {
        summary.Last = EndOf(session);
    }
    ++summary.Sessions;
    // Unsigned subtraction: an End before Start would wrap to a huge number. Close and Current
    // both clamp End to Start.
    summary.OnlineSeconds += session.End - session.Start;
    // One inexact session makes the whole sum a lower bound. A session still on counts too, as it
    // is measured only up to the latest line of its target.
    summary.OnlineAtLeast |= (session.Flags & (kStartAtLeast | kEndAtLeast | kStillOn)) != 0;
    summary.StillOn |= (session.Flags & kStillOn) != 0;
    if (std::find(tally.Servers.begin(), tally.Servers.end(), session.Server) ==
        tally.Servers.end()) {
        tally.Servers.push_back(session.Server);
    }
}

// The summaries of the names picked, in one pass over all sessions; names without a session
// are left out.
std::vector<PlayerSummary> Summaries(const State& s, const std::vector<std::uint32_t>& picked) {
    std::vector<std::uint32_t> place(s.Names.size(), kNoIndex);
    std::vector<Tally> tallies(picked.size());
    for (std::size_t i = 0; i < picked.size(); ++i) {
        place[picked[i]] = static_cast<std::uint32_t>(i);
    }
    for (const StoredSession& session : s.Sessions) {
        if (session.Name < place.size() && place[session.Name] != kNoIndex) {
            Add(tallies[place[session.Name]], Current(s, session));
        }
    }
    std::vector<PlayerSummary> summaries;
    for (std::size_t i = 0; i < picked.size(); ++i) {
        PlayerSummary& summary = tallies[i].Summary;
        if (summary.Sessions == 0) {
            continue;
        }
        const NameRecord& name = s.Names[picked[i]];
        summary.Name = name.Shown;
        for (const std::uint32_t server : tallies[i].Servers) {
            const ServerRecord& record = s.Servers[server];
            summary.Servers.push_back({UnescapeLogText(s.ServerNames[record.Name]),
                                       UnescapeLogText(s.Targets[record.Target])});
        }
        for (const std::uint32_t address : name.Addresses) {
            summary.Addresses.emplace_back(s.Addresses[address]);
        }
        summaries.push_back(std::move(summary));
    }
    return summaries;
}

std::vector<std::string> ByName(const State& s, std::vector<std::uint32_t> names) {
    // Duplicates go first, while equal indexes can be brought side by side: two names that share
    // two addresses arrive as {7, 3, 7, 3} and leave as {3, 7}. The second sort puts them in
    // reading order, with Shown deciding between names that fold alike.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::sort(names.begin(), names.end(), [&s](std::uint32_t a, std::uint32_t b) {
        const NameRecord& x = s.Names[a];
        const NameRecord& y = s.Names[b];
        return x.Folded != y.Folded ? x.Folded < y.Folded : x.Shown < y.Shown;
    });
    std::vector<std::string> shown;
    for (const std::uint32_t name : names) {
        shown.push_back(s.Names[name].Shown);
    }
    return shown;
}

}  // namespace

Session PlayerHistory::State::Shown(const StoredSession& stored) const {
    const StoredSession s = Current(*this, stored);
    const ServerRecord& server = Servers[s.Server];
    Session session;
    session.Name = Names[s.Name].Shown;
    session.Server = UnescapeLogText(ServerNames[server.Name]);
    session.Target = UnescapeLogText(Targets[server.Target]);
    session.Address = s.Address == kNoIndex ? std::string_view() : Addresses[s.Address];
    session.Start = StartOf(s);
    session.End = EndOf(s);
    session.StartAtLeast = (s.Flags & kStartAtLeast) != 0;
    session.EndAtLeast = (s.Flags & (kEndAtLeast | kStillOn)) != 0;
    session.StillOn = (s.Flags & kStillOn) != 0;
    session.Kills = s.Kills;
    session.Deaths = s.Deaths;
    return session;
}

std::vector<PlayerSummary> PlayerHistory::Search(std::string_view text, std::size_t limit) const {
    const State& s = *state_;
    const std::string needle = FoldForSearch(text);
    std::vector<bool> matched(s.Names.size());
    for (std::size_t i = 0; i < s.Names.size(); ++i) {
        matched[i] = s.Names[i].Kept && s.Names[i].Folded.find(needle) != std::string::npos;
    }
    for (std::uint32_t a = 0; a < s.Addresses.Size(); ++a) {
        if (s.Addresses[a].find(needle) != std::string_view::npos) {
            for (const std::uint32_t name : s.AddressNames[a].Names) {
                matched[name] = matched[name] || s.Names[name].Kept;
            }
        }
    }
    std::vector<std::uint32_t> picked;
    for (std::uint32_t i = 0; i < s.Names.size(); ++i) {
        if (matched[i]) {
            picked.push_back(i);
        }
    }
    std::vector<PlayerSummary> found = Summaries(s, picked);
    std::sort(found.begin(), found.end(), [](const PlayerSummary& a, const PlayerSummary& b) {
        return a.Last.Utc != b.Last.Utc ? a.Last.Utc > b.Last.Utc : a.Name < b.Name;
    });
    if (found.size() > limit) {
        found.resize(limit);
    }
    return found;
}

std::vector<Session> PlayerHistory::Sessions(std::string_view name) const {
    const State& s = *state_;
    const std::uint32_t index = NameIndex(s, name);
    std::vector<Session> sessions;
    if (index == kNoIndex) {
        return sessions;
    }
    for (const StoredSession& stored : s.Sessions) {
        if (stored.Name == index) {
            sessions.push_back(s.Shown(stored));
        }
    }
    // Stored order is not always start order: a leave without a join is stored at its leave line
    // but starts earlier. One that leaves at 10:00 after 2:00:00 online starts at 08:00, yet may
    // be stored after a session begun at 09:00.
    std::stable_sort(sessions.begin(), sessions.end(),
                     [](const Session& a, const Session& b) { return a.Start.Utc < b.Start.Utc; });
    return sessions;
}

// Goes from the name to its addresses and back to the names on each. A name sharing several
// addresses is collected several times, and ByName reduces it to one. An unknown name gives an
// empty list.
std::vector<std::string> PlayerHistory::AlsoSeenAs(std::string_view name) const {
    const State& s = *state_;
    const std::uint32_t index = NameIndex(s, name);
    std::vector<std::uint32_t> others;
    if (index == kNoIndex) {
        return {};
    }
    for (const std::uint32_t address : s.Names[index].Addresses) {
        for (const std::uint32_t other : s.AddressNames[address].Names) {
            if (other != index) {
                others.push_back(other);
            }
        }
    }
    return ByName(s, std::move(others));
}

// The address must equal the interned text in full; part of one finds nothing here, unlike in
// Search.
std::vector<std::string> PlayerHistory::NamesOnAddress(std::string_view address) const {
    const State& s = *state_;
    const std::uint32_t index = s.Addresses.Find(address);
    return index == kNoIndex ? std::vector<std::string>() : ByName(s, s.AddressNames[index].Names);
}

}  // namespace tallyhawk
