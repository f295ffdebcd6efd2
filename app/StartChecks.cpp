/*
 * Deals with start failures that come before a window exists. The first two functions need only a
 * command-line parser, not an application object. PlatformFailureReport then installs HoldOrEnd,
 * which collects Qt's messages until a fatal one ends the process, or until the destructor puts
 * the earlier handler back and replays them. The collected list and the earlier handler are shared
 * by the whole program, so only one report may live at a time.
 */
#include "app/StartChecks.h"

#include <QByteArray>
#include <QList>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace tallyhawk {

namespace {

// Qt 6's options as QGuiApplication, QApplication and the xcb plugin read them.
constexpr const char* kQtOptionsWithValue =
    "platform platformpluginpath platformtheme plugin qwindowgeometry geometry qwindowicon icon "
    "qwindowtitle title session display name visual style stylesheet qmljsdebugger dialogs "
    "fontengine";
constexpr const char* kQtFlags = "reverse widgetcount testability nograb dograb sync qdevel";

struct Held {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Guards held, since Qt may call a message handler from whichever thread logs. Reason takes no
// lock itself and relies on HoldOrEnd holding it.
std::mutex heldMutex;
QList<Held> held;
QtMessageHandler previous = nullptr;

// The first thing the platform plugin said, such as "could not connect to display :99".
QString Reason() {
    for (const Held& message : held) {
        if (message.type != QtDebugMsg && message.category.startsWith("qt.qpa")) {
            return message.text;
        }
    }
    return QStringLiteral("Qt could not start its platform plugin");
}

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const std::lock_guard lock(heldMutex);
    if (type != QtFatalMsg) {
        // The category in the context is a bare pointer, so its bytes are copied to outlast this
        // call.
        held.append({type, QByteArray(context.category), text});
        return;
    }
    const QString line =
        QStringLiteral("tallyhawk: no display could be opened (%1)\n").arg(Reason());
    std::fputs(line.toLocal8Bit().constData(), stderr);
    // std::_Exit runs no destructors and need not flush stdio, so the line is pushed out first.
    std::fflush(stderr);
    std::_Exit(1);  // what qFatal would do next is abort, with a core dump
}

void PassOn(const Held& message) {
    // Logging anew keeps the category and level but not the source position. The "%s" formats
    // below keep a percent sign in a message from being read as a placeholder.
    const QMessageLogger logger(nullptr, 0, nullptr, message.category.constData());
    switch (message.type) {
        case QtDebugMsg:
            logger.debug("%s", qUtf8Printable(message.text));
            break;
        case QtInfoMsg:
            logger.info("%s", qUtf8Printable(message.text));
            break;
        case QtWarningMsg:
            logger.warning("%s", qUtf8Printable(message.text));
            break;
        default:
            logger.critical("%s", qUtf8Printable(message.text));
            break;
    }
}

}  // namespace

void AddQtOptions(QCommandLineParser& parser) {
    for (const bool withValue : {true, false}) {
        const QString names = QString::fromLatin1(withValue ? kQtOptionsWithValue : kQtFlags);
        for (const QString& name : names.split(QLatin1Char(' '))) {
            // An option with a value name takes the next argument along, so in "-platform
            // offscreen" the second word is not left over as a positional argument.
            QCommandLineOption option(name, QString(),
                                      withValue ? QStringLiteral("value") : QString());
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
        }
    }
}

std::optional<QString> MissingDisplay(const QCommandLineParser& parser) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // A variable that is set but empty counts as not set. The parser must already have parsed the
    // command line with the options from AddQtOptions, or "platform" is unknown to it.
    const auto set = [](const char* name) { return !qEnvironmentVariableIsEmpty(name); };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("QT_QPA_PLATFORM") &&
        !parser.isSet(QStringLiteral("platform"))) {
        return QStringLiteral("tallyhawk: no display (DISPLAY or WAYLAND_DISPLAY is not set)\n");
    }
#else
    (void)parser;
#endif
    return std::nullopt;
}

PlatformFailureReport::PlatformFailureReport() {
    previous = qInstallMessageHandler(&HoldOrEnd);
}

PlatformFailureReport::~PlatformFailureReport() {
    // The handler goes back before the replay; otherwise PassOn's messages would land in held
    // again.
    qInstallMessageHandler(previous);
    QList<Held> messages;
    {
        // The list is swapped out under the lock and replayed without it, so a handler that takes
        // time or logs itself does not block other threads here.
        const std::lock_guard lock(heldMutex);
        messages.swap(held);
    }
    for (const Held& message : messages) {
        PassOn(message);
    }
}

}  // namespace tallyhawk
