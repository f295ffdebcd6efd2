/*
 * Handles the console login and single commands, typed by the user or made by the program. Login
 * judges the reply by its length and on success unlocks the console controls. SendCommand checks
 * the typed text and hands it to SendConsoleText, which sends it, shows the replies and passes
 * them on to the health notes.
 */
#include "console/ConsoleActions.h"

#include "console/ConsoleReply.h"
#include "health/Health.h"

namespace tallyhawk {

namespace {

void UnlockConsole(View& view) {
    for (Control c :
         {Control::Edit7, Control::Memo3, Control::Edit9, Control::CheckBox1, Control::CheckBox2,
          Control::Button8, Control::Label7, Control::Label8, Control::Button6}) {
        view.SetEnabled(c, true);
    }
    // Timer3 starts with the login, whatever CheckBox2 holds.
    view.SetTimerEnabled(Control::Timer3, true);
}

}  // namespace

void Login(ProgramState& state, View& view) {
    state.u.Send(ConsoleDatagram(view.Text(Control::Edit6)));
    const std::string reply = state.u.Receive();
    // The length test needs the raw reply, since TrimConsoleReply cuts bytes from both ends. An
    // empty reply has size 0 and counts as refused.
    NoteLoginReply(state.Health, reply.size() == kLoginAcceptedBytes, TrimConsoleReply(reply));
    if (reply.size() == kLoginAcceptedBytes) {
        state.LoggedIn = true;
        view.AddLine(Control::Memo2, "Logged In|");
        UnlockConsole(view);
    } else {
        view.AddLine(Control::Memo2, "Enter Correct Rcon Passd.");
    }
}

void SendCommand(ProgramState& state, View& view) {
    const std::string command = view.Text(Control::Edit7);
    // An empty command would go out as a bare "/".
    if (command.empty()) {
        view.ShowMessage("Enter Command!");
        return;
    }
    SendConsoleText(state, view, command);
}

void SendConsoleText(ProgramState& state, View& view, const std::string& command) {
    state.u.Send(ConsoleDatagram(command));
    std::vector<std::string> lines;
    DrainConsoleReplies(state.u, [&](const std::string& line) {
        view.AddLine(Control::Memo2, line);
        lines.push_back(line);
    });
    NoteConsoleLines(state.Health, state.LoggedIn, lines);
}

}  // namespace tallyhawk
