/*
 * Opens the log belonging to a configuration file through the desktop, and reports through the
 * view if it is absent or cannot be opened.
 */
#include "app/OpenPlayersLog.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>
#include <system_error>

#include "playerlog/LogFile.h"

namespace tallyhawk {

void OpenPlayersLog(View& view, const std::filesystem::path& configFile) {
    const std::filesystem::path file = PlayerLogFile(configFile);
    std::error_code ec;
    // With an error code nothing is thrown, and a failed lookup counts as absent.
    if (!std::filesystem::exists(file, ec)) {
        view.ShowMessage(kNoPlayersLog);
        return;
    }
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    const QString path = QString::fromStdU16String((ec ? file : absolute).u16string());
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        view.ShowMessage(kPlayersLogNotOpened);
    }
}

}  // namespace tallyhawk
