/*
 * Carries out the changes to the server list on disk: reads the bytes, has the new content worked
 * out in memory, then appends or replaces the file. No lock is taken here; callers hold
 * ServerListLock across the call, so that another copy cannot write between the read and the
 * write.
 */
#include "serverlist/ServerFile.h"

#include <system_error>

#include "os/FileReplace.h"
#include "serverlist/EntryBytes.h"
#include "serverlist/ServerTable.h"
#include "serverlist/TextFile.h"

namespace tallyhawk {

void AddEntry(const std::filesystem::path& file, const std::vector<std::string>& entry) {
    const std::string bytes = FileExists(file) ? ReadBytes(file) : std::string();
    const Insertion insertion = EntryInsertion(bytes, entry);
    // Holds when there is no Ctrl-Z, and for a missing file, where both are 0. Text that belongs
    // before a Ctrl-Z needs the whole file replaced.
    if (insertion.at == bytes.size()) {
        AppendBytes(file, insertion.text);
        return;
    }
    std::string content = bytes;
    content.insert(insertion.at, insertion.text);
    ReplaceBytes(file, content);
}

namespace {

namespace fs = std::filesystem;

constexpr int kMostBackups = 10000;

fs::path BackupName(const fs::path& file, int n) {
    fs::path backup = file;
    backup += n == 0 ? ".bak" : ".bak." + std::to_string(n);
    return backup;
}

}  // namespace

fs::path SetAside(const fs::path& file, std::string_view bytes) {
    if (bytes.find_first_not_of("\r\n\x1a") == std::string_view::npos) {
        DeleteTextFile(file);
        return {};
    }
    std::error_code ec;
    for (int n = 0; n < kMostBackups; ++n) {
        const fs::path backup = BackupName(file, n);
        RenameToFreeName(file, backup, ec);
        // Only a taken name moves on to the next number; success or another error ends the search.
        if (ec != std::errc::file_exists) {
            if (ec) {
                Fail("Cannot move " + QuotedPath(file) + " aside to " + QuotedPath(backup), ec);
            }
            return backup;
        }
    }
    Fail("Cannot move " + QuotedPath(file) + " aside", ec);
}

bool RemoveEntry(const std::filesystem::path& file, int k,
                 const std::vector<std::string>& expected) {
    const std::string bytes = ReadBytes(file);
    const ServerTable now = ParseServerTable(SplitLines(bytes));
    // The count is checked first, so Entry(k) is not asked for an entry past the end.
    if (k >= 0 && (k >= now.Count() || now.Entry(k) != expected)) {
        return false;
    }
    ReplaceBytes(file, WithoutLeadingEmptyEntries(RemoveEntryBytes(bytes, k)));
    return true;
}

}  // namespace tallyhawk
