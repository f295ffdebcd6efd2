#include "app/Settings.h"

#include <QCoreApplication>

namespace tallyhawk::settings {

namespace {

const QString kName = QStringLiteral("Tallyhawk");
// What Qt's settings use for a program that names no organization.
const QString kOldOrganization = QStringLiteral("Unknown Organization");

}  // namespace

void SetUp() {
    QCoreApplication::setOrganizationName(kName);
    QCoreApplication::setApplicationName(kName);
    TakeOverOldSettings();
}

// Without fallbacks: the organization's shared file ("Unknown Organization.conf", written by any
// program that names no organization) and the system-wide defaults are not this program's.
// On Windows Qt kept nothing for a program without an organization name, so nothing is found.
// The old file is left alone: an older copy of the program still reads it, and the folder is
// shared with those other programs. Since only an empty place takes it over, keeping it never
// brings old values back.
void TakeOverOldSettings() {
    QSettings now;
    now.setFallbacksEnabled(false);
    if (!now.allKeys().isEmpty()) {
        return;
    }
    QSettings old(QSettings::NativeFormat, QSettings::UserScope, kOldOrganization, kName);
    old.setFallbacksEnabled(false);
    const QStringList keys = old.allKeys();
    for (const QString& key : keys) {
        now.setValue(key, old.value(key));
    }
    if (!keys.isEmpty()) {
        now.sync();
    }
}

}  // namespace tallyhawk::settings
