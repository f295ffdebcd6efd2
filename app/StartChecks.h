#pragma once
// What the program checks before the window system is reached, so that a start without a
// display, or with a wrong option, ends with a line in plain words instead of Qt's abort.
#include <QCommandLineParser>
#include <QString>
#include <optional>

namespace tallyhawk {

// Qt's own options (-platform, -style, -display, ...), hidden from the help, so that a command
// line can be checked before the application object takes them out.
void AddQtOptions(QCommandLineParser& parser);

// Where windows need a display server: the line to print when none is named (DISPLAY,
// WAYLAND_DISPLAY) and no platform was chosen (-platform, QT_QPA_PLATFORM).
std::optional<QString> MissingDisplay(const QCommandLineParser& parser);

// While one lives, Qt failing to start its platform plugin prints one line and ends the program
// with exit 1 instead of aborting; Qt's other messages meanwhile are passed on when it ends.
// Qt's own text ("Reinstalling the application may fix this problem") misleads for a display
// that is not there, which is the usual cause.
class PlatformFailureReport {
  public:
    PlatformFailureReport();
    ~PlatformFailureReport();
    PlatformFailureReport(const PlatformFailureReport&) = delete;
    PlatformFailureReport& operator=(const PlatformFailureReport&) = delete;
};

}  // namespace tallyhawk
