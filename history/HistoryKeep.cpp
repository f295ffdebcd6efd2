// Which players the history keeps, and letting go of the others' sessions and names.
#include "history/HistoryKeep.h"

#include <algorithm>

#include "history/HistoryState.h"
#include "model/ListingAddress.h"

namespace tallyhawk {

namespace {

// Sessions of players not kept may pile up this far beyond the live ones before they go.
constexpr std::size_t kDeadSlack = 4096;

}  // namespace

// As State::Address finds it, without keeping it.
std::string BareListedAddress(std::string_view field) {
    std::string_view listed = field;
    if (!listed.empty() && listed[0] == '#') {
        listed.remove_prefix(std::min(listed.find(' ') + 1, listed.size()));
    }
    listed = listed.substr(0, listed.find(':'));
    return IsBareIpv4(listed) ? std::string(listed) : ListingIpv4(field);
}

std::size_t PlayerHistory::AddKeptAddresses(KeySet& addresses,
                                            std::vector<std::string>* texts) const {
    const State& s = *state_;
    std::size_t added = 0;
    for (const NameRecord& name : s.Names) {
        for (const std::uint32_t address : name.Addresses) {
            if (name.Kept && addresses.Insert(TextKey(s.Addresses[address]))) {
                ++added;
                if (texts != nullptr) {
                    texts->emplace_back(s.Addresses[address]);
                }
            }
        }
    }
    return added;
}
std::uint32_t PlayerHistory::State::NameOf(std::string_view raw, std::uint64_t key) {
    const bool keepNew = Keep.All || Lines > Keep.KeepNewAfterLine;
    const std::uint32_t known = RawNames.Find(raw);
    if (known != kNoIndex) {
        NameRecord& record = Names[known];
        if (!record.Kept && keepNew) {
            // Seen again after it was let go: kept from here on.
            record.Kept = true;
            ++KeptNames;
        }
        return known;
    }
    const std::uint64_t* rank = Keep.All ? nullptr : Keep.Names.Find(key);
    if (rank == nullptr && !keepNew) {
        LetGo = true;
        return kTransientName;
    }
    const std::uint32_t index = Name(raw);
    Names[index].LastLine = rank != nullptr ? *rank : Lines;
    ++KeptNames;
    return index;
}

void PlayerHistory::State::OtherName(std::string_view raw, std::string_view field) {
    const std::string bare = BareListedAddress(field);
    if (bare.empty() ||
        (!Keep.Addresses.Contains(TextKey(bare)) && Addresses.Find(bare) == kNoIndex)) {
        return;
    }
    std::uint32_t name = RawNames.Find(raw);
    if (name == kNoIndex) {
        // A bounded history keeps no more other names than players (a server that renames
        // its players leaves thousands on one address).
        if (Names.size() - KeptNames >= Keep.MostPlayers) {
            LetGo = true;
            return;
        }
        name = Name(raw);
        Names[name].Kept = false;
    }
    Link(name, Address(field, kNoIndex));
}

std::size_t PlayerHistory::State::EstimatedBytes() const {
    return Sessions.size() * sizeof(StoredSession) + RawNames.Bytes() * 3 +
           Names.size() * (sizeof(NameRecord) + 48) + Addresses.Bytes() +
           AddressNames.size() * sizeof(AddressRecord) + NameAddressPairs.Bytes() * 2 +
           ServerNames.Bytes() + Servers.size() * 40;
}

void PlayerHistory::State::Bound() {
    // A compaction costs about as much as all that is held, so as many dead sessions may wait
    // for it: holding many other names on kept addresses, it would otherwise run every few lines.
    bool compact = MayHoldDead && Sessions.size() > LiveSessions * 2 + kDeadSlack + Names.size() +
                                                        AddressNames.size();
    for (int round = 0;
         round < 2 && (KeptNames > Keep.MostPlayers || EstimatedBytes() > Keep.MostBytes);
         ++round) {
        // The players seen longest ago go, an eighth more than needed so this is seldom.
        std::vector<std::pair<std::uint64_t, std::uint32_t>> kept;
        for (std::uint32_t i = 0; i < Names.size(); ++i) {
            if (Names[i].Kept) {
                kept.emplace_back(Names[i].LastLine, i);
            }
        }
        const std::size_t want = KeptNames > Keep.MostPlayers
                                     ? Keep.MostPlayers - Keep.MostPlayers / 8
                                     : kept.size() - kept.size() / 4;
        const std::size_t drop = kept.size() - std::min(want, kept.size());
        std::nth_element(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(drop),
                         kept.end());
        for (std::size_t i = 0; i < drop; ++i) {
            Names[kept[i].second].Kept = false;
        }
        KeptNames = kept.size() - drop;
        LetGo = LetGo || drop > 0;
        MayHoldDead = true;
        Compact();
        compact = false;
        if (drop == 0) {
            break;
        }
    }
    if (compact) {
        Compact();
    }
}

}  // namespace tallyhawk
