#pragma once
// The box for one note: its text and whether joins of the name or address are watched.
#include <QDialog>
#include <optional>

#include "notes/Note.h"

class QCheckBox;
class QPlainTextEdit;

namespace tallyhawk {

class NoteBox : public QDialog {
    Q_OBJECT
  public:
    NoteBox(const Note& note, QWidget* owner);
    Note Edited() const;

  private:
    Note note_;
    QPlainTextEdit* text_ = nullptr;
    QCheckBox* watched_ = nullptr;
};

// The note as the admin left it, nothing when cancelled.
std::optional<Note> EditNote(const Note& note, QWidget* owner);

}  // namespace tallyhawk
