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
// "3 players", "500 players (the first 500)".
QString FoundText(std::size_t count, std::size_t most);

}  // namespace tallyhawk
