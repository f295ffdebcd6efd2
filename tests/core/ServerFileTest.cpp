// Adding and removing servers on real files: an added entry is always one that the next start
// lists, and no byte that the user did not ask to change goes or moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/Handlers.h"
#include "program/ServerListFlow.h"
#include "serverlist/ServerListActions.h"
#include "support/FakeView.h"
#include "support/ServerListTexts.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

using Items = std::vector<std::string>;

class ServerFileTest : public ::testing::Test {
  protected:
    // A start of the program: the selector's items.
    Items Start() {
        ProgramState state;
        state.ConfigFile = file;
        FakeView view;
        LoadServerList(state, view);
        return view.items;
    }

    // Button3 with the three edits filled; gives what was shown.
    std::vector<std::string> Add(const std::string& name, const std::string& host,
                                 const std::string& port) {
        ProgramState state;
        state.ConfigFile = file;
        FakeView view;
        view.texts[Control::Edit3] = name;
        view.texts[Control::Edit4] = host;
        view.texts[Control::Edit5] = port;
        AddServer(state, view);
        return view.messages;
    }

    // Button4 on item k after a start; gives what was shown.
    std::vector<std::string> Remove(int k) {
        ProgramState state;
        state.ConfigFile = file;
        FakeView view;
        LoadServerList(state, view);
        view.SelectItem(k);
        RemoveServer(state, view);
        return view.messages;
    }

    TempDir dir;
    std::filesystem::path file = dir / "config.cfg";
};

TEST_F(ServerFileTest, AddedEntryIsListedAtTheNextStartAndNoOldByteMoves) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"file ending in Ctrl-Z", "A\r\nha\r\n1\r\n\x1a"},
        {"Ctrl-Z with bytes after it", "A\r\nha\r\n1\x1a\r\nhidden\r\n\x1a\r\n"},
        {"Ctrl-Z inside the last entry",
         "A\r\nha\r\n1\r\nB\r\nhb\x1a"
         "2\r\n"},
        {"last entry without a port", "A\r\nha\r\n1\r\nB\r\nhb\r\n"},
        {"last entry of a name alone, no break", "A\r\nha\r\n1\r\nB"},
        {"blank line after the last entry", "A\r\nha\r\n1\r\n\r\n"},
        {"LF breaks, no final break", "A\nha\n1"},
        {"only CRs after the last break", "A\r\nha\r\n1\r\n\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRawBytes(file, c.bytes);
        Items expected = Start();
        expected.push_back("New");

        EXPECT_EQ(Add("New", "127.0.0.1", "26100"), (std::vector<std::string>{kServerAdded}));
        EXPECT_EQ(Start(), expected);
        const std::string now = ReadRawBytes(file);
        const std::size_t ctrlZ = c.bytes.find('\x1a');
        const std::string head = c.bytes.substr(0, ctrlZ);
        const std::string tail = ctrlZ == std::string::npos ? "" : c.bytes.substr(ctrlZ);
        EXPECT_EQ(now.substr(0, head.size()), head);
        ASSERT_GE(now.size(), tail.size());
        EXPECT_EQ(now.substr(now.size() - tail.size()), tail);
    }
}

// Entries added before a Ctrl-Z stay listed through a later removal, and the bytes after the
// Ctrl-Z are never lost.
TEST_F(ServerFileTest, RemovalAfterAdditionsKeepsThemAndTheBytesAfterCtrlZ) {
    const std::string tail = "\x1a\r\nnotes of the admin\r\n";
    WriteRawBytes(file, "A\r\nha\r\n1\r\nB\r\nhb\r\n2\r\n" + tail);
    Add("New", "127.0.0.1", "26100");
    Add("Newer", "localhost", "26101");
    ASSERT_EQ(Start(), (Items{"A", "B", "New", "Newer"}));

    EXPECT_EQ(Remove(1).back(), kServerRemoved);
    EXPECT_EQ(Start(), (Items{"A", "New", "Newer"}));
    EXPECT_EQ(
        ReadRawBytes(file),
        "A\r\nha\r\n1\r\nNew\r\n127.0.0.1\r\n26100\r\nNewer\r\nlocalhost\r\n26101\r\n" + tail);
}

