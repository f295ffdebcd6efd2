/*
 * Runs the real window against a simulated server for the benchmarks. Construction makes a scratch
 * folder, starts the server, writes a config naming its port and only then builds the window on
 * that file; destruction undoes these steps in reverse. The dialog handler is replaced meanwhile,
 * so a message box ends the run instead of blocking it.
 */
#include "SimWindow.h"

#include <QPlainTextEdit>
#include <QTableWidget>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

#include "app/Dialogs.h"
#include "app/IntervalTimer.h"

namespace tallyhawk {

namespace {

// A box would wait for a person forever; in a benchmark it can only mean something broke.
class NoDialogs : public Dialogs {
  public:
    void Message(QWidget*, const QString& text) override { Fail(text); }
    bool YesNo(QWidget*, const QString& text, const QString&) override {
        Fail(text);
        return false;
    }
    void ErrorReport(QWidget*, const QString& text) override { Fail(text); }

  private:
    // Does not return, so the false after it in YesNo never reaches a caller as an answer.
    [[noreturn]] static void Fail(const QString& text) {
        std::fprintf(stderr, "unexpected message box: %s\n", text.toLocal8Bit().constData());
        std::abort();
    }
};

NoDialogs noDialogs;

std::filesystem::path MakeScratchFolder() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto path = base / ("tallyhawk-bench-" + std::to_string(random()));
        // False means the name is already taken: the folder there is left alone and another random
        // name is tried.
        if (std::filesystem::create_directory(path)) {
            return path;
        }
    }
    throw std::runtime_error("Cannot create a temporary folder in " + base.string());
}

sim::SimOptions OnLoopback(int players, const std::string& password) {
    sim::SimOptions options;
    options.Password = password;
    options.Host = "127.0.0.1";
    // Port 0 leaves the choice of a free port to the system, so the config must be written from
    // server_.Port() after Start.
    options.Port = 0;
    options.Players = players;
    return options;
}

void WriteConfig(const std::filesystem::path& file, std::uint16_t port,
                 const std::vector<std::uint16_t>& others) {
    // Binary mode keeps each \r\n as written. A server takes three lines, so two others make nine
    // in all.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "Sim\r\n127.0.0.1\r\n" << port << "\r\n";
    for (std::size_t i = 0; i < others.size(); ++i) {
        out << "Other " << i + 1 << "\r\n127.0.0.1\r\n" << others[i] << "\r\n";
    }
    if (!out) {
        throw std::runtime_error("Cannot write " + file.string());
    }
}

}  // namespace

SimWindow::SimWindow(int players, const std::string& password,
                     const std::vector<std::uint16_t>& others)
    : dir_(MakeScratchFolder()), server_(OnLoopback(players, password)) {
    SetDialogs(&noDialogs);
    server_.Start();
    WriteConfig(dir_ / "config.cfg", server_.Port(), others);
    form_ = std::make_unique<TForm1>(dir_ / "config.cfg");
    form_->show();
    form_->findChild<IntervalTimer*>(QStringLiteral("Timer1"))->SetEnabled(false);
}

SimWindow::~SimWindow() {
    // The window goes first, while the server and the dialog handler it may still use exist.
    form_.reset();
    server_.Stop();
    SetDialogs(nullptr);
    // With an error_code a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

bool SimWindow::ShowsStatus() const {
    const auto* memo = form_->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    const auto* grid = form_->findChild<QTableWidget*>(QStringLiteral("t"));
    return memo->blockCount() == 11 && memo->toPlainText().startsWith("Info of server :") &&
           grid->item(0, 1) != nullptr && !grid->item(0, 1)->text().isEmpty();
}

}  // namespace tallyhawk
