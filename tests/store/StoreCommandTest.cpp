// The real program's --store-init in a folder of its own, as an admin runs it.
#ifdef TALLYHAWK_PROGRAM
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ScratchStore.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

struct ProgramRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

ProgramRun InFolder(const std::filesystem::path& dir, const std::string& args) {
    const std::string command =
        "cd '" + dir.string() + "' && '" TALLYHAWK_PROGRAM "' " + args + " >out.txt 2>err.txt";
    ProgramRun run;
    const int raw = std::system(command.c_str());
    run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ostringstream out;
    out << std::ifstream(dir / "out.txt").rdbuf();
    run.Out = out.str();
    std::ostringstream err;
    err << std::ifstream(dir / "err.txt").rdbuf();
    run.Err = err.str();
    return run;
}

TEST(StoreCommandTest, StoreInitReadsTheFileBesideTheServerList) {
    const test::ScratchStore store;
    const TempDir dir;
    const ProgramRun missing = InFolder(dir.Path(), "--store-init");
    EXPECT_EQ(missing.Status, 1);
    EXPECT_NE(missing.Err.find("store.cfg"), std::string::npos) << missing.Err;

    WriteRawBytes(dir / "store.cfg", store.OwnerConnection() + "\n");
    ::chmod((dir / "store.cfg").c_str(), 0644);
    const ProgramRun open = InFolder(dir.Path(), "--store-init");
    EXPECT_EQ(open.Status, 1);
    EXPECT_NE(open.Err.find("chmod 600"), std::string::npos) << open.Err;

    ::chmod((dir / "store.cfg").c_str(), 0600);
    const ProgramRun made = InFolder(dir.Path(), "--store-init");
    EXPECT_EQ(made.Status, 0) << made.Err;
    EXPECT_EQ(made.Out, "The store's schema went from version 0 to 3.\n");
    EXPECT_EQ(made.Err, "");

    WriteRawBytes(
        dir / "players.log",
        "2026-12-15T10:00:00+01:00\tAlpha\t127.0.0.1:27001\tjoin\t2\tAnn\tIGI\t\t0\t0\t\n");
    const ProgramRun imported = InFolder(dir.Path(), "--import players.log");
    EXPECT_EQ(imported.Status, 0) << imported.Err;
    EXPECT_EQ(imported.Out,
              "Read 1 lines: 1 new events, 0 already in the store, 0 lines that are no event.\n");
    EXPECT_EQ(imported.Err, "");  // no progress off a terminal

    // Beside store.cfg the history is the store's: the log itself is not read.
    std::filesystem::rename(dir / "players.log", dir / "elsewhere.log");
    const ProgramRun history = InFolder(dir.Path(), "--history ann");
    EXPECT_EQ(history.Status, 0) << history.Err;
    EXPECT_EQ(history.Out.rfind("player\tAnn\t1 session\t", 0), 0U) << history.Out;
    EXPECT_NE(history.Out.find("\nsession\tAnn\tsince 2026-12-15T10:00:00+01:00\t"),
              std::string::npos)
        << history.Out;
}

}  // namespace
}  // namespace tallyhawk
#endif
