#pragma once
// The controls of the program without a window: nothing is shown, and what concerns the admin
// (a notice, a console line, a message) becomes one plain line on a stream, journal-friendly:
// UTF-8, no colours, every control character escaped so an event never spans two lines.
#include <ostream>
#include <string>

#include "alerts/AlertCenter.h"
#include "model/Controls.h"
#include "serverlist/ServerTable.h"

namespace tallyhawk {

class RecordControls : public Controls {
  public:
    // quiet: notices only.
    RecordControls(std::ostream& out, bool quiet) : out_(out), quiet_(quiet) {}

    bool TerminationRequested() const { return terminate_; }

    // A console line of one server (host:port), its texts in the code page.
    void ConsoleLine(const std::string& server, const std::string& line);
    // A line of the recorder's own, UTF-8.
    void Say(const std::string& utf8);

    void ShowMessage(const std::string& text) override;
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    void RequestTermination() override { terminate_ = true; }

    std::string Text(Control) const override { return {}; }
    void SetText(Control, const std::string&) override {}
    void SetEnabled(Control, bool) override {}
    bool Checked(Control) const override { return false; }
    void SetChecked(Control, bool) override {}

    void AddLine(Control memo, const std::string& line) override;
    void Clear(Control) override {}
    std::vector<std::string> Lines(Control) const override { return {}; }

    std::string Cell(Control, int, int) const override { return {}; }
    void SetCell(Control, int, int, const std::string&) override {}

    void AddItem(const std::string&) override {}
    void SelectItem(int) override {}
    int ItemIndex() const override { return -1; }
    void DeleteItem(int) override {}

    bool TimerEnabled(Control) const override { return false; }
    void SetTimerEnabled(Control, bool) override {}
    int TimerPeriod(Control) const override { return 0; }
    void SetTimerPeriod(Control, int) override {}

    void Sleep(int ms) override;
    void Notify(const Notice& notice) override;
    void Alert(const AlertFacts& event) override;
    // Where the alerts go from now on (nullptr: nowhere).
    // servers names each alert's server (program/AlertRoute.h NameAsListed).
    void SendAlertsTo(AlertCenter* alerts, const ServerTable* servers) {
        alerts_ = alerts;
        servers_ = servers;
    }
    void ShowWatchStatus(const std::string& text) override;

  private:
    void Write(const std::string& utf8);

    std::ostream& out_;
    bool quiet_;
    bool terminate_ = false;
    std::string watchStatus_;
    AlertCenter* alerts_ = nullptr;
    const ServerTable* servers_ = nullptr;
};

}  // namespace tallyhawk
