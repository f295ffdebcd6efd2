// Program entry: the application object, its title, the main window and the message loop.
#include <QApplication>

#include "app/Application.h"
#include "app/Unit1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(tallyhawk::kApplicationTitle);
    tallyhawk::TForm1 Form1;
    Form1.setObjectName(QStringLiteral("Form1"));
    if (Form1.TerminationRequested()) {
        return 0;  // start-up already asked to end; its messages have been shown
    }
    Form1.show();
    return QApplication::exec();
}
