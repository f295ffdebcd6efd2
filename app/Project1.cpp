// Program entry: the command line, the application object, its title, the main window and the
// message loop.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/Application.h"
#include "app/Dialogs.h"
#include "app/FirstStatusHook.h"
#include "app/Settings.h"
#include "app/StartChecks.h"
#include "app/StopRequestWatch.h"
#include "app/Unit1.h"
#ifndef TALLYHAWK_NO_ALERT_NETWORK
#include "app/QtAlertTransport.h"
#endif
#include "alerts/AlertCenter.h"
#include "alerts/TestAlert.h"
#include "history/HistoryCommand.h"
#include "os/StopRequests.h"
#include "program/Handlers.h"
#include "record/Recorder.h"
#ifdef TALLYHAWK_STORE
#include "os/Terminal.h"
#include "store/ImportLog.h"
#include "store/StoreConfig.h"
#include "store/StoreHistory.h"
#include "store/StoreInit.h"
#endif
#include "record/RecorderService.h"

namespace {

constexpr int kUsageError = 2;  // as other command-line tools say "wrong usage"
const QString kProgram = QStringLiteral("tallyhawk");
const QString kDesktopId = QStringLiteral("io.github.tallyhawk.Tallyhawk");

void Print(std::FILE* to, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), to);
}

// The program's own options. Qt's (-platform, -style, ...) are taken out by the application
// object, so they are read as long options too: "-reverse" must not read as -r -e -v.
struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the version and exit.")};
    // The menu's launcher shows why it could not start the program.
    QCommandLineOption showError{QStringLiteral("show-error"),
                                 QStringLiteral("Show text in an error box and exit."),
                                 QStringLiteral("text")};

    QCommandLineOption history{
        QStringLiteral("history"),
        QStringLiteral("Print the players of the players log whose name or address contains "
                       "text (any case, accents ignored), each followed by its sessions, and "
                       "exit: 0 when some match, 1 when none, 2 when the log cannot be read. "
                       "Needs no display."),
        QStringLiteral("text")};
    QCommandLineOption playersLog{
        QStringLiteral("players-log"),
        QStringLiteral("The players log --history reads, instead of players.log in the "
                       "current folder."),
        QStringLiteral("file")};

    QCommandLineOption record{
        QStringLiteral("record"),
        QStringLiteral("Poll every server of the list without a window and until ended "
                       "(SIGTERM, SIGINT, SIGHUP), logging players to players.log beside it; "
                       "notices and console lines go to stderr, one line each. Needs no "
                       "display.")};
    QCommandLineOption config{QStringLiteral("config"),
                              QStringLiteral("The server list --record reads, instead of "
                                             "config.cfg in the current folder."),
                              QStringLiteral("file")};
    QCommandLineOption quiet{QStringLiteral("quiet"),
                             QStringLiteral("With --record: notices only, no console lines.")};
    QCommandLineOption period{
        QStringLiteral("period"),
        QStringLiteral("With --record: seconds between two polls of a server, 5 to 300 "
                       "(10 by default)."),
        QStringLiteral("seconds")};
    QCommandLineOption passwords{
        QStringLiteral("passwords"),
        QStringLiteral("With --record: console passwords, lines of host:port, a tab and the "
                       "password, in a file only its owner may read; those servers are logged "
                       "in to and their players' addresses logged."),
        QStringLiteral("file")};

#ifdef TALLYHAWK_STORE
    QCommandLineOption storeInit{
        QStringLiteral("store-init"),
        QStringLiteral("Create the schema of the shared store that store.cfg beside the server "
                       "list names (a PostgreSQL connection string, in a file only its owner "
                       "may read), or bring it up to this version, and exit. Needs no "
                       "display.")};
    QCommandLineOption import{
        QStringLiteral("import"),
        QStringLiteral("Load a players log into the shared store of store.cfg and exit; lines "
                       "the store holds already are left alone, so it may run again. Needs no "
                       "display."),
        QStringLiteral("file")};
