#pragma once
// The Players window's reading and searching of players.log, on a thread of its own so that a
// long history never holds up a window: it follows the file as it grows and answers the
// window's search and choice of player with queued calls.
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "history/PlayerHistory.h"
#include "history/RecentPlayers.h"
#include "playerlog/LogFollower.h"

class QTimer;

namespace tallyhawk {

// What the window shows, computed on the worker's thread.
struct PlayersFound {
    std::vector<PlayerSummary> Players;
    std::string Name;  // the chosen player, empty for none
    std::vector<Session> Sessions;
    std::vector<std::string> AlsoSeenAs;
    std::size_t Kept = 0;  // players kept, when not all could be; else 0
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
    // The log and its rotated files (players.log.1, .2, ...) are read twice: which players
    // were seen last, within bounds, and then those players' whole history.
    PlayersWorker(std::filesystem::path log, PlayersSink sink, int followMs,
                  HistoryBounds bounds = {});

    // Each runs on the worker's thread.
    void Start();
    void Search(const std::string& text);
    void Choose(const std::string& name);

  private:
    enum class Phase { Recent, Load, Follow };
    void Follow();
    bool Step();  // one slice read; true: more to read at once
    void StartLoad();
    LogFollower& Source();
    void Tell();

    std::filesystem::path log_;
    HistoryBounds bounds_;
    Phase phase_ = Phase::Recent;
    std::vector<std::filesystem::path> sources_;  // rotated files, oldest first, then the log
    std::size_t source_ = 0;
    std::unique_ptr<LogFollower> reading_;  // a rotated file, or the log on the first reading
    std::unique_ptr<RecentPlayers> recent_;
    std::uintmax_t done_ = 0;   // bytes read by both readings
    std::uintmax_t total_ = 0;  // what both will read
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
