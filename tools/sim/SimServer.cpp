/*
 * Runs the server's receive loop on one thread, which serves handed-over socket changes, receives
 * at most one datagram, and then makes the roster changes that are due. A datagram goes from
 * ReceiveOnce through Answer and AnswerOnce to the console or the status reply; its replies are
 * sent at once or wait in late_ for SendDue. Roster, match, console and reply settings are shared
 * with other threads under mutex_, which is not held while the loop waits or sends. The sockets
 * and late_ belong to the loop, and outside changes to the sockets go through work_.
 */
#include "SimServer.h"

#include <algorithm>
#include <stdexcept>

#include "ConsoleCommands.h"
#include "ConsoleFrame.h"
#include "StatusReply.h"

namespace tallyhawk::sim {

namespace {

// Short enough that Stop and the port's controls never wait long for the receive loop.
constexpr auto kReceiveSlice = std::chrono::milliseconds(25);
const std::string kStatusQuery = "\\status\\";

}  // namespace

// options_ is declared first in the class and so initialised first; the other members read it, not
// the parameter, which has been moved from. Roster commands without a time are played here in the
// order given, after the generated players are in.
SimServer::SimServer(SimOptions options)
    : options_(std::move(options)),
      log_(options_.LogFile, options_.Password),
      roster_(options_.Seed, options_.Players),
      match_(options_.Seed, Clock::now()),
      console_(options_.Password) {
    for (const RosterCommand& command : options_.Roster) {
        if (command.At) {
            timed_.push_back(command);
            continue;
        }
        try {
            Play(command);
        } catch (const std::invalid_argument& refusal) {
            throw std::invalid_argument(std::string("starting roster: ") + refusal.what());
        }
    }
    // Stable, so commands with the same time keep the order in which they were given.
    std::stable_sort(timed_.begin(), timed_.end(),
                     [](const RosterCommand& a, const RosterCommand& b) { return *a.At < *b.At; });
}

SimServer::~SimServer() {
    // Destroying a std::thread that is still joinable ends the program, so the loop is joined
    // first.
    Stop();
}

void SimServer::Start() {
    if (thread_.joinable()) {
        return;
    }
    work_.Do([this] {
        // Bound through a local pointer, so a Bind that throws leaves socket_ unset. port_ keeps
        // the port really bound, which matters when the option is 0 and SetClosed later has to
        // bind the same one.
        auto socket = std::make_unique<UdpSocket>();
        socket->Bind(options_.Host, options_.Port);
        port_ = socket->LocalPort();
        socket_ = std::move(socket);
    });
    if (options_.Misbehave != Misbehaviour{}) {
        Misbehave(options_.Misbehave);
    }
    stopping_ = false;
    work_.Open();  // before the loop runs: from now on only the loop touches the sockets
    thread_ = std::thread([this] { Run(); });
}

void SimServer::Stop() {
    stopping_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    // The loop has been joined, so the sockets can be released without it. A second Stop finds
    // nothing left to join or close.
    work_.Do([this] {
        socket_.reset();
        SetOtherPort(false);
    });
}

void SimServer::Run() {
    const auto started = Clock::now();
    auto nextChurn = started + std::chrono::seconds(options_.ChurnSeconds);
    while (!stopping_) {
        work_.Serve();
        ReceiveOnce();
        ChurnWhenDue(nextChurn);
        PlayWhenDue(started);
    }
    work_.Close();
}

void SimServer::ReceiveOnce() {
    if (!socket_) {
        // The wait below takes the place of the receive wait, so the loop does not spin while the
        // port is closed.
        late_.clear();  // a closed port sends nothing, late or not
        work_.WaitUntil(Clock::now() + kReceiveSlice);
        return;
    }
    std::optional<Datagram> datagram;
    try {
        datagram = socket_->ReceiveFrom(ReceiveDeadline());
    } catch (const NetError& error) {
        // Typically an earlier reply's sender has gone: its port was reported unreachable.
        log_.Note(std::string("receive error: ") + error.what());
    }
    if (datagram) {
        auto replies = Answer(*datagram);
        std::chrono::milliseconds delay;
        {
            // Locked only to copy the delay, so that sending does not hold up the controls.
            std::lock_guard stateLock(mutex_);
            delay = delay_;
        }
        if (delay.count() > 0) {
            // The reply is already built, so it shows the state when the query was answered, not
            // when it goes out. A later change of the delay does not move its due time.
            late_.push_back({Clock::now() + delay, std::move(replies)});
        } else {
            SendAll(replies);
        }
    }
    SendDue();
}

// Normally one slice of 25 ms; a held reply due in 10 ms shortens the wait to 10 ms so that it is
// not sent late.
SimServer::Clock::time_point SimServer::ReceiveDeadline() const {
    auto deadline = Clock::now() + kReceiveSlice;
    for (const auto& pending : late_) {
        deadline = std::min(deadline, pending.Due);
    }
    return deadline;
}

void SimServer::SendDue() {
    const auto now = Clock::now();
    // The whole queue is searched because due times need not be in order: a reply held for 500 ms
    // may stand before one held for 100 ms after the delay was lowered.
    for (auto it = late_.begin(); it != late_.end();) {
        if (it->Due <= now) {
            SendAll(it->Replies);
            it = late_.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<SimServer::Outgoing> SimServer::Answer(const Datagram& datagram) {
    std::lock_guard lock(mutex_);
    auto replies = AnswerOnce(datagram);
    if (double_) {
        std::vector<Outgoing> twice;
        for (auto& reply : replies) {
            // The copy must come before the move. Replies A, B become A, A, B, B, while the
            // datagram itself is handled once, so a kick or a query counts once.
            twice.push_back(reply);
            twice.push_back(std::move(reply));
        }
        replies = std::move(twice);
    }
    return replies;
}

std::vector<SimServer::Outgoing> SimServer::AnswerOnce(const Datagram& datagram) {
    const auto& bytes = datagram.bytes;
    const bool console = bytes.starts_with('/');
    if (silent_ || (console && !console_.Enabled())) {
        // A console datagram may carry a password attempt, so only its arrival is logged.
        if (console) {
            log_.Note("console datagram from " + datagram.from.ToString() + " ignored");
        } else {
            log_.Received(datagram.from, bytes);
        }
        return {};
    }
    if (console) {
        auto answer = console_.Handle(bytes, datagram.from, roster_.Players(), Clock::now());
        if (answer.LogLine.empty()) {
            log_.Received(datagram.from, bytes);
        } else {
            log_.Note(answer.LogLine);
        }
        // Must come before the replies are copied to out, since a kick may add one.
        KickIfAsked(bytes, answer);
        std::vector<Outgoing> out;
        for (auto& reply : answer.Replies) {
            out.push_back({datagram.from, std::move(reply)});
        }
        return out;
    }
    log_.Received(datagram.from, bytes);
    if (!bytes.starts_with(kStatusQuery)) {
        return {};
    }
    ++statusQueries_;
    return {{datagram.from, ShapedStatusReply()}};
}

// An accepted "sv kick N" takes the player out and says whom; the reply is the console's.
void SimServer::KickIfAsked(const std::string& bytes, ConsoleAnswer& answer) {
    // substr(1) drops the leading slash, which AnswerOnce has already checked for.
    const std::optional<int> number = KickedNumber(std::string_view(bytes).substr(1));
    if (!number || !answer.LogLine.empty()) {
        return;  // not a kick, or not an accepted command
    }
    const std::optional<std::string> name = roster_.Kick(*number);
    const std::string line = name ? "Kicked #" + std::to_string(*number) + " " + *name
                                  : "No player #" + std::to_string(*number);
    log_.Note(line);
    if (answer.Replies.empty()) {
        answer.Replies = {FrameConsoleLine(line)};
    }
}

std::string SimServer::RawStatusReply() const {
    StatusFacts facts;
    facts.HostName = options_.HostName;
    facts.HostPort = port_;
    facts.MapName = match_.MapName();
    facts.MaxPlayers = options_.MaxPlayers;
    // One reading of the clock serves both values, so uptime and time left describe the same
    // moment.
    const auto now = Clock::now();
    facts.UptimeSeconds = match_.UptimeSeconds(now);
    facts.TimeLeft = match_.TimeLeft(now);
    facts.TimeLimitMinutes = match_.TimeLimitMinutes();
    facts.ScoreIgi = match_.Score(0);
    facts.ScoreConsp = match_.Score(1);
    return BuildStatusReply(facts, roster_.Players());
}

std::string SimServer::ShapedStatusReply() const {
    // An override goes out byte for byte: neither padding nor truncation applies to it.
    if (statusOverride_) {
        return *statusOverride_;
    }
    std::string reply = RawStatusReply();
    if (oversize_) {
        reply = PadStatusReply(reply, kOversizeBytes);
    }
    // Cuts after padding, and only when the reply is longer, because resize would otherwise
    // lengthen it with zero bytes.
    if (truncateAt_ && *truncateAt_ < reply.size()) {
        reply.resize(*truncateAt_);
    }
    return reply;
}

void SimServer::SendAll(const std::vector<Outgoing>& replies) {
    UdpSocket* from = otherSocket_ ? otherSocket_.get() : socket_.get();
    if (from == nullptr) {
        return;
    }
    for (const auto& reply : replies) {
        // Caught for each reply, so one failed send does not stop the rest; a reply is logged as
        // sent only after SendTo returns.
        try {
            from->SendTo(reply.To, reply.Bytes);
            log_.Sent(reply.To, reply.Bytes);
        } catch (const NetError& error) {
            log_.Note("send to " + reply.To.ToString() + " failed: " + error.what());
        }
    }
}

void SimServer::SetClosed(bool closed) {
    if (closed) {
        socket_.reset();
    } else if (!socket_) {
        auto socket = std::make_unique<UdpSocket>();
        // Uses port_, not the option, which may be 0 and would give another port.
        socket->Bind(options_.Host, port_);
        socket_ = std::move(socket);
    }
}

void SimServer::SetOtherPort(bool on) {
    if (!on) {
        otherSocket_.reset();
    } else if (!otherSocket_) {
        auto socket = std::make_unique<UdpSocket>();
        socket->Bind(options_.Host, 0);
        otherSocket_ = std::move(socket);
    }
    // An atomic copy of the port, so OtherPort can answer other threads without touching the
    // socket.
    otherPort_ = otherSocket_ ? otherSocket_->LocalPort() : 0;
}

void SimServer::ChurnWhenDue(Clock::time_point& next) {
    if (options_.ChurnSeconds <= 0 || Clock::now() < next) {
        return;
    }
    ChurnStep();
    // Counted from the end of this step, so a delayed loop does not make up for missed steps in a
    // burst.
    next = Clock::now() + std::chrono::seconds(options_.ChurnSeconds);
}

}  // namespace tallyhawk::sim
