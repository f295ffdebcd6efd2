// The program's front: one player's history is answered here, on the core alone, since loading
// the window's libraries costs more than reading a large log does; every other command line
// hands the process over to the full program, installed beside (../libexec/tallyhawk/).
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "history/HistoryCommand.h"
#include "launch/PlainHistory.h"
#include "os/ProgramStart.h"

namespace {

std::filesystem::path FullProgram(const char* argv0) {
    std::optional<std::filesystem::path> self = tallyhawk::RunningProgramFile();
    const std::filesystem::path front = self ? *self : std::filesystem::path(argv0);
    return front.parent_path() / ".." / "libexec" / "tallyhawk" / front.filename();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (const std::optional<tallyhawk::HistoryRequest> history =
            tallyhawk::PlainHistoryRequest(argc, argv)) {
        std::ios::sync_with_stdio(false);
        return tallyhawk::RunHistoryCommand(history->Text, history->Log, std::cout, std::cerr);
    }
    const std::filesystem::path program = FullProgram(argc > 0 ? argv[0] : "tallyhawk");
    const std::string why = tallyhawk::ReplaceProcess(program, argv);
    std::fprintf(stderr, "tallyhawk: cannot start %s: %s\n", program.c_str(), why.c_str());
    return 1;
}
