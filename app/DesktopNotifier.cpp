#include "app/DesktopNotifier.h"

#include "app/NotificationSwitch.h"
#include "model/NoticeFit.h"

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
    // 80 and 300 characters first, as everywhere; the balloon's own fields may cut further.
    // Its text is plain, so nothing is escaped.
    const Notice fitted = FitNotice(notice);
    ++handed_;
    Settle(channel_->tray.Show(fitted.Title, fitted.Body, fitted.Urgent) ==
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

// Whether the service reads the body as markup, so that "<", ">" and "&" must be escaped; a
// service that does not say is taken to read it so, since an escape shown is harmless.
bool BodyIsMarkup(const QDBusConnection& bus) {
    const QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService,
                                                             QStringLiteral("GetCapabilities"));
    const QDBusMessage answer = bus.call(call, QDBus::Block, kAnswerTimeoutMs);
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) {
        return true;
    }
    return answer.arguments().front().toStringList().contains(QStringLiteral("body-markup"));
}

// The title (the summary) is plain text by the protocol; only the body may be markup.
QDBusMessage NotifyCall(const Notice& notice, bool markup) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    const QVariantMap hints{
        {QStringLiteral("urgency"), QVariant::fromValue<uchar>(notice.Urgent ? 2 : 1)},
        {QStringLiteral("desktop-entry"), kAppId},
    };
    const std::string body = markup ? EscapeMarkup(notice.Body) : notice.Body;
    call << QStringLiteral("Tallyhawk") << 0u << kAppId << QString::fromUtf8(notice.Title)
         << QString::fromUtf8(body) << QStringList() << hints
         << (notice.Urgent ? kUrgentExpireMs : kExpireMs);
    return call;
}

}  // namespace

// The bus is reached on a thread of its own, since connecting waits for the bus's greeting and
// the service's capabilities; notices made meanwhile wait for it.
struct DesktopNotifier::Channel {
    enum class State { Idle, Connecting, Connected, NoBus };
    State state = State::Idle;
    QDBusConnection bus{QString()};
    bool markup = true;
    std::vector<Notice> waiting;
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
            const bool readsMarkup = !found.isConnected() || BodyIsMarkup(found);
            QMetaObject::invokeMethod(
                &owner,
                [&owner, found, readsMarkup] {
                    owner.channel_->Connected(owner, found, readsMarkup);
                },
                Qt::QueuedConnection);
        });
    }

    void Connected(DesktopNotifier& owner, const QDBusConnection& found, bool readsMarkup) {
        bus = found;
        markup = readsMarkup;
        state = bus.isConnected() ? State::Connected : State::NoBus;
        std::vector<Notice> notices;
        notices.swap(waiting);
        for (const Notice& notice : notices) {
            if (state == State::Connected) {
                Send(owner, NotifyCall(notice, markup));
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

bool DesktopNotifier::Show(const Notice& notice) {
    if (!DesktopNotificationsOn()) {
        return false;
    }
    Channel& c = *channel_;
    const Notice fitted = FitNotice(notice);
    ++handed_;
    if (c.state == Channel::State::Connected) {
        c.Send(*this, NotifyCall(fitted, c.markup));
    } else if (c.state != Channel::State::NoBus && c.waiting.size() < kMostWaiting) {
        c.waiting.push_back(fitted);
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
