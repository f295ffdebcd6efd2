#include "serverlist/ServerListActions.h"

#include <exception>

#include "serverlist/EntryBytes.h"
#include "serverlist/ServerFile.h"
#include "serverlist/ServerListLock.h"
#include "serverlist/TextFile.h"

namespace tallyhawk {

namespace {

void FillSelector(const ServerTable& servers, Controls& view) {
    for (const std::string& name : servers.ServerNames) {
        view.AddItem(name);
    }
    SelectLoadedServer(servers, view, 0);
}

// Steps 2 and 3 of the start, under the lock: the message to show when the file held no entry
// and was set aside, else nothing.
std::string ReadServerTable(const std::filesystem::path& configFile, ServerTable& servers) {
    const std::string bytes = ReadBytes(configFile);
    servers = ParseServerTable(SplitLines(bytes));
    if (servers.Count() > 0 && !servers.ServerNames[0].empty()) {
        return {};
    }
    return ServerFileEmptyMessage(SetAside(configFile, bytes));
}

// A line break or a Ctrl-Z inside a text would split the entry or hide it from the reader.
bool BreaksTheFile(const std::string& text) {
    return text.find_first_of("\r\n\x1a") != std::string::npos;
}

}  // namespace

std::string ServerFileEmptyMessage(const std::filesystem::path& backup) {
    std::string message(kServerFileEmpty);
    if (!backup.empty()) {
        const std::u8string name = backup.filename().u8string();
        message += "The old file was set aside as " + std::string(name.begin(), name.end()) + ".";
    }
    return message;
}

std::string ServerFileChangedMessage(const std::string& name) {
    return "config.cfg was changed by another program since the start and no longer holds " + name +
           " where it did. Nothing was removed; restart the program to see the list.";
}

// With no such entry there is nothing to select and the poll target becomes empty.
void SelectLoadedServer(const ServerTable& servers, Controls& view, int k) {
    const bool known = k >= 0 && k < servers.Count();
    if (known) {
        view.SelectItem(k);
    }
    view.SetText(Control::Edit1, known ? servers.ServerHosts[k] : std::string());
    view.SetText(Control::Edit2, known ? servers.ServerPorts[k] : std::string());
}

// The lock is let go before any message box opens: another copy must not wait on a box.
void LoadServerList(const std::filesystem::path& configFile, ServerTable& servers, Controls& view) {
    std::string emptyMessage;
    bool failed = false;
    {
        const ServerListLock lock(configFile, view);  // like step 1, not caught
        // Anything at the name, a link or a FIFO too, is left to the read, which refuses it.
        if (UserFileMissing(configFile, FilePolicy::UserFile)) {
            WriteLines(configFile, DefaultServerLines());  // a failure here is not caught
        }
        try {
            emptyMessage = ReadServerTable(configFile, servers);
        } catch (const std::exception&) {
            failed = true;
        }
    }
    try {
        if (!failed && !emptyMessage.empty()) {
            view.ShowMessage(emptyMessage);
            view.RequestTermination();
        }
        if (!failed) {
            FillSelector(servers, view);
        }
    } catch (const std::exception&) {
        failed = true;
    }
    if (failed) {
        view.ShowMessage(std::string(kServerFileFailed));
        view.RequestTermination();
    }
}

void AddServer(const std::filesystem::path& configFile, Controls& view) {
    const std::string name = view.Text(Control::Edit3);
    const std::string host = view.Text(Control::Edit4);
    const std::string port = view.Text(Control::Edit5);
    if (name.empty() || host.empty() || port.empty()) {
        view.ShowMessage("Please Enter the required data");
        return;
    }
    if (BreaksTheFile(name) || BreaksTheFile(host) || BreaksTheFile(port)) {
        view.ShowMessage(std::string(kEntryTextRefused));
        return;
    }
    try {
        const ServerListLock lock(configFile, view);
        AddEntry(configFile, {name, host, port});
    } catch (const ServerListBusy& e) {
        view.ShowMessage(e.what());
        return;
    }
    view.ShowMessage(
        "Server added in the list, To see server information, restart the program,Thankyou");
}

// Under the lock: false when the file no longer holds the entry loaded as item k.
bool RemoveLoadedEntry(const std::filesystem::path& configFile, const ServerTable& servers,
                       Controls& view, int k) {
    const bool loaded = k >= 0 && k < servers.Count();
    const ServerListLock lock(configFile, view);
    return RemoveEntry(configFile, k, loaded ? servers.Entry(k) : std::vector<std::string>());
}

bool RemoveSelectedServer(const std::filesystem::path& configFile, const ServerTable& servers,
                          Controls& view) {
    if (view.ItemIndex() < 0) {
        view.ShowMessage(std::string(kSelectServerFirst));
        return false;
    }
    const std::string confirmed = view.Text(Control::combo);
    const std::string question = "Confirm to remove server frm list " + confirmed + " ?";
    if (!view.AskYesNo(question, "Confirm    ")) {
        return false;
    }
    const int k = view.ItemIndex();
    try {
        if (!RemoveLoadedEntry(configFile, servers, view, k)) {
            view.ShowMessage(ServerFileChangedMessage(confirmed));
            return false;
        }
    } catch (const ServerListBusy& e) {
        view.ShowMessage(e.what());
        return false;
    }
    view.DeleteItem(k);
    return true;
}

}  // namespace tallyhawk