#endif
    QCommandLineOption install{
        QStringLiteral("install"),
        QStringLiteral("With --record, on Windows: register the service TallyhawkRecorder, "
                       "started with the machine, recording with these options (the files "
                       "made absolute), and exit.")};
    QCommandLineOption uninstall{
        QStringLiteral("uninstall"),
        QStringLiteral("With --record, on Windows: stop and remove the service "
                       "TallyhawkRecorder, and exit.")};

    // On the command line the service is registered with (record/RecorderService.h).
    QCommandLineOption service{QStringLiteral("service"),
                               QStringLiteral("With --record: started by the service manager.")};
    QCommandLineOption testAlert{
        QStringLiteral("test-alert"),
        QStringLiteral("Send one test message to the output called name of alerts.cfg (beside "
                       "--config's list, or in the current folder), print the service's HTTP "
                       "status and answer and exit: 0 on 2xx, 1 otherwise. Needs no display."),
        QStringLiteral("name")};

    bool RecordAsked() const {
        return parser.isSet(record) || parser.isSet(config) || parser.isSet(quiet) ||
               parser.isSet(period) || parser.isSet(passwords) || parser.isSet(install) ||
               parser.isSet(uninstall) || parser.isSet(service);
    }

    // withQt: Qt's own options are known too, for a check before the application object
    // takes them out.
    explicit CommandLine(bool withQt = false) {
        parser.setApplicationDescription(QStringLiteral(
            "Watch IGI-2 game servers and send them console commands.\n"
            "The server list is config.cfg in the current folder; it is written with three\n"
            "servers on this computer when it is missing. Qt's own options, such as\n"
            "-platform and -style, are taken as well."));
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        showError.setFlags(QCommandLineOption::HiddenFromHelp);
        service.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOptions({help, version, history, playersLog, record, config, quiet, period,
                           passwords, testAlert, install, uninstall, service, showError});
#ifdef TALLYHAWK_STORE
        parser.addOptions({storeInit, import});
#endif
        if (withQt) {
            tallyhawk::AddQtOptions(parser);
        }
    }

    // False on an unknown option or any argument: Refuse tells which.
    bool Parse(const QStringList& args) {
        return parser.parse(args) && parser.positionalArguments().isEmpty();
    }

    void Refuse(const QString& usage) const {
        const QString error = parser.errorText().isEmpty()
                                  ? QStringLiteral("Unexpected argument '%1'.")
                                        .arg(parser.positionalArguments().constFirst())
                                  : parser.errorText();
        Print(stderr, kProgram + QStringLiteral(": ") + error + QStringLiteral("\n\n") + usage);
    }

    QString Usage() const {
        return parser.helpText().replace(QStringLiteral("<executable_name>"), kProgram);
    }
};

QStringList Arguments(int argc, char* argv[]) {
    QStringList args;
    for (int i = 0; i < argc; ++i) {
        args << QString::fromLocal8Bit(argv[i]);
    }
    return args;
}

// The history is plain text on the terminal: no application object, no display.
int PrintHistory(const CommandLine& line, const QString& usage) {
    if (!line.parser.isSet(line.history)) {
        Print(stderr,
              QStringLiteral("tallyhawk: --players-log is read by --history only.\n\n") + usage);
        return kUsageError;
    }
    const QString file = line.parser.isSet(line.playersLog) ? line.parser.value(line.playersLog)
                                                            : QStringLiteral("players.log");
    std::ios::sync_with_stdio(false);
    const std::filesystem::path log(file.toStdU16String());
    const std::string text = line.parser.value(line.history).toStdString();
#ifdef TALLYHAWK_STORE
    // A folder with the clan's store asks the store, not its own log.
    if (const auto store = tallyhawk::StoreConfigBeside(log); std::filesystem::exists(store)) {
        return tallyhawk::RunStoreHistoryCommand(text, store, std::cout, std::cerr);
    }
#endif
    return tallyhawk::RunHistoryCommand(text, log, std::cout, std::cerr);
}

std::shared_ptr<tallyhawk::AlertTransport> AlertTransport() {
#ifdef TALLYHAWK_NO_ALERT_NETWORK
    return nullptr;
#else
    return std::make_shared<tallyhawk::QtAlertTransport>();
#endif
}

// The recorder is plain text on stderr: no application object, no display.
int Record(const CommandLine& line, const QString& usage) {
    const auto refuse = [&](const QString& why) {
        Print(stderr, QStringLiteral("tallyhawk: ") + why + QStringLiteral("\n\n") + usage);
        return kUsageError;
    };
    if (!line.parser.isSet(line.record)) {
        return refuse(
            QStringLiteral("--config, --quiet, --period, --passwords, --install and "
                           "--uninstall are read by --record only."));
    }
    tallyhawk::RecordOptions options;
    if (line.parser.isSet(line.config)) {
        options.ConfigFile = std::filesystem::path(line.parser.value(line.config).toStdU16String());
    }
    options.Quiet = line.parser.isSet(line.quiet);
    if (line.parser.isSet(line.period)) {
        bool number = false;
        const int seconds = line.parser.value(line.period).toInt(&number);
        if (!number || seconds < tallyhawk::kRecordPeriodMin ||
            seconds > tallyhawk::kRecordPeriodMax) {
            return refuse(QStringLiteral("--period takes whole seconds from 5 to 300."));
        }
        options.Period = std::chrono::seconds(seconds);
    }
    if (line.parser.isSet(line.passwords)) {
        options.Passwords =
            std::filesystem::path(line.parser.value(line.passwords).toStdU16String());
    }
    if (line.parser.isSet(line.install) && line.parser.isSet(line.uninstall)) {
        return refuse(QStringLiteral("--install and --uninstall cannot go together."));
    }
    if (line.parser.isSet(line.install)) {
        return tallyhawk::InstallRecorderService(options, std::cerr);
    }
    if (line.parser.isSet(line.uninstall)) {
        return tallyhawk::UninstallRecorderService(std::cerr);
    }
    // The alerts' network thread needs an application object, which needs no display.
    int argc = 1;
    char name[] = "tallyhawk";
    char* argv[] = {name, nullptr};
    const QCoreApplication app(argc, argv);
    options.Alerts = AlertTransport();
    // Windows' service manager starts the registered command line; from a console it records.
    if (line.parser.isSet(line.service)) {
        if (const std::optional<int> status = tallyhawk::RecordAsService(options, std::cerr)) {
            return *status;
        }
    }
    return tallyhawk::RunRecorder(options, std::cerr);
}

