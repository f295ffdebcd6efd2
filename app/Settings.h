#pragma once
// What the program keeps between runs, in Qt's settings for the user (QSettings, native format,
// user scope): ~/.config/Tallyhawk/Tallyhawk.conf on Linux ($XDG_CONFIG_HOME when set),
// HKEY_CURRENT_USER\Software\Tallyhawk\Tallyhawk on Windows. Every value has one typed key
// here: its name in the store, its type and what it reads as when never saved.
#include <QByteArray>
#include <QMetaType>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tallyhawk::settings {

template <typename T>
class Key {
  public:
    Key(const char* name, T fallback) : name_(QString::fromLatin1(name)), fallback_(fallback) {}

    const QString& Name() const { return name_; }
    bool Saved() const { return QSettings().contains(name_); }
    // The saved value; the fallback when none is saved or it cannot be read as a T.
    T Read() const {
        QVariant value = QSettings().value(name_);
        if (!value.isValid() || !value.convert(QMetaType::fromType<T>())) {
            return fallback_;
        }
        return value.value<T>();
    }
    // Written at once, so that a crash keeps it and another copy sees it.
    void Write(const T& value) const { QSettings().setValue(name_, value); }

  private:
    QString name_;
    T fallback_;
};

inline const Key<bool> kDesktopNotifications{"notifications/desktop", true};
inline const Key<QStringList> kLastReasons{"actions/lastReasons", {}};
inline const Key<int> kLastMinutes{"actions/lastMinutes", 60};
inline const Key<QByteArray> kPlayersWindowGeometry{"PlayersWindow/geometry", {}};
// The Servers window: its place and size, and its columns' widths and order of sorting.
inline const Key<QByteArray> kServersWindowGeometry{"ServersWindow/geometry", {}};
inline const Key<QByteArray> kServersWindowHeader{"ServersWindow/header", {}};
// Whether the servers of the list behind the shown one are polled at all.
inline const Key<bool> kPollOtherServers{"poll/otherServers", true};
// How often the servers behind the shown one are asked for their status, in seconds (5 to 300).
inline const Key<int> kOtherServersSeconds{"poll/otherServersSeconds", 15};
// The selected server, as config.cfg spells it (the code page's bytes).
inline const Key<QByteArray> kServerName{"server/name", {}};
inline const Key<QByteArray> kServerHost{"server/host", {}};
inline const Key<QByteArray> kServerPort{"server/port", {}};
// The repeated block (Memo3) and its interval in seconds (Edit9), as typed.
inline const Key<QString> kRepeatedCommands{"console/repeatedCommands", {}};
inline const Key<QString> kRepeatInterval{"console/repeatInterval", {}};
// The newest console commands sent, oldest first (console/KeptCommands.h says which).
inline const Key<QStringList> kSentCommands{"console/sentCommands", {}};
// Refuse an action or greeting whose datagram would carry a name RiskyName holds risky.
inline const Key<bool> kRefuseRiskyNames{"safety/refuseRiskyNames", true};

// Names the program (the X11 class too) and its settings' place, then takes over what an
// earlier version kept under Qt's "Unknown Organization". Called once the application object
// exists.
void SetUp();

// The keys an earlier version kept under "Unknown Organization" (it set no organization name),
// copied once, when the program's own place holds none; the old file stays as it is.
void TakeOverOldSettings();

}  // namespace tallyhawk::settings
