#pragma once
// Tells its owner that the store's notes or watch flags changed (another admin's, or its own),
// listening on a connection and a thread of its own (LISTEN tallyhawk_notes), so the owner
// reads them again. A store that goes away is connected to again; since notices sent meanwhile
// are lost, coming back counts as a change.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace tallyhawk {

class PgConnection;

class NotesListener {
  public:
    // changed is called on the listener's thread, at most once a look (every 50 ms) however
    // many changes came; retry is the pause before connecting again.
    NotesListener(std::string conninfo, std::function<void()> changed,
                  std::chrono::milliseconds retry = std::chrono::milliseconds(500));
    ~NotesListener();
    NotesListener(const NotesListener&) = delete;
    NotesListener& operator=(const NotesListener&) = delete;

    // Connected and listening now.
    bool Listening() const { return listening_; }

  private:
    void Run();
    void Listen(const PgConnection& conn);
    // False once the listener is to end.
    bool Pause(std::chrono::milliseconds time);

    std::string conninfo_;
    std::function<void()> changed_;
    std::chrono::milliseconds retry_;
    std::atomic<bool> listening_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace tallyhawk
