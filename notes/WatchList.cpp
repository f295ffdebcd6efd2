#include "notes/WatchList.h"

#include <optional>

#include "model/IntConvert.h"
#include "model/ListingAddress.h"
#include "model/NoticeFit.h"
#include "os/CodePageText.h"

namespace tallyhawk {

namespace {

constexpr std::size_t kNameChars = 24;    // "Watched: " and " joined " leave 63 of 80
constexpr std::size_t kServerChars = 39;  // characters for both

std::optional<Note> WatchedNote(const WatchIndex& notes, NoteKind kind, const std::string& key) {
    const Note* note = kind == NoteKind::Name ? notes.Name(key) : notes.Address(key);
    return note ? std::optional<Note>(*note) : std::nullopt;
}

// "Watched: Rusty joined Clan Night", "from 192.0.2.14 — note: teamkills". A player already
// on at the first reply is told as being on: when he came is not known.
Notice WatchNotice(const std::string& server, const std::string& name, const std::string& ip,
                   const Note& note, bool joined) {
    Notice notice;
    notice.Title = "Watched: " + FitChars(CodePageToUtf8(name), kNameChars) +
                   (joined ? " joined " : " is on ") +
                   FitChars(CodePageToUtf8(server), kServerChars);
    std::string body = ip.empty() ? std::string() : "from " + ip;
    if (!note.Text.empty()) {
        body += (body.empty() ? "" : " \u2014 ") + std::string("note: ") + note.Text;
    }
    notice.Body = body;
    notice.Urgent = true;
    Notice fitted = FitNotice(notice);
    // the alert's text in full, and never with the address: an output asks for it or not
    AlertFacts& alert = fitted.Alert;
    alert.Kind = AlertKind::Watched;
    alert.Server = CodePageToUtf8(server);
    alert.Name = CodePageToUtf8(name);
    alert.Address = ip;
    alert.Text = "Watched: " + alert.Name + (joined ? " joined " : " is on ") + alert.Server +
                 (note.Text.empty() ? std::string() : " \u2014 note: " + note.Text);
    return fitted;
}

}  // namespace

std::string ListedIp(const PlayerSlot& slot, const PlayerAddresses* addresses) {
    const auto number = TryStrToInt(slot.Id);
    // The number comes as text and indexes the array, so it must parse and lie within 0 to
    // kAddressSlots - 1.
    if (addresses == nullptr || !number || *number < 0 || *number >= kAddressSlots) {
        return {};
    }
    return ListingIpv4((*addresses)[static_cast<std::size_t>(*number)]);
}

std::vector<WatchHit> WatchList::Reply(const std::string& server,
                                       const std::vector<PlayerSlot>& players,
                                       const PlayerAddresses* addresses, const WatchIndex& notes) {
    std::map<Key, Present> next;
    std::vector<WatchHit> hits;
    for (const PlayerSlot& slot : players) {
        const Key key{slot.Id, slot.Name};
        const auto before = present_.find(key);
        Present& present = next[key];
        present = before != present_.end() ? before->second : Present{false, started_, false};
        if (present.Told) {
            continue;
        }
        const std::string ip = ListedIp(slot, addresses);
        // The address comes with a later listing, so its hit still belongs to the join.
        std::optional<Note> hit = WatchedNote(notes, NoteKind::Name, CodePageToUtf8(slot.Name));
        const bool joined = hit ? present.Came && !present.Seen : present.Came;
        if (!hit) {
            hit = WatchedNote(notes, NoteKind::Address, ip);
        }
        if (hit) {
            present.Told = true;
            hits.push_back({WatchNotice(server, slot.Name, ip, *hit, joined), hit->Kind, hit->Key,
                            slot.Name, joined});
        }
        present.Seen = true;
    }
    present_ = std::move(next);
    started_ = true;
    return hits;
}

void WatchList::Forget() {
    // The next reply counts as a first one, so its players are told as being on.
    present_.clear();
    started_ = false;
}

bool IsWatched(const WatchIndex& notes, const std::string& codePageName,
               const std::string& addressCell) {
    return WatchedNote(notes, NoteKind::Name, CodePageToUtf8(codePageName)) ||
           WatchedNote(notes, NoteKind::Address, ListingIpv4(addressCell));
}

}  // namespace tallyhawk
