// players.notes as text: notes round-trip through their escaped lines, every other line stays
// where it was byte for byte, and notes are found by name without case and accents and by
// address as the same IPv4 address.
#include "notes/NotesText.h"

#include <gtest/gtest.h>

#include <string>

#include "notes/NoteField.h"

namespace tallyhawk {
namespace {

// Every pair is checked both ways. Tab, line feed, carriage return and backslash get short
// escapes, other control bytes become \x and two upper-case hex digits, and UTF-8 text passes
// unchanged. Escaped tabs and line ends are what keep a note on one line with its columns intact.
TEST(NotesTextTest, FieldsRoundTripThroughTheirEscapes) {
    const struct {
        std::string text;
        std::string field;
    } cases[] = {
        {"plain", "plain"},
        {"tab\there", "tab\\there"},
        {"two\nlines\r\n", "two\\nlines\\r\\n"},
        {"back\\slash", "back\\\\slash"},
        {std::string("bell\x07 del\x7f", 10), "bell\\x07 del\\x7F"},
        {"Mül\xC3\xa9 \xe2\x80\x94 ok", "Mül\xC3\xa9 \xe2\x80\x94 ok"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeNoteField(c.text), c.field);
        EXPECT_EQ(UnescapeNoteField(c.field), c.text) << c.field;
    }
    // A lone backslash at the end, an unknown letter, a single hex digit and digits that are not
    // hex give no value at all, instead of being copied as they stand.
    for (const char* broken : {"end\\", "\\q", "\\x4", "\\xZZ"}) {
        EXPECT_FALSE(UnescapeNoteField(broken).has_value()) << broken;
    }
}

TEST(NotesTextTest, NotesComeBackAsTheyWereSet) {
    NotesText text;
    const Note name{NoteKind::Name, "Ru\tsty\\", true, "teamkills\nand spawn camping"};
    const Note address{NoteKind::Address, "192.0.2.14", false, ""};
    text.Set(name);
    text.Set({NoteKind::Address, "192.0.2.14", true, "x"});
    text.Set(address);  // neither watched nor noted: taken away
    text.Set({NoteKind::Address, "198.51.100.7", false, "shared flat"});
    const std::string bytes = text.Bytes();
    EXPECT_EQ(bytes,
              "kind\tname or address\twatched\tnote\n"
              "name\tRu\\tsty\\\\\tyes\tteamkills\\nand spawn camping\n"
              "address\t198.51.100.7\tno\tshared flat\n");
    const NotesText read = NotesText::Parse(bytes);
    ASSERT_EQ(read.Notes().size(), 2u);
    EXPECT_EQ(read.Notes()[0].Key, name.Key);
    EXPECT_EQ(read.Notes()[0].Text, name.Text);
    EXPECT_TRUE(read.Notes()[0].Watched);
    EXPECT_EQ(read.Bytes(), bytes);
    EXPECT_TRUE(read.Unreadable().empty());
}

TEST(NotesTextTest, LinesThatAreNoNoteStayWhereTheyWere) {
    const std::string old =
        "# my watch list\r\n"
        "kind\tname or address\twatched\tnote\r\n"
        "name\tRusty\tmaybe\tteamkills\r\n"
        "address\t192.0.2.300\tyes\t\r\n"
        "\r\n"
        "name\tKite\tno\tfriendly\r\n"
        "just some words";
    NotesText text = NotesText::Parse(old);
    EXPECT_EQ(text.Unreadable(), (std::vector<int>{3, 4, 7}));
    ASSERT_EQ(text.Notes().size(), 1u);
    // "KITE" finds the line for "Kite", which is rewritten in place and keeps its old spelling.
    // Merlin is new and goes to the end. The last line had no line end, so it must get one first,
    // or the new note would run into it.
    text.Set({NoteKind::Name, "KITE", true, "friendly?"});
    text.Set({NoteKind::Name, "Merlin", false, "new"});
    EXPECT_EQ(text.Bytes(),
              "# my watch list\r\n"
              "kind\tname or address\twatched\tnote\r\n"
              "name\tRusty\tmaybe\tteamkills\r\n"
              "address\t192.0.2.300\tyes\t\r\n"
              "\r\n"
              "name\tKite\tyes\tfriendly?\r\n"
              "just some words\n"
              "name\tMerlin\tno\tnew\r\n");
}

TEST(NotesTextTest, NamesMatchWithoutCaseAndAccentsAddressesAsAddresses) {
    NotesText text;
    text.Set({NoteKind::Name, "Müller", true, "a"});
    text.Set({NoteKind::Name, "Øystein", true, "b"});
    text.Set({NoteKind::Address, "192.0.2.14", true, "c"});
    const struct {
        NoteKind kind;
        std::string key;
        const char* found;  // the note's text, nullptr for none
    } cases[] = {
        {NoteKind::Name, "muller", "a"},
        {NoteKind::Name, "MÜLLER", "a"},
        {NoteKind::Name, "Muller ", nullptr},  // the whole name, not a part
        {NoteKind::Name, "Müll", nullptr},
        {NoteKind::Name, "øystein", "b"},
        {NoteKind::Name, "192.0.2.14", nullptr},
        {NoteKind::Address, "192.0.2.14", "c"},
        {NoteKind::Address, "#03 192.0.2.14:26001", "c"},
        {NoteKind::Address, "192.0.2.140", nullptr},
        {NoteKind::Address, "", nullptr},
    };
    for (const auto& c : cases) {
        const auto note = text.Find(c.kind, c.key);
        if (c.found == nullptr) {
            EXPECT_FALSE(note.has_value()) << c.key;
        } else {
            // Stops the test here when nothing was found, since the next line reads through the
            // optional.
            ASSERT_TRUE(note.has_value()) << c.key;
            EXPECT_EQ(note->Text, c.found) << c.key;
        }
    }
}

}  // namespace
}  // namespace tallyhawk
