// config.cfg contents: read back from a real file, cut into entries, each of a few entries
// removed, and an entry added. A removal that does not fit must throw std::out_of_range, and
// only then; the edited bytes must read as the edited lines, with no other byte lost or moved.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "serverlist/EntryBytes.h"
#include "serverlist/ServerTable.h"
#include "serverlist/TextFile.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;
using fuzz::Require;

constexpr std::size_t kEntryLines = 3;

// One file per process, so parallel fuzzing jobs do not share it.
const fs::path& ScratchFile() {
    static const fs::path file =
        fs::temp_directory_path() /
        ("tallyhawk-fuzz-" + std::to_string(std::random_device()()) + ".cfg");
    return file;
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    Require(!out.fail(), "cannot write the scratch file");
}

// The lines back with an LF each equal the bytes before a Ctrl-Z without any CR, up to one
// LF that the last line lacked.
void CheckLines(std::string_view bytes, const std::vector<std::string>& lines) {
    std::string expected;
    for (const char byte : bytes.substr(0, bytes.find('\x1a'))) {
        if (byte != '\r') {
            expected += byte;
        }
    }
    std::string rebuilt;
    for (const std::string& line : lines) {
        Require(line.find_first_of("\r\n\x1a") == std::string::npos, "a line holds a line end");
        rebuilt += line + '\n';
    }
    Require(rebuilt == expected || rebuilt == expected + '\n', "lines differ from the file");
}

void CheckTable(const std::vector<std::string>& lines, const ServerTable& table) {
    const std::size_t entries = (lines.size() + kEntryLines - 1) / kEntryLines;
    Require(table.ServerNames.size() == entries && table.ServerHosts.size() == entries &&
                table.ServerPorts.size() == entries,
            "not one entry per three lines");
    for (std::size_t e = 0; e < entries; ++e) {
        const std::size_t first = e * kEntryLines;
        const auto line = [&](std::size_t i) { return i < lines.size() ? lines[i] : ""; };
        Require(table.ServerNames[e] == line(first) && table.ServerHosts[e] == line(first + 1) &&
                    table.ServerPorts[e] == line(first + 2),
                "an entry is not its three lines");
    }
}

// Entry k goes, with as many of its three lines as the file has, and no other line.
void CheckRemove(const std::vector<std::string>& lines, int k) {
    const std::size_t first = static_cast<std::size_t>(k) * kEntryLines;
    const bool fits = k >= 0 && lines.size() > first;
    std::vector<std::string> kept;
    try {
        kept = RemoveServerLines(lines, k);
    } catch (const std::out_of_range&) {
        Require(!fits, "an entry that is there cannot be removed");
        return;
    }
    Require(fits, "an entry that is not there was removed");
    const std::size_t end = std::min(first + kEntryLines, lines.size());
    std::vector<std::string> expected(lines.begin(),
                                      lines.begin() + static_cast<std::ptrdiff_t>(first));
    expected.insert(expected.end(), lines.begin() + static_cast<std::ptrdiff_t>(end), lines.end());
    Require(kept == expected, "a line of another entry went or moved");
}

// The removal on the bytes drops exactly the lines that the removal on the lines drops, and
// keeps everything from the first Ctrl-Z on.
void CheckRemoveBytes(std::string_view bytes, const std::vector<std::string>& lines, int k) {
    std::string kept;
    try {
        kept = RemoveEntryBytes(bytes, k);
    } catch (const std::out_of_range&) {
        bool linesThrow = false;
        try {
            RemoveServerLines(lines, k);
        } catch (const std::out_of_range&) {
            linesThrow = true;
        }
        Require(linesThrow, "the bytes reject a removal that the lines allow");
        return;
    }
    Require(SplitLines(kept) == RemoveServerLines(lines, k), "removed bytes read differently");
    const std::size_t ctrlZ = bytes.find('\x1a');
    if (ctrlZ != std::string_view::npos) {
        const std::string_view tail = bytes.substr(ctrlZ);
        Require(kept.size() >= tail.size() && kept.substr(kept.size() - tail.size()) == tail,
                "bytes after a Ctrl-Z were lost");
    }
}

// The added entry is listed last, after every entry the file held, which keep their texts; the
// bytes around the insertion are the old ones.
void CheckInsert(std::string_view bytes, const ServerTable& table) {
    const std::vector<std::string> entry = {"New", "127.0.0.1", "26001"};
    const Insertion insertion = EntryInsertion(bytes, entry);
    const std::size_t ctrlZ = bytes.find('\x1a');
    Require(insertion.at == (ctrlZ == std::string_view::npos ? bytes.size() : ctrlZ),
            "the entry goes elsewhere than before the first Ctrl-Z or at the end");
    std::string edited(bytes);
    edited.insert(insertion.at, insertion.text);
    const ServerTable now = ParseServerTable(SplitLines(edited));
    Require(now.Count() == table.Count() + 1, "not exactly one entry more");
    for (int k = 0; k < table.Count(); ++k) {
        Require(now.Entry(k) == table.Entry(k), "an old entry changed");
    }
    Require(now.Entry(table.Count()) == entry, "the added entry is not listed last");
}

}  // namespace
}  // namespace tallyhawk

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tallyhawk;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto& file = ScratchFile();
    WriteBytes(file, bytes);
    std::vector<std::string> lines;
    try {
        lines = ReadLines(file);
    } catch (const FileError&) {
        return 0;
    }
    std::error_code ignored;
    std::filesystem::remove(file, ignored);

    CheckLines(bytes, lines);
    const ServerTable table = ParseServerTable(lines);
    CheckTable(lines, table);
    Require(SplitLines(bytes) == lines, "the lines of the bytes differ from the file's");
    for (const int k : {-1, 0, 1, 2, table.Count() - 1, table.Count()}) {
        CheckRemove(lines, k);
        CheckRemoveBytes(bytes, lines, k);
    }
    CheckInsert(bytes, table);
    return 0;
}
