/*
 * Runs the recorder's life on one loop: Start reads the passwords and the list and logs the start,
 * Run builds the store and the poller and logs in, then Step repeats until Stopping says so. Step
 * moves the poller's results into state_, which the reviews, logins, list checks and console
 * printing all share. The end has a fixed order: the poller goes first, the end is logged, the
 * store is asked for its last round, the alerts are flushed, and the store is waited for last.
 */
#include "record/Recorder.h"

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "os/StopRequests.h"
#include "playerlog/LogFile.h"
#include "playerlog/RecorderMark.h"
#include "program/Handlers.h"
#include "program/HiddenServers.h"
#include "program/ProgramState.h"
#include "record/ListFollow.h"
#include "record/Logins.h"
#include "record/Passwords.h"
#include "record/RecordControls.h"
#include "record/RecorderStore.h"
#include "record/ServerConsoles.h"
#include "schedule/BackgroundPoller.h"

namespace tallyhawk {

namespace {

// How often the loop looks for a request to end, and for what the poller brought.
constexpr std::chrono::milliseconds kStep{100};
constexpr std::chrono::seconds kReviewEvery{1};
constexpr std::chrono::milliseconds kFlushStep{20};

class Recorder {
  public:
    Recorder(const RecordOptions& options, std::ostream& out)
        : options_(options), out_(out, options.Quiet) {
        state_.ConfigFile = options.ConfigFile;
        rules_.Period = options.Period;
        rules_.Backoff = options.SilentBackoff;
        if (options.Alerts) {
            // The callback holds this, and the next call passes addresses of members, so a
            // Recorder must stay where it was built. out_ is declared before alerts_ and so is
            // destroyed after it.
            alerts_.emplace(AlertsFileBeside(options.ConfigFile), options.Alerts,
                            [this](const std::string& line) { out_.Say("tallyhawk: " + line); });
            out_.SendAlertsTo(&*alerts_, &state_.Servers);
        }
    }

    int Run(const std::function<bool()>& stopAsked);

  private:
    // Whether an end was asked, kept once it was: a request is taken only once.
    bool Stopping();
    bool Start();
    void TakeRecorderMark();
    void Step(const Moment& now);
    void FollowListChanges();
    void FlushAlerts();

