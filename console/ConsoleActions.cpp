/*
 * Logs in to the server's console and sends it commands, showing the outcome in Memo2. A
 * successful login sets link.LoggedIn and enables the console controls and Timer3. Commands typed
 * in the box and those passed in by other code share one send path, which also hands the replies
 * to the health notes.
 */
#include "console/ConsoleActions.h"

#include "console/ConsoleReply.h"
#include "health/Health.h"

namespace tallyhawk {

namespace {

void UnlockConsole(Controls& view) {
    for (Control c :
         {Control::Edit7, Control::Memo3, Control::Edit9, Control::CheckBox1, Control::CheckBox2,
          Control::Button8, Control::Label7, Control::Label8, Control::Button6}) {
        view.SetEnabled(c, true);
    }
    view.SetTimerEnabled(Control::Timer3, true);
}

}  // namespace

void Login(ServerLink& link, HealthState& health, Controls& view) {
    link.u.Send(ConsoleDatagram(view.Text(Control::Edit6)));
    const std::string reply = link.u.Receive();
    NoteLoginReply(health, reply.size() == kLoginAcceptedBytes, TrimConsoleReply(reply));
    // The reply's length alone decides: a reply of any other size, an empty one included, counts
    // as a refusal and leaves LoggedIn as it was.
    if (reply.size() == kLoginAcceptedBytes) {
        link.LoggedIn = true;
        view.AddLine(Control::Memo2, "Logged In|");
        UnlockConsole(view);
    } else {
        view.AddLine(Control::Memo2, "Enter Correct Rcon Passd.");
    }
}

void SendCommand(ServerLink& link, HealthState& health, Controls& view) {
    const std::string command = view.Text(Control::Edit7);
    if (command.empty()) {
        view.ShowMessage("Enter Command!");
        return;
    }
    SendConsoleText(link, health, view, command);
}

// Shows each reply line as the drain delivers it and returns the same lines in that order. An
// empty command is not stopped here, only in SendCommand.
std::vector<std::string> SendConsoleText(ServerLink& link, HealthState& health, Controls& view,
                                         const std::string& command) {
    link.u.Send(ConsoleDatagram(command));
    std::vector<std::string> lines;
    DrainConsoleReplies(link.u, [&](const std::string& line) {
        view.AddLine(Control::Memo2, line);
        lines.push_back(line);
    });
    NoteConsoleLines(health, link.LoggedIn, lines);
    return lines;
}

}  // namespace tallyhawk
