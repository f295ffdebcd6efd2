#include "status/DecodeStatus.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "model/IntConvert.h"
#include "status/SplitText.h"
#include "support/StatusReplyBuilder.h"

namespace tallyhawk {
namespace {

using SlotField = std::string PlayerSlot::*;
// The order is shared by OldTable, Fields and NumberedSlot, which match fields by index. It must
// also stay the order in which the decoder writes a slot, because the test of a failure in
// mid-slot expects the first few fields to be new and the rest old.
const std::array<SlotField, 6> kSlotFields = {&PlayerSlot::Id,    &PlayerSlot::Name,
                                              &PlayerSlot::Kills, &PlayerSlot::Dies,
                                              &PlayerSlot::Ping,  &PlayerSlot::Team};

// A table left by an earlier reply: every field tells its slot and field.
PlayerTable OldTable() {
    PlayerTable table;
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (std::size_t f = 0; f < kSlotFields.size(); ++f) {
            // Slot 3's name, for example, becomes "old 3.1", a value that no numbered player
            // decodes to.
            table[i].*kSlotFields[f] = "old " + std::to_string(i) + "." + std::to_string(f);
        }
    }
    return table;
}

std::array<std::string, 6> Fields(const PlayerSlot& slot) {
    std::array<std::string, 6> fields;
    for (std::size_t f = 0; f < kSlotFields.size(); ++f) {
        fields[f] = slot.*kSlotFields[f];
    }
    return fields;
}

// The slot that NumberedPlayers' player i decodes to.
std::array<std::string, 6> NumberedSlot(int i) {
    // Player 1 gives "1", "Name1", "11", "21", "31" and "Consp"; the different offsets make
    // swapped fields show, and even numbers play for IGI.
    return {std::to_string(i),      "Name" + std::to_string(i), std::to_string(10 + i),
            std::to_string(20 + i), std::to_string(30 + i),     i % 2 == 0 ? "IGI" : "Consp"};
}

// Slots before from are not looked at, so callers check those themselves; 0 covers the whole
// table.
void ExpectSlotsUnchanged(const PlayerTable& table, std::size_t from) {
    const PlayerTable old = OldTable();
    for (std::size_t i = from; i < table.size(); ++i) {
        EXPECT_EQ(Fields(table[i]), Fields(old[i])) << "slot " << i;
    }
}

// The first count items of reply, joined again.
std::string FirstItems(const std::string& reply, std::size_t count) {
    // count must not exceed the number of items in reply, since the loop indexes them unchecked.
    // The cut text is split once more to prove that it really holds count items, including the
    // case of 0, where it is empty.
    std::vector<std::string> items;
    SplitText(reply, "\\", items);
    std::string cut;
    for (std::size_t i = 0; i < count; ++i) {
        cut += (i == 0 ? "" : "\\") + items[i];
    }
    SplitText(cut, "\\", items);
    EXPECT_EQ(items.size(), count);
    return cut;
}

TEST(DecodeStatusTest, BuilderPutsTheKeysWhereTheDecoderReadsThem) {
    StatusReplyBuilder builder;
    builder.Players = NumberedPlayers(1);
    std::vector<std::string> items;
    SplitText(builder.Build(), "\\", items);
    // Each value follows its key, so the host name is item 8 and the number of players item 16.
    // One player takes ten items, five keys with their values, from 63 to 72, and the trailer
    // fills the last four, 73 to 76.
    ASSERT_EQ(items.size(), 77U);
    EXPECT_EQ(items[7], "hostname");
    EXPECT_EQ(items[15], "numplayers");
    EXPECT_EQ(items[59], "score_t0");
    EXPECT_EQ(items[61], "score_t1");
    EXPECT_EQ(items[63], "player_0");
    EXPECT_EQ(items[73], "final");
    EXPECT_EQ(items[76], "1.1");
}

TEST(DecodeStatusTest, FillsTheSummaryFromItsPositions) {
    StatusReplyBuilder builder;
    builder.HostName = "My host";
    builder.HostPort = "26015";
    builder.MapName = "Sandstorm";
    builder.GameType = "ctf";
    // The dollar sign marks a hexadecimal number, so this must decode to 16.
    builder.MaxPlayers = "$10";
    builder.TimeLeft = "7:45";
    builder.AutoBalance = "0";
    builder.Dedicated = "1";
    builder.Password = "2";
    builder.ScoreT0 = "11";
    builder.ScoreT1 = "12";
    builder.Players = NumberedPlayers(2);
    PlayerTable table = OldTable();

    const StatusSummary s = DecodeStatus(builder.Build(), table);

    EXPECT_EQ(s.HostName, "My host");
    EXPECT_EQ(s.HostPort, "26015");
    EXPECT_EQ(s.MapName, "Sandstorm");
    EXPECT_EQ(s.GameType, "ctf");
    EXPECT_EQ(s.NumPlayers, 2);
    EXPECT_EQ(s.MaxPlayers, 16);
    EXPECT_EQ(s.TimeLeft, "7:45");
    // The trailing blank is part of the text the decoder gives for a flag that is off.
    EXPECT_EQ(s.AutoBalance, "No ");
    EXPECT_EQ(s.Dedicated, "Yes");
    EXPECT_EQ(s.Password, "Yes");
    EXPECT_EQ(s.IgiRounds, "11");
    EXPECT_EQ(s.ConspRounds, "12");
}

TEST(DecodeStatusTest, OnlyAFlagOfExactlyZeroIsNo) {
    using BuilderField = std::string StatusReplyBuilder::*;
    using SummaryField = std::string StatusSummary::*;
    // Pairs each flag's field in the builder with the summary field it must end up in, so one loop
    // can test all three.
    const std::array<std::pair<BuilderField, SummaryField>, 3> flags = {{
        {&StatusReplyBuilder::AutoBalance, &StatusSummary::AutoBalance},
        {&StatusReplyBuilder::Dedicated, &StatusSummary::Dedicated},
        {&StatusReplyBuilder::Password, &StatusSummary::Password},
    }};
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0", "No "}, {"00", "Yes"}, {"", "Yes"}, {"1", "Yes"}, {" 0", "Yes"}, {"no", "Yes"},
    };
    for (const auto& [item, shown] : cases) {
        // One flag carries the case, the other two the opposite answer.
        const std::string other = shown == "Yes" ? "0" : "1";
        const std::string otherShown = shown == "Yes" ? "No " : "Yes";
        for (const auto& [builderField, summaryField] : flags) {
            SCOPED_TRACE("item " + testing::PrintToString(item));
            StatusReplyBuilder builder;
            // All three flags get the opposite value first and the line below then overrides one.
            // If the decoder read a flag from a neighbour's position, the answers would differ
            // from those expected.
            builder.AutoBalance = builder.Dedicated = builder.Password = other;
            builder.*builderField = item;
            PlayerTable table;
            const StatusSummary s = DecodeStatus(builder.Build(), table);
            for (const auto& [unused, field] : flags) {
                EXPECT_EQ(s.*field, field == summaryField ? shown : otherShown);
            }
        }
    }
}

