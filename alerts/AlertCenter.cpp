/*
 * Keeps one OutputQueue per usable line of the alerts file and moves messages between those queues
 * and the transport. Follow rebuilds the queues when the file changes, Raise puts an event into
 * the queues that want it, and Pump, which the caller has to repeat, brings answers back and sends
 * what is due. Tests go straight to the transport but draw their ids from the same counter as
 * queued messages, so an answer's id tells whose it is. inFlight_ points at queues owned by
 * queues_, so the two must change together.
 */
#include "alerts/AlertCenter.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace tallyhawk {

namespace {

constexpr std::chrono::seconds kFollowEvery{1};
// The time-out text in Pump spells this out as 5 s; change both together.
constexpr std::chrono::milliseconds kTestTimeout{5000};

}  // namespace

AlertCenter::AlertCenter(std::filesystem::path file, std::shared_ptr<AlertTransport> transport,
                         Say say)
    : file_(std::move(file)), transport_(std::move(transport)), say_(std::move(say)) {}

void AlertCenter::Follow(Clock::time_point now) {
    followed_ = now;
    const FileStamp stamp = StampOf(file_);
    // A chmod changes neither size nor time: a file mended so, or opened to others, is seen too.
    std::error_code error;
    const std::filesystem::perms mode = std::filesystem::status(file_, error).permissions();
    // Stamp and mode are stored before the file is read, so a file that was refused is not read
    // and reported again until it changes.
    if (stamp_ && stamp == *stamp_ && mode == mode_) {
        return;
    }
    stamp_ = stamp;
    mode_ = mode;
    refusal_.clear();
    // A missing file is no error: the outputs go, and refusal_ stays empty.
    if (!stamp.Exists) {
        queues_.clear();
        inFlight_.clear();
        return;
    }
    std::string problem;
    const std::optional<AlertsText> text = ReadAlerts(file_, problem);
    if (!text) {
        refusal_ = problem;
        say_("Alerts: " + problem + "; no alert is sent until it is mended.");
        // Waiting messages are dropped with their queues, and inFlight_ is emptied too because its
        // pointers would dangle.
        queues_.clear();
        inFlight_.clear();
        return;
    }
    for (const std::string& line : text->Problems) {
        say_("Alerts: " + line);
    }
    // An output kept by name keeps what waits for it.
    std::vector<std::unique_ptr<OutputQueue>> next;
    for (const AlertOutput& output : text->Outputs) {
        auto kept = std::find_if(queues_.begin(), queues_.end(), [&](const auto& queue) {
            // Queues already moved into next leave a null pointer behind in queues_, hence the
            // check for null first. A changed kind under the same name starts a new queue.
            return queue && queue->Output().Name == output.Name &&
                   queue->Output().Kind == output.Kind;
        });
        if (kept != queues_.end()) {
            (*kept)->Reconfigure(output);
            next.push_back(std::move(*kept));
        } else {
            next.push_back(std::make_unique<OutputQueue>(output, RulesFor(output.Kind), now));
        }
    }
    // Forgets requests of queues that are not carried over, since the assignment below destroys
    // those; a late answer to one then matches nothing in Pump.
    std::erase_if(inFlight_, [&](const auto& sent) {
        return std::none_of(next.begin(), next.end(),
                            [&](const auto& queue) { return queue.get() == sent.second; });
    });
    queues_ = std::move(next);
}

void AlertCenter::Raise(const AlertFacts& event, Wall::time_point wall, Clock::time_point now) {
    if (event.Kind == AlertKind::None) {
        return;
    }
    // An event may come before the first Pump; without this there would be no queues yet and it
    // would be lost.
    if (!stamp_) {
        Follow(now);
    }
    for (const auto& queue : queues_) {
        if (Wants(queue->Output(), event.Kind)) {
            queue->Add(event, wall, now);
        }
    }
}

void AlertCenter::Pump(Clock::time_point now) {
    if (!stamp_ || now - followed_ >= kFollowEvery) {
        Follow(now);
    }
    // Answers are taken before anything is sent, so that a queue knows how its last message fared
    // when Next is asked below. An answer whose id is in neither map is ignored.
    for (AlertAnswer& answer : transport_->Answers()) {
        if (const auto test = tests_.find(answer.Id); test != tests_.end()) {
            test->second.Answer = std::move(answer);
        } else if (const auto sent = inFlight_.find(answer.Id); sent != inFlight_.end()) {
            sent->second->Answered(answer, now);
            inFlight_.erase(sent);
        }
    }
    // Gives an overdue test a failed answer, status 0, so that TakeTestAnswer has something to
    // return even if the transport stays silent.
    for (auto& [id, test] : tests_) {
        if (!test.Answer && now >= test.Deadline) {
            test.Answer = AlertAnswer{id, 0, {}, {}, "no answer within 5 s"};
        }
    }
    for (const auto& queue : queues_) {
        // The id is offered as lastId_ + 1 and used up only when the queue has a request: with
        // lastId_ at 7, the request carries 8 and the increment below files it under 8.
        if (std::optional<AlertRequest> request = queue->Next(lastId_ + 1, now)) {
            inFlight_[++lastId_] = queue.get();
            transport_->Send(std::move(*request));
        }
        for (const std::string& problem : queue->TakeProblems()) {
            say_("Alerts: " + problem);
        }
    }
    // A request whose time ran out is no longer waited for.
    std::erase_if(inFlight_, [](const auto& sent) { return !sent.second->InFlight(); });
}

std::size_t AlertCenter::Waiting() const {
    std::size_t waiting = 0;
    for (const auto& queue : queues_) {
        waiting += queue->Waiting();
    }
    return waiting;
}

std::vector<AlertOutput> AlertCenter::Outputs() const {
    std::vector<AlertOutput> outputs;
    for (const auto& queue : queues_) {
        outputs.push_back(queue->Output());
    }
    return outputs;
}

std::optional<std::uint64_t> AlertCenter::SendTest(const std::string& name, Wall::time_point wall,
                                                   Clock::time_point now, std::string& problem) {
    // Reads the file now rather than at the next Pump, so a line just edited can be tested at
    // once.
    Follow(now);
    const auto queue = std::find_if(queues_.begin(), queues_.end(),
                                    [&](const auto& kept) { return kept->Output().Name == name; });
    if (queue == queues_.end()) {
        problem = "no output of " + file_.filename().string() + " is called '" + name + "'";
        return std::nullopt;
    }
    // A test group holds no events; its text does not depend on them.
    const AlertGroup group{GroupKind::Test, {}, 1, wall};
    const std::uint64_t id = ++lastId_;
    tests_[id] = Test{now + kTestTimeout, std::nullopt};
    transport_->Send(
        {id, (*queue)->Output().Url, MessageBody(group, (*queue)->Output()), kTestTimeout});
    return id;
}

// Nothing both for an unknown id and for a test still under way, so a caller can keep asking while
// Pump runs. The entry is erased with the answer, so a second call gets nothing.
std::optional<AlertAnswer> AlertCenter::TakeTestAnswer(std::uint64_t id) {
    const auto test = tests_.find(id);
    if (test == tests_.end() || !test->second.Answer) {
        return std::nullopt;
    }
    AlertAnswer answer = std::move(*test->second.Answer);
    tests_.erase(test);
    return answer;
}

// A config file named without a folder gives plain alerts.cfg, relative to the working directory.
std::filesystem::path AlertsFileBeside(const std::filesystem::path& configFile) {
    return configFile.parent_path() / "alerts.cfg";
}

}  // namespace tallyhawk
