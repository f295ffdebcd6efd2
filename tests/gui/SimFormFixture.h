#pragma once
// The window polling a simulated game server on loopback. Ticks are run by hand.
#include "FormFixture.h"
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

    sim::SimServer& Server() { return sim->Server(); }
    QString Cell(const char* grid, int col, int row) const {
        return Find<QTableWidget>(grid).item(row - 1, col)
                   ? Find<QTableWidget>(grid).item(row - 1, col)->text()
                   : QString();
    }

    std::unique_ptr<SimFixture> sim;
};

}  // namespace tallyhawk
