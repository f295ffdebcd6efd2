/*
 * Filters the key presses of one line edit: a plain Up or Down swaps its text for an older or
 * newer command, and other events pass through.
 */
#include "app/CommandKeys.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "app/Bytes.h"

namespace tallyhawk {

CommandKeys::CommandKeys(QLineEdit& edit) : QObject(&edit), edit_(edit) {
    edit.installEventFilter(this);
}

// Call this before the box is cleared, since the command is read from it.
void CommandKeys::Sent() {
    history_.Sent(FromQ(edit_.text()));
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