#ifdef TALLYHAWK_STORE
// The store's file lies beside the server list: --config's, else config.cfg here.
std::filesystem::path StoreFile(const CommandLine& line) {
    const QString config = line.parser.isSet(line.config) ? line.parser.value(line.config)
                                                          : QStringLiteral("config.cfg");
    return tallyhawk::StoreConfigBeside(std::filesystem::path(config.toStdU16String()));
}
#endif

int TestAlert(const CommandLine& line) {
    const std::filesystem::path list =
        line.parser.isSet(line.config)
            ? std::filesystem::path(line.parser.value(line.config).toStdU16String())
            : std::filesystem::path("config.cfg");
    int argc = 1;
    char name[] = "tallyhawk";
    char* argv[] = {name, nullptr};
    const QCoreApplication app(argc, argv);
    const std::shared_ptr<tallyhawk::AlertTransport> transport = AlertTransport();
    if (!transport) {
        Print(stderr, QStringLiteral("tallyhawk: this build sends no alerts.\n"));
        return 1;
    }
    return tallyhawk::RunTestAlert(tallyhawk::AlertsFileBeside(list),
                                   line.parser.value(line.testAlert).toStdString(), transport,
                                   std::cout);
}

// The icon rendered from the project's SVG at build time; on X11 it becomes _NET_WM_ICON.
QIcon WindowIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

// The window until it closes; its last lines are written when it goes, and on the ends that
// skip its going (os/StopRequests.h, app/Application.h).
int RunWindow(const tallyhawk::StopRequestWatch& stops, const QElapsedTimer& sinceMain) {
    tallyhawk::TForm1 Form1;
    Form1.setObjectName(QStringLiteral("Form1"));
    const tallyhawk::ProgramEndWork lastLines(
        [&Form1] { tallyhawk::LogProgramEnd(Form1.State()); });
    if (Form1.TerminationRequested() || stops.Requested()) {
        return 0;  // start-up already asked to end; its messages have been shown
    }
    tallyhawk::ArmFirstStatusHook(Form1, sinceMain);
    Form1.show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    CommandLine line(true);
    // Help, version and wrong options need no display, so they are answered before the window
    // system is reached; so is a start without a display.
    const bool accepted = line.Parse(Arguments(argc, argv));
    if (line.parser.isSet(line.help)) {
        Print(stdout, line.Usage());
        return 0;
    }
    if (line.parser.isSet(line.version)) {
        Print(stdout, kProgram + QStringLiteral(" " TALLYHAWK_VERSION "\n"));
        return 0;
    }
    // Qt names the program "<executable_name>" until the application object exists.
    const QString usage = line.Usage();
    if (!accepted) {
        line.Refuse(usage);
        return kUsageError;
    }
    if (line.parser.isSet(line.history) || line.parser.isSet(line.playersLog)) {
        return PrintHistory(line, usage);
    }
#ifdef TALLYHAWK_STORE
    if (line.parser.isSet(line.storeInit)) {
        return tallyhawk::RunStoreInit(StoreFile(line), std::cout, std::cerr);
    }
    if (line.parser.isSet(line.import)) {
        return tallyhawk::RunImportCommand(
            StoreFile(line), std::filesystem::path(line.parser.value(line.import).toStdU16String()),
            tallyhawk::IsTerminal(stderr), std::cout, std::cerr);
    }
#endif
    if (line.parser.isSet(line.testAlert)) {
        return TestAlert(line);
    }
    if (line.RecordAsked()) {
        return Record(line, usage);
    }
    if (const auto missing = tallyhawk::MissingDisplay(line.parser)) {
        Print(stderr, *missing);
        return 1;
    }
    std::optional<tallyhawk::PlatformFailureReport> platformFailure(std::in_place);
    QApplication app(argc, argv);
    platformFailure.reset();
    // What Qt leaves of the command line: an option of Qt's that Qt did not take is wrong here.
    CommandLine own;
    if (!own.Parse(QCoreApplication::arguments())) {
        own.Refuse(usage);
        return kUsageError;
    }
    // The X11 class, the program's name and its settings' place; the title captions boxes and
    // reports.
    tallyhawk::settings::SetUp();
    QApplication::setApplicationVersion(QStringLiteral(TALLYHAWK_VERSION));
    QApplication::setWindowIcon(WindowIcon());
    // Lets the desktop match the running window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(kDesktopId);
    if (own.parser.isSet(own.showError)) {
        tallyhawk::CurrentDialogs().ErrorReport(nullptr, own.parser.value(own.showError));
        return 1;
    }
    // SIGTERM, a lost display and the end of the session end the program with its last lines
    // written, as closing the window does.
    tallyhawk::RunProgramEndWorkOnExit();
    const tallyhawk::StopRequestWatch stops;
    const int status = RunWindow(stops, sinceMain);
    tallyhawk::StopRequestsHandled();
    return status;
}
