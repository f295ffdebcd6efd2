#pragma once
// igi2-sim as a process of its own on 127.0.0.1, on a port the system picks: its standard
// input is a pipe from the test, its output goes to a file the test reads.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace tallyhawk {

class SimProcess {
  public:
    // args come after --host 127.0.0.1 --port 0; throws std::runtime_error when it does not
    // start listening within five seconds.
    explicit SimProcess(const std::vector<std::string>& args);
    ~SimProcess();  // says "quit" and waits for the end
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    std::uint16_t Port() const { return port_; }
    void Say(const std::string& line);  // one line on its standard input
    void Signal(const char* name);      // e.g. "USR1", through the shell's kill
    // Whether its output (stdout and stderr) holds text at least `times` times within five
    // seconds.
    bool WaitForOutput(const std::string& text, int times = 1) const;
    int Occurrences(const std::string& text) const;  // of text in its output so far
    std::string Output() const;
    int Quit();  // says "quit" and returns its exit code
    std::filesystem::path File(const std::string& name) const { return dir_ / name; }

    static const char* Binary();  // the igi2-sim of this build

  private:
    TempDir dir_;
    std::FILE* input_ = nullptr;
    std::uint16_t port_ = 0;
    std::string pid_;
};

// The exit code of a shell command line, and its standard output in out.
int RunCommand(const std::string& line, std::string& out);

// text in single quotes for the shell.
std::string ShellQuoted(const std::string& text);

}  // namespace tallyhawk
