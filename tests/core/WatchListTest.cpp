// The watch list on the polled server's players: a watched name is told at its join, a watched
// address once the listing gives it, each join once, and the watched rows are marked.
#include "notes/WatchList.h"
#include "program/Handlers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "console/ConsoleActions.h"
#include "notes/NotesFile.h"
#include "notes/WatchPoll.h"
#include "status/PollCycle.h"
#include "support/FakeView.h"
#include "support/PollScene.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

PlayerSlot Slot(const std::string& id, const std::string& name) {
    return {id, name, "0", "0", "50", "IGI"};
}

WatchIndex Watching() {
    NotesText notes;
    notes.Set({NoteKind::Name, "Rusty", true, "teamkills"});
    notes.Set({NoteKind::Name, "Kite", false, "only a note"});
    notes.Set({NoteKind::Address, "192.0.2.14", true, "ban evader"});
    return WatchIndex(notes);
}

std::vector<std::string> Titles(const std::vector<WatchHit>& hits) {
    std::vector<std::string> titles;
    for (const WatchHit& hit : hits) {
        titles.push_back(hit.Told.Title + " / " + hit.Told.Body);
        EXPECT_TRUE(hit.Told.Urgent);
    }
    return titles;
}

TEST(WatchListTest, EachJoinOfAWatchedNameOrAddressIsToldOnce) {
    const WatchIndex notes = Watching();
    WatchList watch;
    PlayerAddresses addresses{};
    EXPECT_TRUE(watch.Reply("Clan Night", {Slot("1", "Merlin")}, nullptr, notes).empty());

    // Windows-1252 from the server: "RUSTY" and "K\xEFte" join; only the watched name is told.
    const std::vector<PlayerSlot> joined{Slot("1", "Merlin"), Slot("3", "RUSTY"), Slot("4", "Kite"),
                                         Slot("5", "Gh\xF6st")};
    EXPECT_EQ(Titles(watch.Reply("Clan Night", joined, nullptr, notes)),
              std::vector<std::string>{"Watched: RUSTY joined Clan Night / note: teamkills"});
    EXPECT_TRUE(watch.Reply("Clan Night", joined, nullptr, notes).empty());

    // The listing comes: the address of Ghöst is watched, Rusty's join was told already.
    addresses[3] = "#03 192.0.2.14:2000";
    addresses[5] = "#05 192.0.2.14:2001";
    EXPECT_EQ(Titles(watch.Reply("Clan Night", joined, &addresses, notes)),
              std::vector<std::string>{"Watched: Gh\xC3\xB6st joined Clan Night / from "
                                       "192.0.2.14 \xE2\x80\x94 note: ban evader"});
    EXPECT_TRUE(watch.Reply("Clan Night", joined, &addresses, notes).empty());

    // Out and in again is another join; so is the same number under another name.
    watch.Reply("Clan Night", {Slot("1", "Merlin")}, &addresses, notes);
    EXPECT_EQ(watch.Reply("Clan Night", joined, &addresses, notes).size(), 2u);
    EXPECT_EQ(
        Titles(watch.Reply("Clan Night", {Slot("5", "r\xFCsty")}, nullptr, notes)),
        std::vector<std::string>{"Watched: r\xC3\xBCsty joined Clan Night / note: teamkills"});
}

TEST(WatchListTest, WhoIsOnAtTheFirstReplyIsToldAsBeingOn) {
    const WatchIndex notes = Watching();
    WatchList watch;
    const std::vector<PlayerSlot> on{Slot("3", "Rusty")};
    EXPECT_EQ(Titles(watch.Reply("Clan Night", on, nullptr, notes)),
              std::vector<std::string>{"Watched: Rusty is on Clan Night / note: teamkills"});
    watch.Forget();
    EXPECT_EQ(watch.Reply("Other", on, nullptr, notes).size(), 1u) << "another server";
}

// A name watched only after its player was seen did not join now: he is on.
TEST(WatchListTest, ANameWatchedWhileItsPlayerIsOnIsToldAsBeingOn) {
    WatchList watch;
    NotesText notes;
    const std::vector<PlayerSlot> before{Slot("1", "Merlin")};
    const std::vector<PlayerSlot> after{Slot("1", "Merlin"), Slot("2", "El Ni\xF1o")};
    watch.Reply("Clan Night", before, nullptr, WatchIndex(notes));
    EXPECT_TRUE(watch.Reply("Clan Night", after, nullptr, WatchIndex(notes)).empty());
    notes.Set({NoteKind::Name, "el nino", true, "camps the flag"});
    EXPECT_EQ(Titles(watch.Reply("Clan Night", after, nullptr, WatchIndex(notes))),
              std::vector<std::string>{
                  "Watched: El Ni\xC3\xB1o is on Clan Night / note: camps the flag"});
}

