/*
 * Turns player summaries and sessions into the texts of table cells, and a search's counts into a
 * status line. Header lists and row lists are matched by position alone, so a column added,
 * dropped or moved in one must change in the other too. Nothing is kept between calls.
 */
#include "app/PlayersRows.h"

#include <chrono>

#include "app/Bytes.h"
#include "playerlog/LogText.h"

namespace tallyhawk {

namespace {

// As written in the log, in the zone it was written in, without the offset: 2026-12-15 17:23:10.
QString Stamp(LogStamp stamp) {
    QString text = FromUtf8(FormatLogStamp(stamp));
    text.replace(QLatin1Char('T'), QLatin1Char(' '));
    // Ten characters of date, a space and eight of time make 19, so the cut drops whatever follows
    // the seconds.
    return text.left(19);
}

// A start or end that is only a bound makes the time a lower bound.
QString Duration(std::int64_t seconds, bool atLeast) {
    return QString::fromStdString(LogDuration(std::chrono::seconds(seconds))) +
           (atLeast ? QStringLiteral(" or more") : QString());
}

// An unknown score gives an empty cell, which keeps it apart from a real 0.
QString Score(int score) {
    return score == kUnknownScore ? QString() : QString::number(score);
}

}  // namespace

QStringList PlayerHeaders() {
    return {QStringLiteral("Name"), QStringLiteral("Last seen"), QStringLiteral("Sessions"),
            QStringLiteral("Total time"), QStringLiteral("Addresses")};
}

QStringList SessionHeaders() {
    return {QStringLiteral("Start"),  QStringLiteral("End"),     QStringLiteral("Duration"),
            QStringLiteral("Server"), QStringLiteral("Address"), QStringLiteral("Kills"),
            QStringLiteral("Deaths")};
}

QStringList PlayerRow(const PlayerSummary& player) {
    QStringList addresses;
    for (const std::string& address : player.Addresses) {
        addresses << FromUtf8(address);
    }
    return {FromUtf8(player.Name), player.StillOn ? QStringLiteral("still on") : Stamp(player.Last),
            QString::number(player.Sessions), Duration(player.OnlineSeconds, player.OnlineAtLeast),
            addresses.join(QStringLiteral(", "))};
}

QStringList SessionRow(const Session& session) {
    return {Stamp(session.Start),
            session.StillOn ? QStringLiteral("still on") : Stamp(session.End),
            Duration(session.Seconds(), session.StartAtLeast || session.EndAtLeast),
            FromUtf8(session.Server),
            FromUtf8(session.Address),
            Score(session.Kills),
            Score(session.Deaths)};
}

QString FoundText(std::size_t count, std::size_t most, std::size_t kept) {
    // The limit is tested first: with a limit of 500, 500 found reads "the first 500 players", as
    // there may be more, while 499 reads "499 players".
    const QString found = count >= most ? QStringLiteral("the first %1 players").arg(most)
                          : count == 1  ? QStringLiteral("1 player")
                                        : QStringLiteral("%1 players").arg(count);
    return kept == 0
               ? found
               : found + QStringLiteral("; showing the %1 most recently seen players").arg(kept);
}

}  // namespace tallyhawk
