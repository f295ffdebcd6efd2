/*
 * Passes notices to the desktop and counts how each attempt ended. On Windows the result is known
 * at once. Elsewhere the first notice starts a connection to the session bus, notices queue until
 * it is there, and later ones are sent directly, their answers arriving through the event loop.
 * The channel's state is touched only on the notifier's own thread, so it has no lock.
 */
#include "app/DesktopNotifier.h"

#include "app/NotificationSwitch.h"

#ifdef _WIN32
#include "os/TrayNotice.h"
#else
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QVariantMap>
#include <thread>
#include <vector>
#endif

namespace tallyhawk {

#ifdef _WIN32

// One path for every Windows build: the balloon of the OS layer, which the core tests reach.
struct DesktopNotifier::Channel {
    TrayNotice tray;
};

bool DesktopNotifier::Show(const Notice& notice) {
    if (!DesktopNotificationsOn()) {
        return false;
    }
    Settle(channel_->tray.Show(notice.Title, notice.Body, notice.Urgent) ==
           TrayNoticeResult::Shown);
    return true;
}

int DesktopNotifier::Unsettled() const {
    return 0;
}

#else

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kAppId = QStringLiteral("io.github.tallyhawk.Tallyhawk");  // icon, menu entry
constexpr int kExpireMs = 10000;        // long enough to read two lines
constexpr int kUrgentExpireMs = 0;      // a watched player's join stays until dismissed
constexpr int kAnswerTimeoutMs = 5000;  // the service's answer; nobody waits for it
// While the bus is being reached, a 17th notice is dropped, not queued.
constexpr std::size_t kMostWaiting = 16;

QDBusMessage NotifyCall(const Notice& notice) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    // The service expects the urgency as a D-Bus byte, hence uchar; a plain int would travel as
    // another type.
    const QVariantMap hints{
        {QStringLiteral("urgency"), QVariant::fromValue<uchar>(notice.Urgent ? 2 : 1)},
        {QStringLiteral("desktop-entry"), kAppId},
    };
    // Order and types form the call's signature, so the 0 must stay unsigned; it means that no
    // earlier notice is replaced.
    call << QStringLiteral("Tallyhawk") << 0u << kAppId << QString::fromUtf8(notice.Title)
         << QString::fromUtf8(notice.Body) << QStringList() << hints
         << (notice.Urgent ? kUrgentExpireMs : kExpireMs);
    return call;
}

}  // namespace

// The bus is reached on a thread of its own, since connecting waits for the bus's greeting;
// notices made meanwhile wait for it.
struct DesktopNotifier::Channel {
    enum class State { Idle, Connecting, Connected, NoBus };
    State state = State::Idle;
    QDBusConnection bus{QString()};
    std::vector<QDBusMessage> waiting;
    int unanswered = 0;
    std::thread connector;

    ~Channel() {
        // Destroying a thread that is still joinable ends the program, and this one uses the owner
        // until it finishes. Closing may therefore wait for the bus's greeting.
        if (connector.joinable()) {
            connector.join();
        }
    }

    void Connect(DesktopNotifier& owner) {
        state = State::Connecting;
        connector = std::thread([&owner] {
            const QDBusConnection found = QDBusConnection::sessionBus();
            // Queued, so Connected runs on the owner's thread and not on this one.
            QMetaObject::invokeMethod(
                &owner, [&owner, found] { owner.channel_->Connected(owner, found); },
                Qt::QueuedConnection);
        });
    }

    void Connected(DesktopNotifier& owner, const QDBusConnection& found) {
        bus = found;
        state = bus.isConnected() ? State::Connected : State::NoBus;
        // Emptied in either case: without a bus the waiting notices are dropped, counted neither
        // as taken nor as refused.
        std::vector<QDBusMessage> calls;
        calls.swap(waiting);
        for (const QDBusMessage& call : calls) {
            if (state == State::Connected) {
                Send(owner, call);
            }
        }
    }

    void Send(DesktopNotifier& owner, const QDBusMessage& call) {
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kAnswerTimeoutMs), &owner);
        ++unanswered;
        // Also fires on an error or timeout, so a call cannot stay unanswered for good.
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &owner,
                         [this, &owner, watcher] {
                             --unanswered;
                             owner.Settle(!watcher->isError());
                             watcher->deleteLater();
                         });
    }
};

// True means only that notifications are on, even when the notice is dropped because the queue is
// full or there is no bus.
bool DesktopNotifier::Show(const Notice& notice) {
    if (!DesktopNotificationsOn()) {
        return false;
    }
    Channel& c = *channel_;
    if (c.state == Channel::State::Connected) {
        c.Send(*this, NotifyCall(notice));
    } else if (c.state != Channel::State::NoBus && c.waiting.size() < kMostWaiting) {
        c.waiting.push_back(NotifyCall(notice));
        if (c.state == Channel::State::Idle) {
            c.Connect(*this);
        }
    }
    return true;
}

int DesktopNotifier::Unsettled() const {
    return static_cast<int>(channel_->waiting.size()) + channel_->unanswered;
}

#endif

DesktopNotifier::DesktopNotifier(QObject* parent)
    : QObject(parent), channel_(std::make_unique<Channel>()) {}

// Defined here because unique_ptr needs the complete Channel to delete it.
DesktopNotifier::~DesktopNotifier() = default;

void DesktopNotifier::Settle(bool taken) {
    ++(taken ? taken_ : refused_);
}

}  // namespace tallyhawk
