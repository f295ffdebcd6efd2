#include "app/FirstStatusHook.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "app/Bytes.h"

namespace tallyhawk {

namespace {

// Measurement hook for the benchmarks and the real-window test, inert unless
// TALLYHAWK_EXIT_AFTER_FIRST_STATUS is set. Its value is how many milliseconds the window stays
// open after the first server information is shown; meanwhile it prints when that happened and
// what the information box and the team tables hold, as the program's own bytes.
constexpr const char* kFirstStatusHook = "TALLYHAWK_EXIT_AFTER_FIRST_STATUS";

void PrintFirstStatus(const QWidget& form, const QPlainTextEdit& memo, qint64 sinceMainMs) {
    using namespace std::chrono;
    const auto clockNs = duration_cast<nanoseconds>(system_clock::now().time_since_epoch());
    std::printf("first-status ms-since-main=%lld clock-ns=%lld\n",
                static_cast<long long>(sinceMainMs), static_cast<long long>(clockNs.count()));
    for (const QString& line : memo.toPlainText().split('\n')) {
        std::printf("Memo1|%s\n", FromQ(line).c_str());
    }
    for (const char* name : {"t", "t2"}) {
        const auto* grid = form.findChild<QTableWidget*>(QString::fromLatin1(name));
        for (int row = 0; grid != nullptr && row < grid->rowCount(); ++row) {
            QStringList cells;
            for (int col = 0; col < grid->columnCount(); ++col) {
                cells << (grid->item(row, col) ? grid->item(row, col)->text() : QString());
            }
            if (!cells.join(QString()).isEmpty()) {
                std::printf("%s|%d|%s\n", name, row + 1, FromQ(cells.join('|')).c_str());
            }
        }
    }
    std::fflush(stdout);
}

}  // namespace

void ArmFirstStatusHook(QWidget& form, const QElapsedTimer& sinceMain) {
    bool set = false;
    const int lingerMs = qEnvironmentVariableIntValue(kFirstStatusHook, &set);
    auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    if (!set || memo == nullptr) {
        return;
    }
    // The eleventh line completes the information; the tables are filled by the time the
    // handler that wrote it has returned.
    QObject::connect(memo, &QPlainTextEdit::textChanged, &form,
                     [&form, memo, sinceMain, lingerMs, fired = false]() mutable {
                         if (fired || memo->blockCount() != 11 ||
                             !memo->toPlainText().startsWith(QStringLiteral("Info of server :"))) {
                             return;
                         }
                         fired = true;
                         QTimer::singleShot(0, &form, [&form, memo, sinceMain, lingerMs] {
                             form.repaint();
                             PrintFirstStatus(form, *memo, sinceMain.elapsed());
                             QTimer::singleShot(lingerMs, qApp, &QCoreApplication::quit);
                         });
                     });
}

}  // namespace tallyhawk
