#include "record/RecordControls.h"

#include <chrono>
#include <thread>

#include "history/LogLine.h"
#include "os/CodePageText.h"
#include "program/AlertRoute.h"

namespace tallyhawk {

namespace {
std::string Plain(const std::string& codePage) {
    return CodePageToUtf8(codePage);
}
}  // namespace

void RecordControls::Write(const std::string& utf8) {
    out_ << EscapeLogText(utf8) << '\n';
    out_.flush();
}

void RecordControls::Say(const std::string& utf8) {
    Write(utf8);
}

void RecordControls::ConsoleLine(const std::string& server, const std::string& line) {
    if (!quiet_) {
        Write(server + " console: " + Plain(line));
    }
}

// A message would have been a box: it is worth a line even when quiet.
void RecordControls::ShowMessage(const std::string& text) {
    Write(Plain(text));
}

void RecordControls::AddLine(Control memo, const std::string& line) {
    if (memo == Control::Memo2 && !quiet_) {
        Write("console: " + Plain(line));
    }
}

void RecordControls::Sleep(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A notice's texts are UTF-8 already, as the desktop takes them.
void RecordControls::Notify(const Notice& notice) {
    Write(ValidUtf8(notice.Title + ": " + notice.Body));
    Alert(notice.Alert);
}

void RecordControls::Alert(const AlertFacts& event) {
    if (alerts_ == nullptr) {
        return;
    }
    AlertFacts named = event;
    if (servers_ != nullptr) {
        NameAsListed(*servers_, named);
    }
    alerts_->Raise(named, std::chrono::system_clock::now(), std::chrono::steady_clock::now());
}

// Only a change is told: the status line shows it all along, a stream would repeat it.
void RecordControls::ShowWatchStatus(const std::string& text) {
    if (text != watchStatus_) {
        watchStatus_ = text;
        if (!text.empty()) {
            Write("watch: " + Plain(text));
        }
    }
}

}  // namespace tallyhawk
