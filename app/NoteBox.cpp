/*
 * Builds a modal box from a note and returns an edited copy. EditNote runs the box, and Edited
 * reads the widgets back only after it was accepted; the caller's note is never changed. The child
 * widgets are owned by the box through their parent pointer.
 */
#include "app/NoteBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/Bytes.h"
#include "app/HeldEvents.h"

namespace tallyhawk {

NoteBox::NoteBox(const Note& note, QWidget* owner) : QDialog(owner), note_(note) {
    // Any kind other than Name is presented as an address.
    const bool name = note.Kind == NoteKind::Name;
    setWindowTitle(name ? QStringLiteral("Note on a name") : QStringLiteral("Note on an address"));
    auto* layout = new QVBoxLayout(this);
    auto* about = new QLabel(
        (name ? QStringLiteral("Player name: ") : QStringLiteral("Address: ")) + FromUtf8(note.Key),
        this);
    // A key containing markup must appear literally, not be rendered as rich text.
    about->setTextFormat(Qt::PlainText);
    layout->addWidget(about);
    auto* label = new QLabel(QStringLiteral("&Note:"), this);
    text_ = new QPlainTextEdit(FromUtf8(note.Text), this);
    text_->setObjectName(QStringLiteral("NoteText"));
    text_->setTabChangesFocus(true);
    // A label cannot take focus itself, so its Alt+N shortcut goes to the buddy.
    label->setBuddy(text_);
    layout->addWidget(label);
    layout->addWidget(text_);
    watched_ = new QCheckBox(QStringLiteral("&Watched: tell me when this player joins"), this);
    watched_->setObjectName(QStringLiteral("Watched"));
    watched_->setChecked(note.Watched);
    layout->addWidget(watched_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setMinimumWidth(fontMetrics().averageCharWidth() * 50);
    text_->setFocus();
}

Note NoteBox::Edited() const {
    // Starting from the stored note keeps the fields the box does not edit, such as Key and Kind.
    Note note = note_;
    note.Text = text_->toPlainText().toStdString();
    note.Watched = watched_->isChecked();
    return note;
}

std::optional<Note> EditNote(const Note& note, QWidget* owner) {
    NoteBox box(note, owner);
    // The level must exist before exec() starts the loop, so owed ticks flow while the box is
    // open. Declared after the box, it is popped before the box is destroyed.
    const held::BoxScope scope(box);
    if (box.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return box.Edited();
}

}  // namespace tallyhawk
