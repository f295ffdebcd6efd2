/*
 * Redirects Qt's per-user settings by path alone, and ties a scratch folder's lifetime to a
 * function-local static.
 */
#include "ScratchSettings.h"

#include <QSettings>
#include <QString>

#include "support/TempDir.h"

namespace tallyhawk {

void UseSettingsFolder(const std::filesystem::path& folder) {
    // UTF-16 carries the folder's name into QString whatever the narrow encoding is.
    const QString path = QString::fromStdU16String(folder.u16string());
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, path);
    }
}

const std::filesystem::path& RunSettingsFolder() {
    static const TempDir run;
    return run.Path();
}

}  // namespace tallyhawk
