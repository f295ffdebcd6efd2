#include "support/SimProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <regex>
#include <stdexcept>
#include <thread>

#ifdef _WIN32
#define popen _popen
#define pclose _pclose
#else
#include <sys/wait.h>
#endif

namespace tallyhawk {

namespace {

using namespace std::chrono_literals;

int ExitCode(int status) {
#ifdef _WIN32
    return status;
#else
    // The wait status packs more than the exit code; a process ended by a signal has none and
    // gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

template <typename Check>
bool WaitUntil(Check check) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // The check runs before the clock is looked at, so it is made at least once and once more
    // after the last sleep.
    while (!check()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

}  // namespace

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        // Nothing can be escaped inside single quotes, so a quote closes the text, adds an escaped
        // quote and opens it again: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

int RunCommand(const std::string& line, std::string& out) {
    std::FILE* pipe = popen(line.c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    char buffer[4096];
    // Reads to the end of the output before pclose, so the command cannot block on a full pipe.
    // The bytes are appended to what out already holds.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        out.append(buffer, n);
    }
    return ExitCode(pclose(pipe));
}

const char* SimProcess::Binary() {
    return IGI2_SIM_PATH;
}

SimProcess::SimProcess(const std::vector<std::string>& args) {
#ifndef _WIN32
    // A simulator that has already ended must fail a test, not kill it through its pipe.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    // The shell gives its own process number, then becomes the simulator.
    std::string line = "echo $$ >" + ShellQuoted(File("pid").string()) + "; exec " +
                       ShellQuoted(Binary()) + " --host 127.0.0.1 --port 0";
    for (const auto& arg : args) {
        line += " " + ShellQuoted(arg);
    }
    // The pipe runs only towards the simulator, so both output streams go to a file.
    line += " >" + ShellQuoted(File("out").string()) + " 2>&1";
    input_ = popen(line.c_str(), "w");
    if (input_ == nullptr) {
        throw std::runtime_error("cannot start " + line);
    }
    const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
    std::smatch match;
    // Declared outside the lambda because match points into this string and is read after the
    // wait.
    std::string out;
    if (!WaitUntil([&] {
            out = Output();
            return std::regex_search(out, match, listening);
        })) {
        // A constructor that throws gets no destructor call, so the pipe must be closed and the
        // process waited for here.
        Quit();
        throw std::runtime_error("the simulator did not start: " + out);
    }
    port_ = static_cast<std::uint16_t>(std::stoi(match[1]));
    // The shell wrote this file before it became the simulator, so it is complete once the
    // listening line has appeared.
    pid_ = ReadRawBytes(File("pid"));
    while (!pid_.empty() && (pid_.back() == '\n' || pid_.back() == '\r')) {
        pid_.pop_back();
    }
}

SimProcess::~SimProcess() {
    Quit();
}

void SimProcess::Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), input_);
    // Without the flush the line would stay in the stdio buffer and the simulator would not see it
    // yet.
    std::fflush(input_);
}

void SimProcess::Signal(const char* name) {
    std::string ignored;
    RunCommand(std::string("kill -") + name + " " + pid_, ignored);
}

bool SimProcess::WaitForOutput(const std::string& text, int times) const {
    return WaitUntil([&] { return Occurrences(text) >= times; });
}

int SimProcess::Occurrences(const std::string& text) const {
    const std::string out = Output();
    int found = 0;
    for (auto at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) {
        ++found;
    }
    return found;
}

std::string SimProcess::Output() const {
    // The first polls may come before the shell has created the file; that counts as no output
    // yet.
    return std::filesystem::exists(File("out")) ? ReadRawBytes(File("out")) : std::string();
}

int SimProcess::Quit() {
    // After a first Quit the pointer is null, so a later call, such as the destructor's, does
    // nothing and returns -1.
    if (input_ == nullptr) {
        return -1;
    }
    Say("quit");
    const int status = pclose(input_);
    input_ = nullptr;
    return ExitCode(status);
}

}  // namespace tallyhawk
