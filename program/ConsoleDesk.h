#pragma once
// The console controls of one server while another is shown: what was typed, the repetition
// and the greeting, and whether a login had unlocked them. The password stays in memory only.
#include <string>
#include <vector>

#include "model/Controls.h"
#include "program/ServerSession.h"

namespace tallyhawk {

struct ConsoleDesk {
    bool Kept = false;      // the controls were put away here at least once
    bool Unlocked = false;  // a login let this server's console in, so its controls are enabled
    std::string Password;   // Edit6
    std::string Command;    // Edit7
    std::vector<std::string> Block;  // Memo3
    std::string Interval;            // Edit9
    int RepeatPeriodMs = 0;          // Timer2's period
    bool RepeatChecked = true;       // CheckBox1, as the window starts
    bool GreetChecked = true;        // CheckBox2, as the window starts
    bool RepeatPaused = false;       // the repetition was running when another server was chosen
    bool GreetPaused = false;        // so was the greeting
};

inline constexpr const char* kRepeatPausedLine = "Repeating paused: another server was chosen.";
inline constexpr const char* kGreetPausedLine = "Greeting paused: another server was chosen.";

// Takes the console controls' state into desk and session (its console box into ConsoleLines),
// stops the repetition and the greeting, noting in the console lines what was paused.
void PutConsoleAway(ConsoleDesk& desk, ServerSession& session, Controls& view);
// Fills the console controls from desk and session; a desk never kept gives the controls as
// the window starts, with the block and interval last used. The repetition and the greeting
// stay stopped.
void TakeConsoleOut(ConsoleDesk& desk, ServerSession& session, Controls& view);
// Coming back to a server whose repetition or greeting was paused: while it is logged in the
// admin is asked, naming the server, whether to resume them; otherwise they stay off.
void OfferResume(ConsoleDesk& desk, ServerSession& session, Controls& view,
                 const std::string& serverName);

}  // namespace tallyhawk
