// The servers the window does not show are polled behind it: the window against three
// simulators on loopback, Alpha shown, Bravo and Charlie asked by the background poller every
// 5 s. Their joins reach players.log under their own host:port; a change of server leaves the
// old one polled, without a gap; the Servers window lists all three and chooses one.
#include <QAbstractItemModel>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <array>
#include <functional>

#include "FormFixture.h"
#include "app/ServersWindow.h"
#include "playerlog/LogFile.h"
#include "support/RosterEvents.h"
#include "support/SimFixture.h"

namespace tallyhawk {
namespace {

constexpr std::array<const char*, 3> kNames = {"Alpha", "Bravo", "Charlie"};

class ServersBehindTest : public FormTest {
  protected:
    TForm1& OpenOnThree() {
        std::string list;
        for (std::size_t i = 0; i < sims.size(); ++i) {
            sim::SimOptions options;
            options.Players = 2;
            options.HostName = std::string(kNames[i]) + " sim";
            sims[i] = std::make_unique<SimFixture>(options);
            list += std::string(kNames[i]) + "\r\n127.0.0.1\r\n" + Port(i) + "\r\n";
        }
        WriteRawBytes(ConfigFile(), list);
        pollOthers = true;
        settings::kOtherServersSeconds.Write(5);
        TForm1& f = Open();
        PickServer(0);
        return f;
    }

    std::string Port(std::size_t i) const { return std::to_string(sims[i]->Port()); }
    std::string Target(std::size_t i) const { return "127.0.0.1:" + Port(i); }

    // The log's lines of one server with one event, by name.
    std::vector<std::string> Named(std::size_t i, const std::string& event) const {
        std::vector<std::string> names;
        for (const auto& row : PlayerLogRows(PlayerLogFile(ConfigFile()))) {
            if (row.size() > 5 && row[2] == Target(i) && row[3] == event) {
                names.push_back(row[5]);
            }
        }
        return names;
    }

    // Keeps the window's loop running until done() or the time is up.
    static bool Within(std::chrono::milliseconds limit, const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            QTest::qWait(50);
        }
        return true;
    }

    std::array<std::unique_ptr<SimFixture>, 3> sims;
};

TEST_F(ServersBehindTest, EveryServerIsLoggedUnderItsOwnAddressAndStaysSoAfterASwitch) {
    TForm1& f = OpenOnThree();
    f.Timer1Timer();
    // Within one period and the reply's wait, each server behind the shown one was asked.
    ASSERT_TRUE(Within(std::chrono::seconds(9), [&] {
        return Named(1, "seen").size() == 2 && Named(2, "seen").size() == 2;
    }));
    EXPECT_EQ(Named(0, "seen").size(), 2u);
    EXPECT_EQ(f.State().SessionAt(1).LastSummary->HostName, "Bravo sim");
    EXPECT_GE(f.State().SessionAt(2).RoundTrip.count(), 0);

    sims[2]->Server().Join("Watcher", "192.0.2.9:5000", 0);
    ASSERT_TRUE(Within(std::chrono::seconds(9), [&] { return !Named(2, "join").empty(); }));
    EXPECT_EQ(Named(2, "join"), std::vector<std::string>{"Watcher"});

    // Alpha goes behind: no gap for it, and its next join is still logged.
    PickServer(1);
    f.Timer1Timer();
    for (const auto& row : PlayerLogRows(PlayerLogFile(ConfigFile()))) {
        EXPECT_FALSE(row.size() > 3 && row[3] == "gap") << row[2];
    }
    sims[0]->Server().Join("Later", "192.0.2.10:5000", 1);
    ASSERT_TRUE(Within(std::chrono::seconds(9), [&] { return !Named(0, "join").empty(); }));
    EXPECT_EQ(Named(0, "join"), std::vector<std::string>{"Later"});
    EXPECT_EQ(Named(1, "seen").size(), 2u) << "Bravo's players are not seen twice";

    // Who left a server while it was behind is among its recently left once it is shown.
    sims[2]->Server().Leave("Watcher");
    ASSERT_TRUE(Within(std::chrono::seconds(9), [&] { return !Named(2, "leave").empty(); }));
    PickServer(2);
    const auto left = f.State().Actions.Left.Within(std::chrono::steady_clock::now());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].Player.Name, "Watcher");
}

TEST_F(ServersBehindTest, TheServersWindowListsThemAllAndChoosesOneByEnter) {
    TForm1& f = OpenOnThree();
    f.Timer1Timer();
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    auto* window = f.findChild<ServersWindow*>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    auto& table = *window->findChild<QTableView*>(QStringLiteral("Servers"));
    EXPECT_EQ(table.model()->rowCount(), 3) << "filled as it opens";
    ASSERT_TRUE(Within(std::chrono::seconds(9), [&] {
        const QAbstractItemModel& rows = *table.model();
        int answered = 0;
        for (int row = 0; row < rows.rowCount(); ++row) {
            answered += rows.index(row, 2).data().toString() == "-" ? 0 : 1;  // the map
        }
        return rows.rowCount() == 3 && answered == 3;
    }));
    EXPECT_EQ(window->findChild<QSpinBox*>(QStringLiteral("OtherServersPeriod"))->value(), 5);

    table.setFocus();
    table.setCurrentIndex(table.model()->index(2, 0));
    QTest::keyClick(&table, Qt::Key_Return);
    EXPECT_EQ(f.State().ShownIndex(), 2);
    EXPECT_EQ(Find<QComboBox>("combo").currentIndex(), 2);
    EXPECT_EQ(Find<QLineEdit>("Edit2").text().toStdString(), Port(2));
}

}  // namespace
}  // namespace tallyhawk
