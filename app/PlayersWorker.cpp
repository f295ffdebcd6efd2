#include "app/PlayersWorker.h"

#include <QCoreApplication>
#include <QTimer>
#include <exception>

#include "app/Bytes.h"

namespace tallyhawk {

PlayersWorker::PlayersWorker(std::filesystem::path log, PlayersSink sink, int followMs)
    : follower_(std::move(log)), sink_(std::move(sink)), followMs_(followMs) {}

void PlayersWorker::Start() {
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &PlayersWorker::Follow);
    Follow();
}

// Reads what the file gained a slice at a time, each slice a task of its own, so the window's
// requests (a search typed meanwhile) are taken between slices; it tells the window once it has
// caught up.
void PlayersWorker::Follow() {
    try {
        const LogSlice slice = follower_.Next(kReadSliceBytes);
        if (slice.Restart) {
            history_ = PlayerHistory();
            grew_ = true;
        }
        history_.Feed(slice.Bytes);
        grew_ = grew_ || !slice.Bytes.empty();
        failed_ = false;
        if (slice.Read < slice.Size) {
            if (!loaded_) {
                sink_.Progress(static_cast<int>(slice.Read * 100 / slice.Size));
            }
            timer_->stop();  // one chain of slices at a time
            QMetaObject::invokeMethod(this, &PlayersWorker::Follow, Qt::QueuedConnection);
            return;
        }
    } catch (const std::exception& e) {
        if (!failed_) {
            sink_.Failed(FromUtf8(e.what()));
        }
        failed_ = true;
    }
    if (!timer_->isActive()) {
        timer_->start(followMs_);
    }
    if (!loaded_) {
        loaded_ = true;
        grew_ = true;
        sink_.Progress(-1);
    }
    if (grew_) {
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
    if (!chosen_.empty()) {
        found.Sessions = history_.Sessions(chosen_);
        found.AlsoSeenAs = history_.AlsoSeenAs(chosen_);
    }
    sink_.Found(found);
}

}  // namespace tallyhawk
