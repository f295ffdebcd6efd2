#pragma once
// The box for one note: its text and whether joins of the name or address are watched. OK saves
// it; a save that fails leaves the box open with the admin's text.
#include <QDialog>
#include <QPointer>
#include <functional>
#include <optional>

#include "notes/NotesFile.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;

namespace tallyhawk {

class NoteBox : public QDialog {
    Q_OBJECT
  public:
    // save is given the note as edited when OK is pressed: true when it is saved (the box
    // closes), false to keep it open.
    NoteBox(const Note& note, std::function<bool(const Note&)> save, QWidget* owner);
    Note Edited() const;
    void accept() override;
    // Another admin changed the note: what the admin has not touched shows the latest.
    void ShowLatest(const Note& latest);
    // Why the note could not be read or saved, in the box, above its buttons.
    void ShowProblem(const QString& text);

  private:
    Note note_;
    std::function<bool(const Note&)> save_;
    QPlainTextEdit* text_ = nullptr;
    QCheckBox* watched_ = nullptr;
    bool watchedTouched_ = false;
    QLabel* problem_ = nullptr;
};

// Edits the note until it is saved (true) or the box is cancelled (false); open points to the
// box while it is open.
bool EditNote(const Note& note, const std::function<bool(const Note&)>& save, QWidget* owner,
              QPointer<NoteBox>* open = nullptr);

// Asks what to keep when the note changed in the file since the box opened: mine, theirs or
// both; nothing when the admin goes back to his box.
std::optional<NoteChoice> AskWhichNote(QWidget* owner, const Note& mine,
                                       const std::optional<Note>& theirs);

}  // namespace tallyhawk
