#pragma once
// The controls a session polled behind the selected one sees. Its tables, information box,
// labels, marks and timers are not on screen, so what it writes there goes nowhere; its console
// box is kept in the session for when it is shown again. What concerns the admin wherever the
// server is (notifications, the call for attention, the watch's status, the pauses that keep
// the window alive) reaches the real window.
#include <cstddef>
#include <string>
#include <vector>

#include "model/Controls.h"

namespace tallyhawk {

struct ServerSession;

// The console box of a hidden session keeps as many lines as the window's does.
inline constexpr std::size_t kHiddenConsoleLines = 5000;

class HiddenView : public Controls {
  public:
    HiddenView(ServerSession& session, Controls& realView) : s_(session), real_(realView) {}

    // No modal box for a server the admin is not looking at: a message waits in its console
    // box, and a question gets the answer that changes nothing.
    void ShowMessage(const std::string& text) override;
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    void RequestTermination() override { real_.RequestTermination(); }

    // The poll target is the session's endpoint; the console's texts and check boxes are the
    // shown server's, so a hidden one reads them empty and off.
    std::string Text(Control c) const override;
    void SetText(Control, const std::string&) override {}
    void SetEnabled(Control, bool) override {}
    bool Checked(Control) const override { return false; }
    void SetChecked(Control, bool) override {}

    void AddLine(Control memo, const std::string& line) override;
    void Clear(Control memo) override;
    std::vector<std::string> Lines(Control memo) const override;

    std::string Cell(Control, int, int) const override { return {}; }
    void SetCell(Control, int, int, const std::string&) override {}
    void MarkRow(Control, int, bool) override {}

    void AddItem(const std::string&) override {}
    void SelectItem(int) override {}
    int ItemIndex() const override { return -1; }
    void DeleteItem(int) override {}

    // A hidden session is polled all along, by the background poller, not by Timer1.
    bool TimerEnabled(Control timer) const override { return timer == Control::Timer1; }
    void SetTimerEnabled(Control, bool) override {}
    int TimerPeriod(Control) const override { return 0; }
    void SetTimerPeriod(Control, int) override {}

    void Sleep(int ms) override { real_.Sleep(ms); }
    void RequestAttention() override { real_.RequestAttention(); }
    void Notify(const Notice& notice) override { real_.Notify(notice); }
    void Alert(const AlertFacts& event) override { real_.Alert(event); }
    void ShowWatchStatus(const std::string& text) override { real_.ShowWatchStatus(text); }

  private:
    ServerSession& s_;
    Controls& real_;
};

}  // namespace tallyhawk
