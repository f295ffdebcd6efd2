// Program entry: the command line, the application object, its title, the main window and the
// message loop.
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QIcon>
#include <cstdio>

#include "app/Application.h"
#include "app/Dialogs.h"
#include "app/FirstStatusHook.h"
#include "app/Unit1.h"

namespace {

constexpr int kUsageError = 2;  // as other command-line tools say "wrong usage"
const QString kProgram = QStringLiteral("tallyhawk");
const QString kDesktopId = QStringLiteral("io.github.tallyhawk.Tallyhawk");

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

    CommandLine() {
        parser.setApplicationDescription(QStringLiteral(
            "Watch IGI-2 game servers and send them console commands.\n"
            "The server list is config.cfg in the current folder; it is written with three\n"
            "servers on this computer when it is missing. Qt's own options, such as\n"
            "-platform and -style, are taken as well."));
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        showError.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOptions({help, version, showError});
    }

    // Qt names the program "<executable_name>" until the application object exists.
    QString Usage() const {
        return parser.helpText().replace(QStringLiteral("<executable_name>"), kProgram);
    }
};

void Print(std::FILE* to, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), to);
}

QStringList Arguments(int argc, char* argv[]) {
    QStringList args;
    for (int i = 0; i < argc; ++i) {
        args << QString::fromLocal8Bit(argv[i]);
    }
    return args;
}

// The icon rendered from the project's SVG at build time; on X11 it becomes _NET_WM_ICON.
QIcon WindowIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

}  // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    CommandLine line;
    // Help and version need no display, so they are answered before the window system is
    // reached; a wrong option can only be told once Qt has taken its own.
    line.parser.parse(Arguments(argc, argv));
    if (line.parser.isSet(line.help)) {
        Print(stdout, line.Usage());
        return 0;
    }
    if (line.parser.isSet(line.version)) {
        Print(stdout, kProgram + QStringLiteral(" " TALLYHAWK_VERSION "\n"));
        return 0;
    }
    const QString usage = line.Usage();
    QApplication app(argc, argv);
    if (!line.parser.parse(QCoreApplication::arguments()) ||
        !line.parser.positionalArguments().isEmpty()) {
        const QString error = line.parser.errorText().isEmpty()
                                  ? QStringLiteral("Unexpected argument '%1'.")
                                        .arg(line.parser.positionalArguments().constFirst())
                                  : line.parser.errorText();
        Print(stderr, kProgram + QStringLiteral(": ") + error + QStringLiteral("\n\n") + usage);
        return kUsageError;
    }
    // The X11 class and the program's name; the title captions boxes and reports.
    QApplication::setApplicationName(QStringLiteral("Tallyhawk"));
    QApplication::setApplicationVersion(QStringLiteral(TALLYHAWK_VERSION));
    QApplication::setWindowIcon(WindowIcon());
    // Lets the desktop match the running window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(kDesktopId);
    if (line.parser.isSet(line.showError)) {
        tallyhawk::CurrentDialogs().ErrorReport(nullptr, line.parser.value(line.showError));
        return 1;
    }
    tallyhawk::TForm1 Form1;
    Form1.setObjectName(QStringLiteral("Form1"));
    if (Form1.TerminationRequested()) {
        return 0;  // start-up already asked to end; its messages have been shown
    }
    tallyhawk::ArmFirstStatusHook(Form1, sinceMain);
    Form1.show();
    return QApplication::exec();
}
