#include "app/ServerSelector.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace tallyhawk {

ServerSelector::ServerSelector(QComboBox& combo) : QObject(&combo), combo_(combo) {
    combo_.setInsertPolicy(QComboBox::NoInsert);
    combo_.setCompleter(nullptr);  // completion is ours, so that it also selects the item
    connect(combo_.lineEdit(), &QLineEdit::textEdited, this, &ServerSelector::OnEdited);
    connect(combo_.lineEdit(), &QLineEdit::editingFinished, this, &ServerSelector::OnFinished);
    connect(&combo_, &QComboBox::activated, this, &ServerSelector::OnActivated);
    combo_.lineEdit()->installEventFilter(this);
}

void ServerSelector::Select(int index) {
    combo_.setCurrentIndex(index);
    chosen_ = index;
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
    if (wasSelected) {
        combo_.setCurrentIndex(-1);
        combo_.setEditText(text);
    }
    if (chosen_ == index) {
        chosen_ = -1;
    } else if (chosen_ > index) {
        --chosen_;
    }
}

int ServerSelector::Named(const QString& text) const {
    if (text.isEmpty()) {
        return -1;
    }
    const int exact = combo_.findText(text, Qt::MatchFixedString);  // ignores case
    return exact >= 0 ? exact : combo_.findText(text, Qt::MatchStartsWith);
}

// The keys that delete: typing a letter over a completion can leave the same text as a deletion
// would ("Si" out of "Sim two"), so only the key tells them apart.
bool ServerSelector::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        deleting_ = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
                    key->matches(QKeySequence::Cut) ||
                    key->matches(QKeySequence::DeleteStartOfWord) ||
                    key->matches(QKeySequence::DeleteEndOfWord) ||
                    key->matches(QKeySequence::DeleteEndOfLine);
    } else if (event->type() == QEvent::KeyRelease) {
        deleting_ = false;
    }
    return false;
}

void ServerSelector::OnEdited(const QString& text) {
    const bool deleted = deleting_;
    deleting_ = false;
    const int match = deleted ? -1 : Named(text);
    if (match < 0) {
        Unselect();
        return;
    }
    QLineEdit& edit = *combo_.lineEdit();
    combo_.setCurrentIndex(match);
    const QString completed = combo_.itemText(match);
    edit.setText(completed);
    edit.setSelection(completed.size(), text.size() - completed.size());
    chosen_ = match;
    emit Changed();
}

void ServerSelector::OnActivated(int index) {
    chosen_ = index;
    emit Changed();
}

// The box shows a server again, the one still polled.
void ServerSelector::OnFinished() {
    if (combo_.currentIndex() < 0 && chosen_ >= 0 && chosen_ < combo_.count()) {
        Select(chosen_);
    }
}

}  // namespace tallyhawk