TEST(WatchListTest, RowsOfWatchedPlayersAreMarked) {
    const WatchIndex notes = Watching();
    EXPECT_TRUE(IsWatched(notes, "rusty", ""));
    EXPECT_TRUE(IsWatched(notes, "Merlin", "#02 192.0.2.14:26001"));
    EXPECT_FALSE(IsWatched(notes, "Kite", "#02 192.0.2.15:26001"));
}

// Rows are drawn again only where the mark changes, and not at all while nobody is watched.
TEST(WatchListTest, MarksChangeOnlyWhereTheRowsWatchChanges) {
    TempDir dir;
    ProgramState state;
    state.ConfigFile = dir.Path() / "config.cfg";
    FakeView view;
    view.SetCell(Control::t, 1, 1, "Merlin");
    view.SetCell(Control::t2, 1, 3, "RUSTY");
    MarkWatchedRows(state, view);
    EXPECT_EQ(view.markCalls, 0) << "no notes";

    SaveNote(NotesFileFor(state.ConfigFile), {NoteKind::Name, "rusty", true, "teamkills"}, view);
    NotesChanged(state, view);
    EXPECT_EQ(view.marked, (std::set<std::pair<Control, int>>{{Control::t2, 3}}));
    const int calls = view.markCalls;
    MarkWatchedRows(state, view);
    EXPECT_EQ(view.markCalls, calls) << "nothing changed";

    view.SetCell(Control::t2, 1, 3, "");  // he left
    MarkWatchedRows(state, view);
    EXPECT_TRUE(view.marked.empty());
    view.SetCell(Control::t2, 1, 3, "Rusty");
    MarkWatchedRows(state, view);
    SaveNote(NotesFileFor(state.ConfigFile), {NoteKind::Name, "rusty", false, "teamkills"}, view);
    NotesChanged(state, view);
    EXPECT_TRUE(view.marked.empty()) << "no longer watched";
}

// Real polls of the simulator, logged in: the join of a watched name is told with the address
// from the listing and the note, the window asked for attention, and the row marked in the
// Conspiracy table; the players log's lines and its call for attention stay as they were.
TEST(WatchListTest, AWatchedPlayerJoiningThePolledServerIsToldAndMarked) {
    sim::SimOptions options;
    options.Password = "letmein";
    options.HostName = "Clan Night";
    PollScene scene(options);
    FakeView scratch;
    SaveNote(NotesFileFor(scene.state.ConfigFile), {NoteKind::Name, "rusty", true, "teamkills"},
             scratch);
    scene.sim.Server().SetRoster({{1, "Merlin", 0, 0, 50, 0, "198.51.100.3:2000"}});
    scene.TimedTick();
    scene.view.texts[Control::Edit6] = "letmein";
    Login(scene.state, scene.view);
    ASSERT_TRUE(scene.state.Shown().LoggedIn);
    scene.TimedTick();
    EXPECT_TRUE(scene.view.notices.empty());
    const int attention = scene.view.attentionCalls;

    scene.sim.Server().SetRoster({{1, "Merlin", 0, 0, 50, 0, "198.51.100.3:2000"},
                                  {7, "Rusty", 0, 0, 50, 1, "192.0.2.14:2000"}});
    scene.TimedTick();
    ASSERT_EQ(scene.view.notices.size(), 1u);
    EXPECT_EQ(scene.view.notices[0].Title, "Watched: Rusty joined Clan Night");
    EXPECT_EQ(scene.view.notices[0].Body, "from 192.0.2.14 \xE2\x80\x94 note: teamkills");
    EXPECT_GT(scene.view.attentionCalls, attention);
    EXPECT_EQ(scene.view.marked, (std::set<std::pair<Control, int>>{{Control::t2, 1}}));
    EXPECT_EQ(scene.view.t2[1][1], "Rusty") << "the cell's text is the player's name alone";

    scene.TimedTick();
    EXPECT_EQ(scene.view.notices.size(), 1u) << "once per join";
}

}  // namespace
}  // namespace tallyhawk