// The last entry lacks its port (or its host too): it is listed, and Remove takes out the lines
// it has.
TEST_F(ServerFileTest, EntryCutShortAtTheEndCanBeRemoved) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"A\r\nha\r\n1\r\nB\r\nhb\r\n", "A\r\nha\r\n1\r\n"},
        {"A\r\nha\r\n1\r\nB", "A\r\nha\r\n1\r\n"},
        {"A\r\nha\r\n1\r\nB\r\n\x1a"
         "kept\r\n",
         "A\r\nha\r\n1\r\n\x1a"
         "kept\r\n"},
    };
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(testing::PrintToString(before));
        WriteRawBytes(file, before);
        ASSERT_EQ(Start(), (Items{"A", "B"}));
        EXPECT_EQ(Remove(1).back(), kServerRemoved);
        EXPECT_EQ(ReadRawBytes(file), after);
    }
}

// Entries with an empty name that a removal would leave at the head of the file go with it,
// so the next start lists the rest instead of setting the whole file aside.
TEST_F(ServerFileTest, RemovalNeverLeavesAnEmptyEntryFirst) {
    const std::string a = "A\r\nha\r\n1\r\n";
    const std::string c = "C\r\nhc\r\n3\r\n";
    const std::string noName = "\r\nhe\r\n2\r\n";
    struct Case {
        const char* name;
        std::string before;
        int k;
        std::string after;
        Items listed;
    };
    const std::vector<Case> cases = {
        {"an entry without a name after the first", a + noName + c, 0, c, {"C"}},
        {"a wholly empty entry too",
         a + "\r\n\r\n\n" + noName + c + "\x1a" + "tail",
         0,
         c + "\x1a" + "tail",
         {"C"}},
        {"one further down stays", a + noName + c, 2, a + noName, {"A", ""}},
    };
    for (const Case& x : cases) {
        SCOPED_TRACE(x.name);
        WriteRawBytes(file, x.before);
        EXPECT_EQ(Remove(x.k), std::vector<std::string>{kServerRemoved});
        EXPECT_EQ(ReadRawBytes(file), x.after);
        ProgramState state;
        state.ConfigFile = file;
        FakeView view;
        LoadServerList(state, view);
        EXPECT_EQ(view.items, x.listed);
        EXPECT_TRUE(view.messages.empty()) << view.messages.front();
        EXPECT_FALSE(std::filesystem::exists(dir / "config.cfg.bak"));
    }
}

// A start that finds no first entry keeps every byte of the file under a backup name that was
// free, and the next start writes the default file.
TEST_F(ServerFileTest, StartWithoutAFirstEntryNeverOverwritesABackup) {
    const std::string old = "\r\nB\r\nhb\r\n2\r\n";
    WriteRawBytes(dir / "config.cfg.bak", "first backup");
    WriteRawBytes(dir / "config.cfg.bak.1", "second backup");
    WriteRawBytes(file, old);
    ProgramState state;
    state.ConfigFile = file;
    FakeView view;
    LoadServerList(state, view);
    EXPECT_EQ(view.messages,
              std::vector<std::string>{std::string(kServerFileEmpty) +
                                       "The old file was set aside as config.cfg.bak.2."});
    EXPECT_TRUE(view.terminationRequested);
    EXPECT_EQ(ReadRawBytes(dir / "config.cfg.bak"), "first backup");
    EXPECT_EQ(ReadRawBytes(dir / "config.cfg.bak.1"), "second backup");
    EXPECT_EQ(ReadRawBytes(dir / "config.cfg.bak.2"), old);
    EXPECT_EQ(Start(), (Items{"Selection!", "Local test server", "Loopback spare"}));
}

// A line break would split the entry and a Ctrl-Z would hide it and every later one.
TEST_F(ServerFileTest, TextsThatWouldBreakTheFileAreRefused) {
    const std::string old = "A\r\nha\r\n1\r\n";
    const std::vector<std::vector<std::string>> cases = {
        {"Two\nLines", "h", "1"}, {"n", "h\r", "1"}, {"n", "h", "1\x1a"}, {"\x1a", "h", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        WriteRawBytes(file, old);
        EXPECT_EQ(Add(c[0], c[1], c[2]),
                  (std::vector<std::string>{std::string(kEntryTextRefused)}));
        EXPECT_EQ(ReadRawBytes(file), old);
    }
}

}  // namespace
}  // namespace tallyhawk
