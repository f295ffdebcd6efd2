/*
 * Completes text typed into an editable combo box to the first item that starts with it, and keeps
 * the selected index in step with the text. Typing and picking from the list end in Changed,
 * emitted once index and text are set; Select, Unselect and RemoveItem do not emit it.
 */
#include "app/ServerSelector.h"

#include <QComboBox>
#include <QLineEdit>

namespace tallyhawk {

ServerSelector::ServerSelector(QComboBox& combo) : QObject(&combo), combo_(combo) {
    combo_.setInsertPolicy(QComboBox::NoInsert);
    combo_.setCompleter(nullptr);  // completion is ours, so that it also selects the item
    // textEdited reports the user's typing only, so the setText calls in OnEdited do not call it
    // again.
    connect(combo_.lineEdit(), &QLineEdit::textEdited, this, &ServerSelector::OnEdited);
    connect(&combo_, &QComboBox::activated, this, &ServerSelector::OnActivated);
}

void ServerSelector::Select(int index) {
    combo_.setCurrentIndex(index);
    lastText_ = combo_.currentText();
}

void ServerSelector::Unselect() {
    QLineEdit& edit = *combo_.lineEdit();
    const QString text = edit.text();
    const int cursor = edit.cursorPosition();
    combo_.setCurrentIndex(-1);  // this also empties the text; put it back
    edit.setText(text);
    edit.setCursorPosition(cursor);
}

void ServerSelector::RemoveItem(int index) {
    const QString text = combo_.currentText();
    const bool wasSelected = combo_.currentIndex() == index;
    combo_.removeItem(index);
    // Removing the selected item makes the combo box move to another one; this keeps the old text
    // with no item selected.
    if (wasSelected) {
        combo_.setCurrentIndex(-1);
        combo_.setEditText(text);
    }
}

void ServerSelector::OnEdited(const QString& text) {
    const bool deleted = text.size() < lastText_.size() && lastText_.startsWith(text);
    lastText_ = text;
    int match = -1;
    if (!deleted && !text.isEmpty()) {
        match = combo_.findText(text, Qt::MatchStartsWith);  // case-insensitive by default
    }
    if (match < 0) {
        Unselect();
    } else {
        QLineEdit& edit = *combo_.lineEdit();
        combo_.setCurrentIndex(match);
        const QString completed = combo_.itemText(match);
        edit.setText(completed);
        // A negative length selects backwards: "al" completed to "alpha" gives start 5 and length
        // -3, leaving the cursor after "al".
        edit.setSelection(completed.size(), text.size() - completed.size());
        lastText_ = completed;
    }
    emit Changed();
}

void ServerSelector::OnActivated(int /*index*/) {
    lastText_ = combo_.currentText();
    emit Changed();
}

}  // namespace tallyhawk
