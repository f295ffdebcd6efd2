#pragma once
// The Players window's reading and searching of players.log, on a thread of its own so that a
// long history never holds up a window: it follows the file as it grows and answers the
// window's search and choice of player with queued calls.
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "history/PlayerHistory.h"
#include "playerlog/LogFollower.h"

class QTimer;

namespace tallyhawk {

// What the window shows, computed on the worker's thread.
struct PlayersFound {
    std::vector<PlayerSummary> Players;
    std::string Name;  // the chosen player, empty for none
    std::vector<Session> Sessions;
    std::vector<std::string> AlsoSeenAs;
};

// How the worker reaches the window; each is called on the worker's thread and must queue its
// work to the window's.
struct PlayersSink {
    std::function<void(int percent)> Progress;  // while the file is read, -1 when done
    std::function<void(const PlayersFound&)> Found;
    std::function<void(const QString&)> Failed;
};

// Players a search lists at most: a window cannot show more usefully.
inline constexpr std::size_t kMostFound = 500;
// The bytes read between two looks at the window's requests.
inline constexpr std::size_t kReadSliceBytes = 4 * 1024 * 1024;

class PlayersWorker : public QObject {
    Q_OBJECT
  public:
    PlayersWorker(std::filesystem::path log, PlayersSink sink, int followMs);

    // Each runs on the worker's thread.
    void Start();
    void Search(const std::string& text);
    void Choose(const std::string& name);

  private:
    void Follow();
    void Tell();

    LogFollower follower_;
    PlayerHistory history_;
    PlayersSink sink_;
    int followMs_;
    QTimer* timer_ = nullptr;
    std::string search_;
    std::string chosen_;
    bool loaded_ = false;
    bool grew_ = false;
    bool failed_ = false;
};

}  // namespace tallyhawk
