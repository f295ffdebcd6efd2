// Program entry: the application object, its title, the main window and the message loop.
#include <QApplication>
#include <QElapsedTimer>

#include "app/Application.h"
#include "app/FirstStatusHook.h"
#include "app/Unit1.h"

int main(int argc, char* argv[]) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(tallyhawk::kApplicationTitle);
    // Lets the desktop match the running window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tallyhawk.Tallyhawk"));
    tallyhawk::TForm1 Form1;
    Form1.setObjectName(QStringLiteral("Form1"));
    if (Form1.TerminationRequested()) {
        return 0;  // start-up already asked to end; its messages have been shown
    }
    tallyhawk::ArmFirstStatusHook(Form1, sinceMain);
    Form1.show();
    return QApplication::exec();
}