    RecordOptions options_;
    RecordControls out_;
    RecorderMark mark_;
    std::optional<AlertCenter> alerts_;
    ProgramState state_;
    ScheduleRules rules_;
    std::unique_ptr<BackgroundPoller> poller_;
    std::unique_ptr<RecorderStore> store_;
    // Holds no passwords until Start replaces it; without a passwords file LogIn and Renew find no
    // match and try nothing.
    Logins logins_{{}, {}};
    ListWatch list_;
    std::chrono::steady_clock::time_point lastReview_{};
    std::chrono::steady_clock::time_point lastList_{};
    std::function<bool()> stopAsked_;
    bool stopping_ = false;
    // Calls stopAsked_, which is empty until Run sets it; calling an empty std::function throws,
    // so no login round may start before that.
    Logins::Stopping stoppingCheck_ = [this] { return Stopping(); };
};

bool Recorder::Stopping() {
    // The order matters: once stopping_ is true the short circuit never asks stopAsked_ again, so
    // a request already taken is not lost.
    stopping_ = stopping_ || stopAsked_() || out_.TerminationRequested();
    return stopping_;
}

// Before the first poll: each session says to the other copies that the recorder records it.
void Recorder::TakeRecorderMark() {
    state_.Recorder =
        mark_.Take(PlayerLogFile(state_.ConfigFile), std::chrono::system_clock::now());
    for (int k = 0; k < state_.SessionCount(); ++k) {
        state_.SessionAt(k).PlayersLog.AsRecorder = state_.Recorder;
    }
    if (!state_.Recorder) {
        out_.Say(
            "tallyhawk: another recorder runs in this folder, or its lock file cannot be made: "
            "this one records as a window would");
    }
}

bool Recorder::Start() {
    std::string problem;
    // Without --passwords, a service's are the service manager's credential.
    const std::optional<std::filesystem::path> passwords =
        options_.Passwords ? options_.Passwords : CredentialPasswords();
    if (passwords) {
        const SecretMaker maker =
            options_.Passwords ? SecretMaker::User : SecretMaker::ServiceManager;
        // Both files are read before the mark is taken and the start is logged, so a refused one
        // ends the run with status 1 and no start line.
        std::optional<Passwords> read = ReadPasswords(*passwords, problem, maker);
        if (!read) {
            out_.Say("tallyhawk: " + problem);
            return false;
        }
        logins_ = Logins(std::move(*read), options_.LoginRetry);
    }
    if (!list_.Load(state_, problem)) {
        out_.Say("tallyhawk: " + problem);
        return false;
    }
    // Needs the sessions Load made, since it sets the mark's result on each of them.
    TakeRecorderMark();
    if (state_.Servers.Count() == 0) {
        out_.Say(
            "tallyhawk: the server list names no server yet; it is read again when it "
            "changes");
    }
    LogProgramStart(state_, out_);
    return true;
}

void Recorder::FollowListChanges() {
    std::string problem;
    const ListChange change = list_.Follow(state_, out_, problem);
    if (!problem.empty()) {
        out_.Say("tallyhawk: " + problem);
    }
    if (change.Changed) {
        // Only the added entries are tried here; those kept are left to Renew.
        logins_.LogIn(state_, change.Added, out_, Moment::Now(), stoppingCheck_);
    }
}

void Recorder::Step(const Moment& now) {
    // Comes first so that the review and Renew below judge each server by the newest results.
    DeliverHiddenResults(state_, *poller_, out_, rules_.Period);
    if (now.Steady - lastReview_ >= kReviewEvery) {
        lastReview_ = now.Steady;
        ReviewHiddenServers(state_, out_, now, rules_.Period);
        logins_.Renew(state_, out_, now, stoppingCheck_);
    }
    if (now.Steady - lastList_ >= options_.ListCheck) {
        lastList_ = now.Steady;
        FollowListChanges();
        // Done at each look, whether or not the list changed.
        FollowHiddenServers(state_, *poller_);
    }
    PrintConsoles(state_, out_);
    if (alerts_) {
        alerts_->Pump(now.Steady);
    }
    store_->Report(out_);
}

int Recorder::Run(const std::function<bool()>& stopAsked) {
    if (!Start()) {
        return 1;
    }
    stopAsked_ = stopAsked;
    // Step dereferences store_ and poller_ without a check, so both must exist before the loop.
    store_ = std::make_unique<RecorderStore>(state_.ConfigFile);
    poller_ = std::make_unique<BackgroundPoller>(rules_);
    logins_.LogIn(state_, AllEntries(state_), out_, Moment::Now(), stoppingCheck_);
    FollowHiddenServers(state_, *poller_);
    // Counted from now, the first review comes after 1 s and the first look at the list after
    // ListCheck; left at their zero start, both could fall due in the first step.
    lastReview_ = lastList_ = std::chrono::steady_clock::now();
    while (!Stopping()) {
        std::this_thread::sleep_for(kStep);
        Step(Moment::Now());
    }
    // Set before the end's work, so the alerts' flush runs inside it: with the defaults, a flush
    // that takes its full 1500 ms leaves the store at most 200 ms more of its 1700.
    const auto storeDeadline = std::chrono::steady_clock::now() + options_.StoreFlush;
    poller_.reset();
    // Must come before AskFinish, because the store's last round sends what the log holds at that
    // time.
    LogProgramEnd(state_, StopReason::RecorderStopped, &out_);
    PrintConsoles(state_, out_);
    store_->AskFinish();  // the store's last round goes while the alerts do
    FlushAlerts();
    store_->Finish(out_, storeDeadline);
    return 0;
}

// The end's own gaps and what still waits get a bounded time to go: the end must stay quick
// for the service manager, and a web service that does not answer cannot hold it.
void Recorder::FlushAlerts() {
    if (!alerts_) {
        return;
    }
    const auto until = std::chrono::steady_clock::now() + options_.AlertsFlush;
    for (auto now = std::chrono::steady_clock::now();; now = std::chrono::steady_clock::now()) {
        alerts_->Pump(now);
        // Tested after the pump, so even a zero AlertsFlush gives the alerts one try. With 1500 ms
        // and pauses of 20 ms there are about 75 rounds at most.
        if (alerts_->Waiting() == 0 || now >= until) {
            break;
        }
        std::this_thread::sleep_for(kFlushStep);
    }
    if (const std::size_t left = alerts_->Waiting(); left > 0) {
        out_.Say("tallyhawk: " + std::to_string(left) + (left == 1 ? " alert" : " alerts") +
                 " not sent");
    }
}

}  // namespace

int RunRecorder(const RecordOptions& options, std::ostream& out,
                const std::function<bool()>& stopAsked) {
    Recorder recorder(options, out);
    if (stopAsked) {
        return recorder.Run(stopAsked);
    }
    // Watching starts before Run, so a request that arrives during Start is seen by the first
    // check of the loop.
    WatchStopRequests();
    const int status = recorder.Run([] { return TakeStopRequests(); });
    // Told only once Run has returned, after the last lines are logged and the flushes are over.
    StopRequestsHandled();
    return status;
}

}  // namespace tallyhawk
