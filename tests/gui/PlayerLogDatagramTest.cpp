// The players log sends nothing: a scripted session sends the same datagrams in the same order
// whether the log is written or cannot be.
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SimFormFixture.h"
#include "playerlog/LogFile.h"
#include "support/RosterEvents.h"

namespace tallyhawk {
namespace {

class PlayerLogDatagramTest : public SimFormTest {};

TEST_F(PlayerLogDatagramTest, ScriptedSessionSendsTheSameDatagrams) {
    // The last status query is SyncWithSim's own probe.
    const std::vector<std::string> expected = {" \\status\\", " \\status\\", " /sv finger",
                                               " /say hi",    " \\status\\", " /sv finger",
                                               " \\status\\", " \\status\\"};
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "log written" : "log not writable");
        TempDir logs;
        sim::SimOptions options;
        options.LogFile = (logs / "sim.log").string();
        options.Password = "letmein";
        if (!writable) {
            std::filesystem::create_directory(PlayerLogFile(ConfigFile()));
        }
        TForm1& f = OpenOnSim(options);
        f.Timer1Timer();
        Find<QLineEdit>("Edit6").setText("letmein");
        f.Button5Click();
        Server().ChurnStep();
        f.Timer1Timer();
        Find<QLineEdit>("Edit7").setText("say hi");
        f.Button6Click();
        f.Button2Click();  // pause: a gap
        f.Button2Click();
        Server().ChurnStep();
        f.Timer1Timer();
        PickServer(1);  // another server: a gap, then seen
        f.Timer1Timer();
        SyncWithSim();
        EXPECT_EQ(ReceivedBySim(options.LogFile), expected);
        const auto events = std::filesystem::is_regular_file(PlayerLogFile(ConfigFile()));
        EXPECT_EQ(events, writable);
        form.reset();
        if (writable) {
            int gaps = 0;  // the pause, the change of server, the window's end
            for (const auto& row : PlayerLogRows(PlayerLogFile(ConfigFile()))) {
                gaps += row.size() > 3 && row[3] == "gap";
            }
            EXPECT_EQ(gaps, 3);
        }
        std::filesystem::remove_all(PlayerLogFile(ConfigFile()));
    }
}

}  // namespace
}  // namespace tallyhawk