TEST(DecodeStatusTest, WritesOneSlotPerAnnouncedPlayer) {
    StatusReplyBuilder builder;
    builder.Players = NumberedPlayers(3);
    PlayerTable table = OldTable();

    DecodeStatus(builder.Build(), table);

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Fields(table[i]), NumberedSlot(i)) << "slot " << i;
    }
    ExpectSlotsUnchanged(table, 3);
}

// Slot 0 after decoding a reply of one player whose record the test changed.
template <typename Change>
PlayerSlot DecodeOnePlayer(Change change) {
    // change receives the builder's only player before the reply is built, so it can alter the
    // key's number as well as the values. The slot is returned by value, as the table ends with
    // this call.
    StatusReplyBuilder builder;
    builder.Players = NumberedPlayers(1);
    change(builder.Players[0]);
    PlayerTable table = OldTable();
    DecodeStatus(builder.Build(), table);
    return table[0];
}

// "player_" has seven characters, so the eighth and ninth are the first two of the number: "123"
// gives 12. Text that yields no number gives 99, as "q1" and the empty number do, while "x1" is
// read as hexadecimal 1. The id is written back as a plain number, so "05" becomes "5".
TEST(DecodeStatusTest, IdIsTheNumberInTheKeysEighthAndNinthCharacters) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"7", "7"},  {"12", "12"}, {"05", "5"}, {"123", "12"}, {"q1", "99"},
        {"x1", "1"}, {"7x", "7"},  {"", "99"},  {"64", "64"},
    };
    for (const auto& [number, id] : cases) {
        SCOPED_TRACE("player_" + number);
        EXPECT_EQ(DecodeOnePlayer([&](auto& player) { player.Number = number; }).Id, id);
    }
}

