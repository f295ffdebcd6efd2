// --history's two readings over fuzzed players.log contents: whatever the bytes, the players it
// reports for a search text (its line table holding the log, or too small to) must be those a
// history of every line reports.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "history/HistoryCommand.h"
#include "history/HistoryFile.h"
#include "history/PlayerHistory.h"

namespace tallyhawk {
namespace {

using fuzz::Require;

std::string Report(const PlayerHistory& history, std::string_view text) {
    std::ostringstream out;
    WriteHistoryReport(history, text, out);
    return out.str();
}

// One file for the run, rewritten for each input.
const std::filesystem::path& LogFile() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("tallyhawk-fuzz-history-" + std::to_string(std::random_device{}()) + ".log");
    return file;
}

}  // namespace
}  // namespace tallyhawk

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tallyhawk;
    if (size == 0) {
        return 0;
    }
    // The first byte picks the text, whether the table is made from the first text on, and
    // whether it may hold only three lines.
    static const std::string_view kTexts[] = {"a", "renee", "_1", "192.0.", "e_1", "\\", "x", "1"};
    const std::string_view text = kTexts[data[0] % std::size(kTexts)];
    HistoryReading how;
    how.TableAfterTexts = (data[0] & 0x40) != 0 ? 0 : how.TableAfterTexts;
    how.MostTableLines = (data[0] & 0x80) != 0 ? 3 : how.MostTableLines;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    {
        std::ofstream out(LogFile(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    PlayerHistory whole;
    whole.Feed(bytes);
    Require(Report(ReadHistoryFor(LogFile(), text, how), text) == Report(whole, text),
            "the two readings report other than the whole history");
    return 0;
}
