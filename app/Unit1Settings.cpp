// The window's side of what is kept between runs (app/Settings.h): the selected server, the
// repeated block and its interval are restored at the start and saved as they change. The
// repetition and the greeting are never kept: a start switches neither on.
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>

#include "app/Bytes.h"
#include "app/IntervalTimer.h"
#include "app/Settings.h"
#include "app/Unit1.h"
#include "console/CommandRepeat.h"
#include "program/StartUp.h"
#include "serverlist/SavedServer.h"
#include "serverlist/ServerListActions.h"

namespace tallyhawk {

namespace {

std::string Bytes(const QByteArray& bytes) {
    return bytes.toStdString();
}

QByteArray Bytes(const std::string& bytes) {
    return QByteArray::fromStdString(bytes);
}

// The box's text exactly: its blocks' own texts, since the document's plain text would turn a
// no-break space into a blank; a line break inside a block (Shift+Enter) stays one.
QString BoxText(const QPlainTextEdit& box) {
    QStringList blocks;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        blocks << block.text();
    }
    return blocks.join(QLatin1Char('\n'));
}

}  // namespace

// After the start has selected the first entry, so the first poll, 10 ms on, goes to the one
// chosen last time when the list still holds it.
void TForm1::RestoreKept() {
    if (terminationRequested_) {
        return;
    }
    if (settings::kServerName.Saved()) {
        ShowLoadedServer(state_, *this,
                         SavedServerIndex(state_.Servers, Bytes(settings::kServerName.Read()),
                                          Bytes(settings::kServerHost.Read()),
                                          Bytes(settings::kServerPort.Read())));
    }
    // Put back as they were, not saved again.
    const QSignalBlocker memo(Memo3);
    const QSignalBlocker edit(Edit9);
    if (settings::kRepeatedCommands.Saved()) {
        Memo3->setPlainText(settings::kRepeatedCommands.Read());
    }
    if (settings::kRepeatInterval.Saved()) {
        Edit9->setText(settings::kRepeatInterval.Read());
        // The period the check box starts the repetition with, as if applied; it stays off.
        if (const auto period = RepeatPeriodMs(FromQ(Edit9->text()))) {
            Timer2->SetPeriod(*period);
        }
    }
}

void TForm1::ConnectKept() {
    connect(Memo3, &QPlainTextEdit::textChanged, this,
            [this] { settings::kRepeatedCommands.Write(BoxText(*Memo3)); });
    connect(Edit9, &QLineEdit::textChanged, this,
            [](const QString& text) { settings::kRepeatInterval.Write(text); });
}

// Saved at once, not at exit, so that a crash keeps it. Typing a text that begins no entry
// selects none and keeps the last one saved.
void TForm1::KeepSelectedServer() {
    const int k = combo->currentIndex();
    if (k < 0 || k >= state_.Servers.Count()) {
        return;
    }
    settings::kServerName.Write(Bytes(state_.Servers.ServerNames[k]));
    settings::kServerHost.Write(Bytes(state_.Servers.ServerHosts[k]));
    settings::kServerPort.Write(Bytes(state_.Servers.ServerPorts[k]));
}

}  // namespace tallyhawk
