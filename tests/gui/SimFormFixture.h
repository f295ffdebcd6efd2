#pragma once
// The window polling a simulated game server on loopback. Ticks are run by hand.
#include "FormFixture.h"
#include "net/UdpEndpoint.h"
#include "support/SimFixture.h"

namespace tallyhawk {

class SimFormTest : public FormTest {
  protected:
    // The server list: the simulator first, then a second entry that nobody answers.
    TForm1& OpenOnSim(sim::SimOptions options = {}) {
        sim = std::make_unique<SimFixture>(options);
        const std::string port = std::to_string(sim->Port());
        WriteRawBytes(ConfigFile(), "Sim\r\n127.0.0.1\r\n" + port +
                                        "\r\nLocal sim\r\nlocalhost\r\n" + port + "\r\n");
        return Open();
    }

    // The simulator with a console password, polled once so that u has its target, and logged
    // in through Button5; the simulator's records start empty.
    TForm1& OpenLoggedIn(sim::SimOptions options = {}) {
        if (options.Password.empty()) {
            options.Password = "rcon-pass";
        }
        TForm1& f = OpenOnSim(options);
        f.Timer1Timer();
        Find<QLineEdit>("Edit6").setText(QString::fromLatin1(options.Password.c_str()));
        f.Button5Click();
        EXPECT_TRUE(f.State().Shown().LoggedIn);
        Server().ClearRecords();
        return f;
    }

    // Returns once the simulator has handled all that was sent to it: it answers in order.
    void SyncWithSim() {
        UdpEndpoint probe;
        probe.SetHost("127.0.0.1");
        probe.SetPort(sim->Port());
        probe.Send("\\status\\");
        EXPECT_FALSE(probe.Receive().empty());
    }

    // The console commands the simulator took from a logged-in sender, without their "/".
    std::vector<std::string> Commands() {
        SyncWithSim();
        std::vector<std::string> texts;
        for (const sim::ConsoleRecord& record : Server().ConsoleRecords()) {
            if (record.What == sim::ConsoleRecord::Kind::Command) {
                texts.push_back(record.Text);
            }
        }
        return texts;
    }

    sim::SimServer& Server() { return sim->Server(); }
    QString Cell(const char* grid, int col, int row) const {
        return Find<QTableWidget>(grid).item(row - 1, col)
                   ? Find<QTableWidget>(grid).item(row - 1, col)->text()
                   : QString();
    }

    std::unique_ptr<SimFixture> sim;
};

}  // namespace tallyhawk
