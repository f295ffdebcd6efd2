#include "app/PlayersWorker.h"

#include <QCoreApplication>
#include <QTimer>
#include <exception>

#include "app/Bytes.h"

namespace tallyhawk {

PlayersWorker::PlayersWorker(std::filesystem::path log, PlayersSink sink, int followMs,
                             HistoryBounds bounds)
    : log_(log), bounds_(bounds), follower_(log), sink_(std::move(sink)), followMs_(followMs) {}

void PlayersWorker::Start() {
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &PlayersWorker::Follow);
    StartLoad();
    Follow();
}

// From the oldest rotated file to the log itself, once for who was seen last and once for
// their history; a rotation or rewrite noticed later starts it over.
void PlayersWorker::StartLoad() {
    sources_ = RotatedLogs(log_);
    sources_.push_back(log_);
    total_ = 0;
    for (const std::filesystem::path& file : sources_) {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(file, ec);
        total_ += ec ? 0 : 2 * size;
    }
    done_ = 0;
    source_ = 0;
    phase_ = Phase::Recent;
    recent_ = std::make_unique<RecentPlayers>(bounds_);
    reading_ = std::make_unique<LogFollower>(sources_[0]);
    follower_ = LogFollower(log_);
    loaded_ = false;
}

// The log itself on the second reading is read by the follower that then follows it.
LogFollower& PlayersWorker::Source() {
    return phase_ == Phase::Load && source_ + 1 == sources_.size() ? follower_ : *reading_;
}

bool PlayersWorker::Step() {
    if (phase_ == Phase::Follow) {
        const LogSlice slice = follower_.Next(kReadSliceBytes);
        if (slice.Reload) {
            StartLoad();
            return true;
        }
        history_.Feed(slice.Bytes);
        grew_ = grew_ || !slice.Bytes.empty() || slice.Rotated;
        return slice.Read < slice.Size;
    }
    const LogSlice slice = Source().Next(kReadSliceBytes);
    if (slice.Reload) {
        StartLoad();
        return true;
    }
    if (phase_ == Phase::Recent) {
        recent_->Feed(slice.Bytes);
    } else {
        history_.Feed(slice.Bytes);
    }
    done_ += slice.Bytes.size();
    if (slice.Read < slice.Size) {
        return true;
    }
    if (++source_ == sources_.size()) {
        if (phase_ == Phase::Load) {
            phase_ = Phase::Follow;
            grew_ = true;
            return false;
        }
        history_ = PlayerHistory(recent_->Keep());
        recent_.reset();
        phase_ = Phase::Load;
        source_ = 0;
    }
    reading_ = std::make_unique<LogFollower>(sources_[source_]);
    return true;
}

// Reads a slice at a time, each slice a task of its own, so the window's requests (a search
// typed meanwhile) are taken between slices; it tells the window once it has caught up.
void PlayersWorker::Follow() {
    try {
        if (Step()) {
            if (!loaded_) {
                sink_.Progress(static_cast<int>(std::min<std::uintmax_t>(
                    99, done_ * 100 / std::max<std::uintmax_t>(total_, 1))));
            }
            timer_->stop();  // one chain of slices at a time
            QMetaObject::invokeMethod(this, &PlayersWorker::Follow, Qt::QueuedConnection);
            return;
        }
        failed_ = false;
    } catch (const std::exception& e) {
        if (!failed_) {
            sink_.Failed(FromUtf8(e.what()));
        }
        failed_ = true;
        if (!loaded_) {
            // Says why, with what could be read; the reading goes on at the next look.
            loaded_ = true;
            grew_ = true;
            sink_.Progress(-1);
        }
    }
    if (!timer_->isActive()) {
        timer_->start(followMs_);
    }
    if (!loaded_ && phase_ == Phase::Follow) {
        loaded_ = true;
        grew_ = true;
        sink_.Progress(-1);
    }
    if (grew_ && loaded_) {
        grew_ = false;
        Tell();
    }
}

void PlayersWorker::Search(const std::string& text) {
    search_ = text;
    if (loaded_) {
        Tell();
    }
}

void PlayersWorker::Choose(const std::string& name) {
    chosen_ = name;
    if (loaded_) {
        Tell();
    }
}

void PlayersWorker::Tell() {
    PlayersFound found;
    found.Players = history_.Search(search_, kMostFound);
    found.Name = chosen_;
    found.Kept = history_.LetSomeGo() ? history_.KeptPlayers() : 0;
    if (!chosen_.empty()) {
        found.Sessions = history_.Sessions(chosen_);
        found.AlsoSeenAs = history_.AlsoSeenAs(chosen_);
    }
    sink_.Found(found);
}

}  // namespace tallyhawk
