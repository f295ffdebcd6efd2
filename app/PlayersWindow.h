#pragma once
// "Players": who was on the polled servers according to players.log, searched by name or
// address, with the chosen player's sessions, the other names on his addresses, and the admin's
// notes. The log is read and searched on a thread of its own and followed while it grows.
#include <QDialog>
#include <QPointer>
#include <QThread>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/PlayersWorker.h"
#include "notes/Note.h"
#include "notes/NotesSource.h"
#include "program/View.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tallyhawk {

class CopyTable;
class NoteBox;

// How often the window looks for new lines in the log; tests make it shorter.
inline int gPlayersFollowMs = 1000;
// How many players the window keeps at most; tests make it smaller.
inline HistoryBounds gPlayersBounds;

class PlayersWindow : public QDialog {
    Q_OBJECT
  public:
    // notesSaved runs after a note was saved; notes is where they are (the clan's store), or
    // nothing for players.notes beside configFile.
    PlayersWindow(const std::filesystem::path& configFile, View& view,
                  std::function<void()> notesSaved, QWidget* owner,
                  std::shared_ptr<NotesSource> notes = nullptr);
    ~PlayersWindow() override;

    // Searches for the name and shows that player once found.
    void SearchFor(const QString& name);
    // Another admin changed the notes: the open note box shows the latest.
    void NotesTold();

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    void Build();
    void Connect();
    void Searched();
    void Picked();
    void ShowProgress(int percent);
    void ShowFound(const PlayersFound& found);
    void ShowPlayer(const PlayersFound& found);
    void NoteOn(NoteKind kind);
    bool SaveNote(const Note& edited);
    QString ChosenName() const;

    std::filesystem::path configFile_;
    View& view_;
    std::function<void()> notesSaved_;
    std::shared_ptr<NotesSource> notes_;
    std::optional<Note> opened_;  // as the note box last read it
    Note asked_;                  // what the note box is on
    QPointer<NoteBox> noteBox_;   // while it is open
    QThread thread_;
    PlayersWorker* worker_ = nullptr;
    std::vector<PlayerSummary> shown_;
    std::size_t kept_ = 0;  // players kept when not all could be
    std::string chosen_;    // UTF-8
    QString pending_;       // to be chosen once found
    QString failure_;       // why the log cannot be read, shown until the window closes
    QLineEdit* search_ = nullptr;
    QLabel* status_ = nullptr;
    CopyTable* players_ = nullptr;
    CopyTable* sessions_ = nullptr;
    CopyTable* also_ = nullptr;
    QComboBox* address_ = nullptr;
    QPushButton* noteName_ = nullptr;
    QPushButton* noteAddress_ = nullptr;
};

}  // namespace tallyhawk
