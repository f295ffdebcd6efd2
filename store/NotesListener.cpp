/*
 * Waits for the store's notices on one background thread. Run connects, asks for notices and stays
 * in Listen until the connection fails or the end is asked for, then pauses and tries again. Both
 * loops wait through Pause, so the destructor can wake them at once.
 */
#include "store/NotesListener.h"

#include <libpq-fe.h>

#include <utility>

#include "store/Pg.h"

namespace tallyhawk {

namespace {

constexpr std::chrono::milliseconds kLook(50);

// Takes in what arrived without waiting for more; false when the connection is gone.
bool TakeNotices(pg_conn* conn, bool& any) {
    if (PQconsumeInput(conn) == 0 || PQstatus(conn) != CONNECTION_OK) {
        return false;
    }
    // Each notice is the caller's to free; several in one look still make one call of changed_.
    while (PGnotify* notice = PQnotifies(conn)) {
        any = true;
        PQfreemem(notice);
    }
    return true;
}

}  // namespace

NotesListener::NotesListener(std::string conninfo, std::function<void()> changed,
                             std::chrono::milliseconds retry)
    : conninfo_(std::move(conninfo)), changed_(std::move(changed)), retry_(retry) {
    thread_ = std::thread([this] { Run(); });
}

// The join waits for a call of changed_ under way, so changed_ must not destroy the listener
// itself.
NotesListener::~NotesListener() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

bool NotesListener::Pause(std::chrono::milliseconds time) {
    std::unique_lock<std::mutex> lock(mutex_);
    return !wake_.wait_for(lock, time, [this] { return stop_; });
}

void NotesListener::Run() {
    bool away = false;
    do {
        const PgConnection conn(conninfo_);
        if (conn.Ok() && conn.Exec("LISTEN tallyhawk_notes").Ok()) {
            listening_ = true;
            if (away) {
                changed_();  // what changed while it was away was told to nobody
            }
            Listen(conn);
            listening_ = false;
        }
        // Set after a failed first try too, so the first success after it also calls changed_.
        away = true;
    } while (Pause(retry_));
}

void NotesListener::Listen(const PgConnection& conn) {
    while (Pause(kLook)) {
        bool any = false;
        if (!TakeNotices(conn.Raw(), any)) {
            return;
        }
        if (any) {
            changed_();
        }
    }
}

}  // namespace tallyhawk