TEST(DecodeStatusTest, OnlyATeamOfExactlyZeroIsIgi) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0", "IGI"}, {"1", "Consp"}, {"2", "Consp"}, {"", "Consp"}, {"00", "Consp"},
    };
    for (const auto& [item, team] : cases) {
        SCOPED_TRACE("team " + testing::PrintToString(item));
        EXPECT_EQ(DecodeOnePlayer([&](auto& player) { player.Team = item; }).Team, team);
    }
}

TEST(DecodeStatusTest, NoPlayersAnnouncedLeavesTheTableUntouched) {
    for (const std::string announced : {"0", "-3", "-$1"}) {
        SCOPED_TRACE("numplayers " + announced);
        StatusReplyBuilder builder;
        builder.Players = NumberedPlayers(2);
        builder.NumPlayers = announced;
        PlayerTable table = OldTable();
        const StatusSummary s = DecodeStatus(builder.Build(), table);
        // "-$1" is a negative hexadecimal number and comes back as -1. The count is reported as
        // announced, not raised to zero, although no slot is written for it.
        EXPECT_EQ(IntToStr(s.NumPlayers), announced == "-$1" ? "-1" : announced);
        ExpectSlotsUnchanged(table, 0);
    }
}

TEST(DecodeStatusTest, NumberOfPlayersAcceptsEveryIntegerForm) {
    for (const std::string announced : {"2", " 2", "+2", "$2", "0x2", "02"}) {
        SCOPED_TRACE("numplayers " + testing::PrintToString(announced));
        StatusReplyBuilder builder;
        // Three players are carried but two announced, so slot 2 must stay old: the announced
        // count decides how many are read, not the items present.
        builder.Players = NumberedPlayers(3);
        builder.NumPlayers = announced;
        PlayerTable table = OldTable();
        EXPECT_EQ(DecodeStatus(builder.Build(), table).NumPlayers, 2);
        EXPECT_EQ(Fields(table[1]), NumberedSlot(1));
        ExpectSlotsUnchanged(table, 2);
    }
}

TEST(DecodeStatusTest, NonIntegerPlayerCountsFailWithTheConversionError) {
    // A blank after the number is an error, although one before it is accepted. "$100000000" is
    // well formed but needs 33 bits, one more than a 32-bit integer has.
    for (const std::string item : {"abc", "", "16 ", "1.5", "$100000000"}) {
        for (bool inNumPlayers : {true, false}) {
            SCOPED_TRACE(testing::PrintToString(item) + (inNumPlayers ? " players" : " max"));
            StatusReplyBuilder builder;
            builder.Players = NumberedPlayers(2);
            if (inNumPlayers) {
                builder.NumPlayers = item;
            } else {
                builder.MaxPlayers = item;
            }
            PlayerTable table = OldTable();
            try {
                DecodeStatus(builder.Build(), table);
                ADD_FAILURE() << "no ConvertError";
            } catch (const ConvertError& e) {
                EXPECT_EQ(std::string(e.what()), "'" + item + "' is not a valid integer value");
            }
            // A bad maximum must leave the table alone just as a bad player count does, so both
            // have to be converted before the first slot is written.
            ExpectSlotsUnchanged(table, 0);
        }
    }
}

TEST(DecodeStatusTest, ReplyTooShortForTheSummaryFailsNamingTheMissingItem) {
    StatusReplyBuilder builder;
    builder.Players = NumberedPlayers(2);
    const std::string reply = builder.Build();
    // Items kept, and the first item then missing that the decoder reads.
    const std::vector<std::pair<std::size_t, int>> cases = {
        {0, 8},   {2, 8},   {8, 8},   {9, 10},  {11, 12}, {13, 14}, {15, 16}, {17, 18},
        {19, 28}, {28, 28}, {29, 34}, {35, 52}, {53, 54}, {55, 60}, {61, 62}, {63, 63},
    };
    for (const auto& [kept, missing] : cases) {
        SCOPED_TRACE(std::to_string(kept) + " items");
        PlayerTable table = OldTable();
        try {
            DecodeStatus(FirstItems(reply, kept), table);
            ADD_FAILURE() << "no DecodeError";
        } catch (const DecodeError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "status reply too short: item " + std::to_string(missing) + " missing");
        }
        ExpectSlotsUnchanged(table, 0);
    }
}

