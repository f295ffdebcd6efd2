#include "serverlist/ServerListActions.h"

#include <exception>

#include "common/PauseResume.h"
#include "serverlist/EntryBytes.h"
#include "serverlist/ServerFile.h"
#include "serverlist/ServerListLock.h"
#include "serverlist/TextFile.h"

namespace tallyhawk {

namespace {

void FillSelector(const ProgramState& state, View& view) {
    for (const std::string& name : state.Servers.ServerNames) {
        view.AddItem(name);
    }
    SelectLoadedServer(state, view, 0);
}

// Steps 2 and 3 of the start, under the lock: the message to show when the file held no entry
// and was set aside, else nothing.
std::string ReadServerTable(ProgramState& state) {
    const std::string bytes = ReadBytes(state.ConfigFile);
    state.Servers = ParseServerTable(SplitLines(bytes));
    if (state.Servers.Count() > 0 && !state.Servers.ServerNames[0].empty()) {
        return {};
    }
    return ServerFileEmptyMessage(SetAside(state.ConfigFile, bytes));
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
void SelectLoadedServer(const ProgramState& state, View& view, int k) {
    const ServerTable& servers = state.Servers;
    const bool known = k >= 0 && k < servers.Count();
    if (known) {
        view.SelectItem(k);
    }
    view.SetText(Control::Edit1, known ? servers.ServerHosts[k] : std::string());
    view.SetText(Control::Edit2, known ? servers.ServerPorts[k] : std::string());
}

// The lock is let go before any message box opens: another copy must not wait on a box.
void LoadServerList(ProgramState& state, View& view) {
    std::string emptyMessage;
    bool failed = false;
    {
        const ServerListLock lock(state.ConfigFile, view);  // like step 1, not caught
        // Anything at the name, a link or a FIFO too, is left to the read, which refuses it.
        if (UserFileMissing(state.ConfigFile, FilePolicy::UserFile)) {
            WriteLines(state.ConfigFile, DefaultServerLines());  // a failure here is not caught
        }
        try {
            emptyMessage = ReadServerTable(state);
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
            FillSelector(state, view);
        }
    } catch (const std::exception&) {
        failed = true;
    }
    if (failed) {
        view.ShowMessage(std::string(kServerFileFailed));
        view.RequestTermination();
    }
}

void AddServer(const ProgramState& state, View& view) {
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
        const ServerListLock lock(state.ConfigFile, view);
        AddEntry(state.ConfigFile, {name, host, port});
    } catch (const ServerListBusy& e) {
        view.ShowMessage(e.what());
        return;
    }
    view.ShowMessage(
        "Server added in the list, To see server information, restart the program,Thankyou");
}

// Under the lock: false when the file no longer holds the entry loaded as item k.
bool RemoveLoadedEntry(const ProgramState& state, View& view, int k) {
    const ServerTable& servers = state.Servers;
    const bool loaded = k >= 0 && k < servers.Count();
    const ServerListLock lock(state.ConfigFile, view);
    return RemoveEntry(state.ConfigFile, k, loaded ? servers.Entry(k) : std::vector<std::string>());
}

void RemoveServer(ProgramState& state, View& view) {
    if (view.ItemIndex() < 0) {
        view.ShowMessage(std::string(kSelectServerFirst));
        return;
    }
    const std::string confirmed = view.Text(Control::combo);
    const std::string question = "Confirm to remove server frm list " + confirmed + " ?";
    if (!view.AskYesNo(question, "Confirm    ")) {
        return;
    }
    const int k = view.ItemIndex();
    try {
        if (!RemoveLoadedEntry(state, view, k)) {
            view.ShowMessage(ServerFileChangedMessage(confirmed));
            return;
        }
    } catch (const ServerListBusy& e) {
        view.ShowMessage(e.what());
        return;
    }
    view.DeleteItem(k);
    PauseResume(state, view);
    view.ShowMessage("Server has been removed from list, restart the program to apply changes. ");
    view.RequestTermination();
}

}  // namespace tallyhawk
