#include "app/CommandKeys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "app/Bytes.h"
#include "app/Settings.h"
#include "console/KeptCommands.h"

namespace tallyhawk {

CommandKeys::CommandKeys(QLineEdit& edit) : QObject(&edit), edit_(edit) {
    edit.installEventFilter(this);
    const QStringList saved = settings::kSentCommands.Read();
    const auto most = static_cast<qsizetype>(kCommandsKeptBetweenRuns);
    for (const QString& command : saved.mid(std::max<qsizetype>(0, saved.size() - most))) {
        history_.Sent(FromQ(command));
        kept_.Sent(FromQ(command));
    }
}

void CommandKeys::Sent(const QString& password, bool loggedIn) {
    const std::string command = FromQ(edit_.text());
    history_.Sent(command);
    if (!KeptBetweenRuns(command, FromQ(password), loggedIn)) {
        return;
    }
    kept_.Sent(command);
    QStringList commands;
    for (const std::string& kept : kept_.Recent(kCommandsKeptBetweenRuns)) {
        commands << ToQ(kept);
    }
    settings::kSentCommands.Write(commands);
}

void CommandKeys::WentOut() {
    edit_.clear();
}

bool CommandKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &edit_ || event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() != Qt::NoModifier ||
        (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down)) {
        return false;
    }
    const std::string shown = FromQ(edit_.text());
    edit_.setText(ToQ(key->key() == Qt::Key_Up ? history_.Older(shown) : history_.Newer(shown)));
    return true;
}

}  // namespace tallyhawk
