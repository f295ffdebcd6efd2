#include "serverlist/ServerFile.h"

#include "serverlist/EntryBytes.h"
#include "serverlist/ServerTable.h"
#include "serverlist/TextFile.h"

namespace tallyhawk {

void AddEntry(const std::filesystem::path& file, const std::vector<std::string>& entry) {
    const std::string bytes = FileExists(file) ? ReadBytes(file) : std::string();
    const Insertion insertion = EntryInsertion(bytes, entry);
    if (insertion.at == bytes.size()) {
        AppendBytes(file, insertion.text);
        return;
    }
    std::string content = bytes;
    content.insert(insertion.at, insertion.text);
    ReplaceBytes(file, content);
}

bool RemoveEntry(const std::filesystem::path& file, int k,
                 const std::vector<std::string>& expected) {
    const std::string bytes = ReadBytes(file);
    const ServerTable now = ParseServerTable(SplitLines(bytes));
    if (k >= 0 && (k >= now.Count() || now.Entry(k) != expected)) {
        return false;
    }
    ReplaceBytes(file, RemoveEntryBytes(bytes, k));
    return true;
}

}  // namespace tallyhawk
