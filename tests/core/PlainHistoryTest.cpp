/*
 * Checks which command lines PlainHistoryRequest takes on itself, giving back the text to look for
 * and the log to read, and which it declines with an empty result. Read turns a list of words into
 * the argc and argv that main would get. One table runs accepted and declined lines through it,
 * and the last test shows that a file beside the log can change the answer for the same words.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "launch/PlainHistory.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

std::optional<HistoryRequest> Read(std::vector<std::string> words) {
    // The program's name must go in before the pointers are taken: inserting moves the strings and
    // would leave earlier c_str() pointers dangling.
    words.insert(words.begin(), "tallyhawk");
    std::vector<const char*> argv;
    for (const std::string& word : words) {
        argv.push_back(word.c_str());
    }
    // argv ends in a null pointer as main's does, but argc is taken from words and does not count
    // it.
    argv.push_back(nullptr);
    return PlainHistoryRequest(static_cast<int>(words.size()), argv.data());
}

TEST(PlainHistory, OnlyThePlainFormsAreAnsweredByTheFront) {
    struct Case {
        std::vector<std::string> words;
        bool plain;
        std::string text;
        std::string log;
    };
    // Both options may stand in either order, with the value after "=" or as the next word.
    // Declined are a missing or empty text, one that starts with a dash, a repeated option, a log
    // without a history, and text that is not whole UTF-8 or starts with a byte order mark.
    const std::vector<Case> cases = {
        {{"--history", "rusty"}, true, "rusty", "players.log"},
        {{"--history=Renée"}, true, "Renée", "players.log"},
        {{"--players-log", "a/b.log", "--history", "x"}, true, "x", "a/b.log"},
        {{"--history", "x", "--players-log=b.log"}, true, "x", "b.log"},
        {{"--history", "x y\tz"}, true, "x y\tz", "players.log"},
        // The full program reads, or refuses, every other line.
        {{}, false, "", ""},
        {{"--history"}, false, "", ""},
        {{"--history", ""}, false, "", ""},
        {{"--history="}, false, "", ""},
        {{"--history", "-v"}, false, "", ""},
        {{"--history", "x", "--history", "y"}, false, "", ""},
        {{"--players-log", "b.log"}, false, "", ""},
        {{"-history", "x"}, false, "", ""},
        {{"--history", "x", "--version"}, false, "", ""},
        {{"--history", "x", "extra"}, false, "", ""},
        {{"--historyx", "x"}, false, "", ""},
        {{"--history", "\xC3"}, false, "", ""},
        {{"--history", "\xEF\xBB\xBFx"}, false, "", ""},
        {{"--record"}, false, "", ""},
    };
    for (const Case& c : cases) {
        const std::optional<HistoryRequest> request = Read(c.words);
        ASSERT_EQ(request.has_value(), c.plain) << ::testing::PrintToString(c.words);
        if (request) {
            EXPECT_EQ(request->Text, c.text);
            EXPECT_EQ(request->Log, std::filesystem::path(c.log));
        }
    }
}

TEST(PlainHistory, AStoreBesideTheLogLeavesTheAnswerToTheFullProgram) {
    const TempDir dir;
    const std::string log = (dir.Path() / "players.log").string();
    // The same words are accepted while no store.cfg exists, so the refusal below can come from
    // nothing but that file.
    ASSERT_TRUE(Read({"--history", "x", "--players-log", log}));
    std::ofstream(dir.Path() / "store.cfg") << "postgresql://127.0.0.1/x\n";
    EXPECT_FALSE(Read({"--history", "x", "--players-log", log}));
}

}  // namespace
}  // namespace tallyhawk
