// A name in the server's code page, Windows-1252, from the datagram to the search: the
// simulator's "\x8Aimon" is "Šimon" in players.log's UTF-8, and `tallyhawk --history simon`
// finds it.
#include <QProcess>

#include "SimFormFixture.h"
#include "playerlog/LogFile.h"
#include "support/RosterEvents.h"

namespace tallyhawk {
namespace {

constexpr int kRunMs = 30000;

class ServerCodePageTest : public SimFormTest {};

TEST_F(ServerCodePageTest, NameInWindows1252IsLoggedInUtf8AndFoundWithoutItsAccent) {
    sim::SimOptions options;
    options.Players = 0;
    TForm1& f = OpenOnSim(options);
    f.Timer1Timer();  // an empty server first, so that the name joins
    Server().Join(
        "\x8Aimon \x9C"
        "dden",
        "192.0.2.7:1", 0);
    f.Timer1Timer();
    EXPECT_EQ(Cell("t", 1, 1), QStringLiteral("\u0160imon \u0153dden"));
    form.reset();  // the window's end writes what waits

    const std::filesystem::path log = PlayerLogFile(ConfigFile());
    bool joined = false;
    for (const std::vector<std::string>& row : PlayerLogRows(log)) {
        joined = joined || (row.size() > 5 && row[3] == "join" && row[5] == "Šimon œdden");
    }
    EXPECT_TRUE(joined) << ReadRawBytes(log);

    for (const char* search : {"simon", "SIMON OE", "Šimon"}) {
        QProcess program;
        program.start(QStringLiteral(TALLYHAWK_PROGRAM),
                      {QStringLiteral("--history"), QString::fromUtf8(search),
                       QStringLiteral("--players-log"), QString::fromStdString(log.string())});
        ASSERT_TRUE(program.waitForFinished(kRunMs)) << search;
        const QByteArray out = program.readAllStandardOutput();
        EXPECT_EQ(program.exitCode(), 0)
            << search << ": " << out.toStdString() << program.readAllStandardError().toStdString();
        EXPECT_TRUE(out.contains("player\tŠimon œdden\t")) << search << ": " << out.toStdString();
    }
}

}  // namespace
}  // namespace tallyhawk
