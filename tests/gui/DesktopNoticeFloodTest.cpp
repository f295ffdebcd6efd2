// A hostile server floods a watched address: thirty players at it, renamed at every reply,
// polled for a minute on the watch's own clock. The desktop gets five urgent notices and one
// summary a minute, each within 80 and 300 characters; the rest is in the console box and the
// status line. tests/tools/desktop_notices.sh runs it with a notification service on a private
// bus and counts what the service received.
#include <QTest>

#include "SimFormFixture.h"
#include "app/DesktopNotifier.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;

constexpr int kPlayers = 30;
constexpr int kPolls = 21;  // 3 s apart: 0 to 60 s

class DesktopNoticeFloodTest : public SimFormTest {};

std::vector<sim::SimPlayer> Renamed(int poll) {
    std::vector<sim::SimPlayer> players;
    for (int i = 0; i < kPlayers; ++i) {
        players.push_back({i, "r" + std::to_string(poll) + "_" + std::to_string(i), 0, 0, 50, i % 2,
                           "192.0.2.14:" + std::to_string(2000 + i)});
    }
    return players;
}

TEST_F(DesktopNoticeFloodTest, AWatchedAddressFloodStaysWithinTheLimits) {
    const QByteArray bus = qgetenv("TALLYHAWK_TEST_BUS");
    WriteRawBytes(dir / "players.notes",
                  "kind\tname or address\twatched\tnote\n"
                  "address\t192.0.2.14\tyes\t<b>ban evader</b> & co\n");
    sim::SimOptions options;
    options.HostName = "<Clan & Night> " + std::string(2000, 'N');
    TForm1& f = OpenLoggedIn(options);
    WatchTime now{};
    f.State().Shown().Watch.Clock = [&now] { return now; };
    for (int poll = 0; poll < kPolls; ++poll, now += 3s) {
        Server().SetRoster(Renamed(poll));
        f.Timer1Timer();
    }
    auto& notifier = *form->findChild<DesktopNotifier*>();
    // At 0 and at 60 s: five urgent ones and a summary.
    EXPECT_EQ(notifier.Handed(), 2 * (5 + 1));
    EXPECT_EQ(MemoLines("Memo2").filter("Watched, no notice (5 a minute at most): ").size(),
              kPolls);
    const QString status = Find<QLabel>("StatusWatch").text();
    EXPECT_TRUE(status.startsWith(
        QString("Watched: %1 without a notice, last r20_").arg(kPolls * kPlayers - 10)))
        << status.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifier.Unsettled() == 0; }, 5000));
    EXPECT_EQ(notifier.Taken(), bus == "taken" ? notifier.Handed() : 0);
}

}  // namespace
}  // namespace tallyhawk