TEST(DecodeStatusTest, MorePlayersAnnouncedThanCarriedFailsAfterTheCarriedOnes) {
    struct Case {
        bool Trailer;
        std::array<std::string, 6> Slot2;  // what the third slot holds afterwards
    };
    const PlayerTable old = OldTable();
    // With two players the trailer takes items 83 to 86. Read as a player, its first item "final"
    // is too short to hold a number and gives 99, item 84 is an empty name and item 86, "1.1",
    // lands in the kills. The deaths would be item 88, which does not exist, so the decoder throws
    // and the other three fields stay old.
    const std::vector<Case> cases = {
        {false, Fields(old[2])},
        // The trailer is read as a third player until its items run out.
        {true, {"99", "", "1.1", old[2].Dies, old[2].Ping, old[2].Team}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Trailer ? "with trailer" : "without trailer");
        StatusReplyBuilder builder;
        builder.Players = NumberedPlayers(2);
        builder.NumPlayers = "4";
        builder.Trailer = c.Trailer;
        PlayerTable table = OldTable();
        EXPECT_THROW(DecodeStatus(builder.Build(), table), DecodeError);
        EXPECT_EQ(Fields(table[0]), NumberedSlot(0));
        EXPECT_EQ(Fields(table[1]), NumberedSlot(1));
        EXPECT_EQ(Fields(table[2]), c.Slot2);
        ExpectSlotsUnchanged(table, 3);
    }
}

TEST(DecodeStatusTest, FailureMidSlotKeepsTheFieldsWrittenBeforeIt) {
    StatusReplyBuilder builder;
    builder.Players = NumberedPlayers(4);
    const std::string reply = builder.Build();
    // Where the reply is cut, and how many fields of slot 2 are new then.
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"\\player_2", 0}, {"\\frags_2", 2}, {"\\deaths_2", 3}, {"\\ping_2", 4}, {"\\team_2", 5},
    };
    for (const auto& [cutBefore, newFields] : cases) {
        for (bool keepKey : {false, true}) {
            SCOPED_TRACE(cutBefore + (keepKey ? " kept" : " cut"));
            const std::size_t at = reply.find(cutBefore);
            // A key that was not found would give npos, and the substr below would then cut
            // nothing sensible.
            ASSERT_NE(at, std::string::npos);
            // Keeping the key alone adds the Id when it is the number key; else nothing.
            const std::size_t expectedNew = keepKey && newFields == 0 ? 1 : newFields;
            // For every key but the first, keeping it without its value changes nothing, since the
            // field is taken from the item after the key. The id is taken from the key itself, so
            // "\player_2" alone is enough to write it.
            const std::string cut = reply.substr(0, keepKey ? at + cutBefore.size() : at);
            PlayerTable table = OldTable();
            EXPECT_THROW(DecodeStatus(cut, table), DecodeError);
            EXPECT_EQ(Fields(table[1]), NumberedSlot(1));
            const auto fresh = NumberedSlot(2);
            const auto stale = Fields(OldTable()[2]);
            for (std::size_t f = 0; f < kSlotFields.size(); ++f) {
                // Fields below expectedNew must be new and the others old: cut at "\deaths_2", the
                // id, name and kills are new, while deaths, ping and team keep their old text.
                EXPECT_EQ(table[2].*kSlotFields[f], f < expectedNew ? fresh[f] : stale[f])
                    << "field " << f;
            }
            ExpectSlotsUnchanged(table, 3);
        }
    }
}

TEST(DecodeStatusTest, MoreThanTheTableHoldsFillsAllSlotsAndReadsNoFurther) {
    struct Case {
        int Carried;
        std::string Announced;
        bool Trailer;
    };
    const std::vector<Case> cases = {
        {70, "70", true},
        {65, "66", false},  // one item beyond the 65th player would fail
        {65, "100", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Announced + " announced");
        StatusReplyBuilder builder;
        builder.Players = NumberedPlayers(c.Carried);
        builder.NumPlayers = c.Announced;
        builder.Trailer = c.Trailer;
        PlayerTable table = OldTable();
        StatusSummary s;
        // s is declared before the macro because the statement inside it runs in a block of its
        // own, and a variable declared there would be gone by the checks below.
        ASSERT_NO_THROW(s = DecodeStatus(builder.Build(), table));
        // The summary keeps the announced number even when it exceeds the slots, so code that
        // loops over the table must bound itself by kPlayerSlots and not by NumPlayers alone.
        EXPECT_EQ(IntToStr(s.NumPlayers), c.Announced);
        for (int i = 0; i < kPlayerSlots; ++i) {
            EXPECT_EQ(Fields(table[i]), NumberedSlot(i)) << "slot " << i;
        }
    }
}

}  // namespace
}  // namespace tallyhawk
