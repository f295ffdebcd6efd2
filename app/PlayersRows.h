#pragma once
// The Players window's rows as text: a player's summary and a session, cell by cell.
#include <QStringList>
#include <cstddef>

#include "history/PlayerHistory.h"

namespace tallyhawk {

QStringList PlayerHeaders();
QStringList SessionHeaders();
QStringList PlayerRow(const PlayerSummary& player);
QStringList SessionRow(const Session& session);
// "3 players", "the first 500 players"; when not every player could be kept (kept > 0):
// "3 players; showing the 100000 most recently seen players".
QString FoundText(std::size_t count, std::size_t most, std::size_t kept = 0);

}  // namespace tallyhawk
