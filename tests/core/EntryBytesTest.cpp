// Edits of config.cfg's bytes: only the lines added or taken out change, every other byte stays.
#include "serverlist/EntryBytes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "serverlist/ServerTable.h"

namespace tallyhawk {
namespace {

using Lines = std::vector<std::string>;

// Both strings hold the whole file, so a byte changed anywhere outside the new entry fails the
// comparison.
struct Case {
    const char* name;
    std::string before;
    std::string after;
};

// Puts the whole text in at one offset and overwrites nothing; the bytes from that offset on only
// shift towards the end.
std::string Inserted(const std::string& bytes, const Lines& entry) {
    const Insertion insertion = EntryInsertion(bytes, entry);
    std::string result = bytes;
    return result.insert(insertion.at, insertion.text);
}

TEST(EntryBytesTest, NewEntryStartsOnItsOwnLineAtAnEntryBoundaryBeforeCtrlZ) {
    const std::string added = "n\r\nh\r\np\r\n";
    // An entry is three lines, so a file that stops short of that is first padded with empty
    // lines: a name alone gets its own break and two empty lines, a name and a host get one. A
    // blank line after the last entry already counts as the first line of another, hence two more.
    // A CR alone ends no line: after a final "c\r" a full CR LF is still added, while a CR that
    // follows the last break stays before the new name and is dropped when the lines are split.
    const std::vector<Case> cases = {
        {"empty file", "", added},
        {"CR LF at end", "a\r\nb\r\nc\r\n", "a\r\nb\r\nc\r\n" + added},
        {"LF at end", "a\nb\nc\n", "a\nb\nc\n" + added},
        {"no final break", "a\r\nb\r\nc", "a\r\nb\r\nc\r\n" + added},
        {"lone CR at end", "a\r\nb\r\nc\r", "a\r\nb\r\nc\r\r\n" + added},
        {"only CRs after the last break", "a\r\nb\r\nc\r\n\r", "a\r\nb\r\nc\r\n\r" + added},
        {"entry short of its port", "a\r\nb\r\n", "a\r\nb\r\n\r\n" + added},
        {"entry of a name alone", "a", "a\r\n\r\n\r\n" + added},
        {"blank line after the last entry", "a\r\nb\r\nc\r\n\r\n",
         "a\r\nb\r\nc\r\n\r\n\r\n\r\n" + added},
        {"Ctrl-Z at end", "a\r\nb\r\nc\r\n\x1a", "a\r\nb\r\nc\r\n" + added + "\x1a"},
        {"bytes after Ctrl-Z", "a\r\nb\r\nc\x1atail\r\nx\n",
         "a\r\nb\r\nc\r\n" + added + "\x1atail\r\nx\n"},
        {"Ctrl-Z first", "\x1a\x1aold", added + "\x1a\x1aold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Inserted(c.before, {"n", "h", "p"}), c.after);
        // Parsing both versions checks the meaning besides the bytes: old entries keep their
        // numbers and the new one comes last.
        const ServerTable old = ParseServerTable(SplitLines(c.before));
        const ServerTable now = ParseServerTable(SplitLines(c.after));
        // A wrong count has to end the test here, since the checks below index the new table by
        // the old count.
        ASSERT_EQ(now.Count(), old.Count() + 1);
        for (int k = 0; k < old.Count(); ++k) {
            EXPECT_EQ(now.Entry(k), old.Entry(k));
        }
        EXPECT_EQ(now.Entry(old.Count()), (Lines{"n", "h", "p"}));
    }
}

TEST(EntryBytesTest, RemovalTakesOutOnlyTheBytesOfTheDroppedLines) {
    struct Removal {
        const char* name;
        std::string before;
        int k;
        std::string after;
    };
    // Entry 1 starts after the 8 bytes of entry 0 and is 10 bytes long, so removing it joins bytes
    // 0 to 7 to the C at offset 18.
    const std::string mixed = "A\nha\n1\r\nB\r\nhb\r\n2\r\nC\nhc\n3";
    // A break belongs to the line it ends, so a dropped line takes its own break along and its
    // neighbours keep theirs. Three empty lines still make up an entry and are not skipped when
    // entries are counted.
    const std::vector<Removal> cases = {
        {"middle, breaks of every kind kept", mixed, 1, "A\nha\n1\r\nC\nhc\n3"},
        {"last, which had no final break", mixed, 2, "A\nha\n1\r\nB\r\nhb\r\n2\r\n"},
        {"first", mixed, 0, "B\r\nhb\r\n2\r\nC\nhc\n3"},
        {"wholly empty entry stays", "A\r\nha\r\n1\r\n\r\n\n\r\r\nC\r\nhc\r\n3\r\n", 0,
         "\r\n\n\r\r\nC\r\nhc\r\n3\r\n"},
        {"last entry cut short, no final break", "A\r\nha\r\n1\r\nB\r\nhb", 1, "A\r\nha\r\n1\r\n"},
        {"last entry of a name alone before a Ctrl-Z", "A\r\nha\r\n1\r\nB\r\n\x1a" "tail", 1,
         "A\r\nha\r\n1\r\n\x1a" "tail"},
        {"empty line inside a kept entry stays", "A\r\n\r\n1\r\nB\r\nhb\r\n2\r\n", 1,
         "A\r\n\r\n1\r\n"},
        {"lone CR inside a line stays", "A\rx\r\nha\r\n1\r\nB\r\nhb\r\n2\r\n", 1,
         "A\rx\r\nha\r\n1\r\n"},
        {"everything from Ctrl-Z on stays", "A\r\nha\r\n1\r\nB\r\nhb\r\n2\r\n\x1a\r\nC\r\n", 0,
         "B\r\nhb\r\n2\r\n\x1a\r\nC\r\n"},
        {"CRs after the last break stay", "A\r\nha\r\n1\r\n\r", 0, "\r"},
    };
    for (const Removal& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RemoveEntryBytes(c.before, c.k), c.after);
        // Editing the bytes and editing the split lines must give the same list, or the two ways
        // of removing an entry would disagree about what k means.
        EXPECT_EQ(SplitLines(c.after), RemoveServerLines(SplitLines(c.before), c.k));
    }
}

TEST(EntryBytesTest, RemovalRejectsAnEntryTheBytesDoNotHold) {
    // Two lines already form entry 0, cut short, so 1 is out of range there; an empty file has no
    // entry 0 either. The B behind Ctrl-Z is no entry. Its literal is split because B is a hex
    // digit and would be read as part of the escape.
    const std::vector<std::pair<std::string, int>> cases = {{"A\r\nha\r\n1\r\n", -1},
                                                            {"A\r\nha\r\n1\r\n", 1},
                                                            {"A\r\nha\r\n", 1},
                                                            {"A\r\nha\r\n1\r\n\x1a"
                                                             "B\r\n",
                                                             1},
                                                            {"", 0}};
    for (const auto& [bytes, k] : cases) {
        SCOPED_TRACE(testing::Message()
                     << "entry " << k << " of " << testing::PrintToString(bytes));
        EXPECT_THROW(RemoveEntryBytes(bytes, k), std::out_of_range);
    }
}

TEST(EntryBytesTest, SpansCoverTheLinesFromTheStart) {
    // The spans are [0,3) for "a\r\n", [3,4) for the empty line and [4,9) for the rest up to
    // Ctrl-Z at offset 9.
    const std::string bytes =
        "a\r\n\nb\rc\r\r\x1a"
        "d\n";
    const std::vector<LineSpan> spans = LineSpans(bytes);
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[0].begin, 0u);
    for (std::size_t i = 1; i < spans.size(); ++i) {
        EXPECT_EQ(spans[i].begin, spans[i - 1].end);
    }
    EXPECT_EQ(spans.back().end, bytes.find('\x1a'));
    // The spans keep the CRs inside a line, but the split text drops them, so offsets into a split
    // line are not offsets into the file.
    EXPECT_EQ(SplitLines(bytes), (Lines{"a", "", "bc"}));
}

}  // namespace
}  // namespace tallyhawk
