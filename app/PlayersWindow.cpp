/*
 * Lists players with the chosen one's sessions, other names and addresses, and opens notes on a
 * name or an address. A worker on a second thread reads and searches: the search text and the
 * choice go to it as queued calls, and its answers come back the same way to ShowFound, which
 * rebuilds the list and passes the choice on through Picked. An answer's details are shown only if
 * they belong to the player chosen by then. The table's rows keep the order of shown_, which
 * lookups by row rely on.
 */
#include "app/PlayersWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Bytes.h"
#include "app/CopyTable.h"
#include "app/NoteBox.h"
#include "app/PlayersRows.h"
#include "app/Settings.h"
#include "files/FileError.h"
#include "notes/NotesFile.h"
#include "notes/NotesFileSource.h"
#include "playerlog/LogFile.h"

namespace tallyhawk {

namespace {

// The letter after & in the text moves the focus to the buddy, so that letter must differ from
// those of the window's other labels and buttons.
QLabel* Buddy(const QString& text, QWidget* buddy, QWidget* owner) {
    auto* label = new QLabel(text, owner);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

PlayersWindow::PlayersWindow(const std::filesystem::path& configFile, View& view,
                             std::function<void()> notesSaved, QWidget* owner,
                             std::shared_ptr<NotesSource> notes)
    : QDialog(owner),
      configFile_(configFile),
      view_(view),
      notesSaved_(std::move(notesSaved)),
      notes_(notes ? std::move(notes)
                   : std::make_shared<NotesFileSource>(NotesFileFor(configFile), view)) {
    setObjectName(QStringLiteral("PlayersWindow"));
    setWindowTitle(QStringLiteral("Players"));
    setModal(false);
    Build();
    Connect();
    // Comes after Build, which ends by setting a default size that would otherwise replace the
    // saved one.
    restoreGeometry(settings::kPlayersWindowGeometry.Read());

    PlayersSink sink;
    sink.Progress = [this](int percent) {
        QMetaObject::invokeMethod(this, [this, percent] { ShowProgress(percent); });
    };
    // Runs on the worker's thread, so the call is queued to the window's. The answer is captured
    // by value because the reference need not outlive this call.
    sink.Found = [this](const PlayersFound& found) {
        QMetaObject::invokeMethod(this, [this, found] { ShowFound(found); });
    };
    sink.Failed = [this](const QString& text) {
        QMetaObject::invokeMethod(this, [this, text] {
            failure_ = text;
            status_->setText(text);
        });
    };
    // The worker gets no parent, since Qt does not move an object with a parent to another thread;
    // the thread's finished signal deletes it instead.
    worker_ = new PlayersWorker(PlayerLogFile(configFile_), std::move(sink), gPlayersFollowMs,
                                gPlayersBounds);
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
    // Queued rather than called directly, so that Start creates its timer on the worker's thread.
    QMetaObject::invokeMethod(worker_, [w = worker_] { w->Start(); });
}

// The worker's last calls to the window are queued to it and go with it.
PlayersWindow::~PlayersWindow() {
    // The loop ends after the task in hand, such as one slice of reading. The wait must come
    // before the members go: a QThread may not be destroyed while it runs, and the sink's calls
    // use this window.
    thread_.quit();
    thread_.wait();
}

void PlayersWindow::Build() {
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("Search"));
    search_->setPlaceholderText(QStringLiteral("part of a name or an address"));
    // ShowFound knows a progress text by its first word, "Reading", so this text and the one in
    // ShowProgress must keep it.
    status_ = new QLabel(QStringLiteral("Reading players.log\u2026"), this);
    status_->setObjectName(QStringLiteral("Status"));
    status_->setTextFormat(Qt::PlainText);
    players_ = new CopyTable(PlayerHeaders(), this);
    players_->setObjectName(QStringLiteral("Players"));
    players_->setSelectionMode(QAbstractItemView::SingleSelection);
    sessions_ = new CopyTable(SessionHeaders(), this);
    sessions_->setObjectName(QStringLiteral("Sessions"));
    also_ = new CopyTable({QStringLiteral("Name")}, this);
    also_->setObjectName(QStringLiteral("AlsoSeenAs"));
    address_ = new QComboBox(this);
    address_->setObjectName(QStringLiteral("Address"));
    noteName_ = new QPushButton(QStringLiteral("Note on &name\u2026"), this);
    noteName_->setObjectName(QStringLiteral("NoteOnName"));
    noteAddress_ = new QPushButton(QStringLiteral("Note on a&ddress\u2026"), this);
    noteAddress_->setObjectName(QStringLiteral("NoteOnAddress"));
    for (QPushButton* button : {noteName_, noteAddress_}) {
        // Push buttons in a dialog are candidates for the Enter key by default; Enter pressed
        // elsewhere must not open a note.
        button->setAutoDefault(false);
        button->setEnabled(false);
    }

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(Buddy(QStringLiteral("&Search:"), search_, this));
    top->addWidget(search_, 1);
    top->addWidget(status_);
    layout->addLayout(top);
    layout->addWidget(Buddy(QStringLiteral("&Players:"), players_, this));
    layout->addWidget(players_, 3);
    auto* below = new QGridLayout;
    below->addWidget(Buddy(QStringLiteral("Sess&ions:"), sessions_, this), 0, 0);
    below->addWidget(sessions_, 1, 0);
    below->addWidget(Buddy(QStringLiteral("Also seen &as:"), also_, this), 0, 1);
    below->addWidget(also_, 1, 1);
    below->setColumnStretch(0, 4);
    below->setColumnStretch(1, 1);
    layout->addLayout(below, 2);
    auto* notes = new QHBoxLayout;
    notes->addWidget(noteName_);
    notes->addWidget(Buddy(QStringLiteral("Add&ress:"), address_, this));
    notes->addWidget(address_, 1);
    notes->addWidget(noteAddress_);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    notes->addWidget(close);
    layout->addLayout(notes);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setTabOrder(search_, players_);
    setTabOrder(players_, sessions_);
    setTabOrder(sessions_, also_);
    setTabOrder(also_, noteName_);
    setTabOrder(noteName_, address_);
    setTabOrder(address_, noteAddress_);
    // Measured in the font's characters and lines: at 7 by 16 pixels this gives 1120 by 640.
    resize(fontMetrics().averageCharWidth() * 160, fontMetrics().height() * 40);
}

void PlayersWindow::Connect() {
    connect(search_, &QLineEdit::textChanged, this, &PlayersWindow::Searched);
    connect(players_, &QTableWidget::itemSelectionChanged, this, &PlayersWindow::Picked);
    connect(noteName_, &QPushButton::clicked, this, [this] { NoteOn(NoteKind::Name); });
    connect(noteAddress_, &QPushButton::clicked, this, [this] { NoteOn(NoteKind::Address); });
    // Clearing the box turns the button off and filling it turns the button on, so no address note
    // is asked for with an empty key.
    connect(address_, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { noteAddress_->setEnabled(!text.isEmpty()); });
}

void PlayersWindow::SearchFor(const QString& name) {
    // Kept until a player gets selected, because the answer to this search comes later and the log
    // may still be loading.
    pending_ = name;
    search_->setText(name);
    search_->selectAll();
    search_->setFocus();
}

void PlayersWindow::Searched() {
    const std::string text = search_->text().toStdString();
    QMetaObject::invokeMethod(worker_, [w = worker_, text] { w->Search(text); });
}

QString PlayersWindow::ChosenName() const {
    const int row = players_->currentRow();
    // A table can have a current row that is not selected, so the row number alone does not show
    // that a player is chosen.
    const bool picked = row >= 0 && players_->item(row, 0) && players_->item(row, 0)->isSelected();
    return picked ? FromUtf8(shown_[static_cast<std::size_t>(row)].Name) : QString();
}

void PlayersWindow::Picked() {
    const std::string name = ChosenName().toStdString();
    // ShowFound calls this after every rebuild, and Choose makes the worker answer again; without
    // this return the two would keep each other going forever.
    if (name == chosen_) {
        return;
    }
    chosen_ = name;
    noteName_->setEnabled(!name.empty());
    // An empty name is sent too: the answer then has no sessions or other names, which empties the
    // lower tables.
    QMetaObject::invokeMethod(worker_, [w = worker_, name] { w->Choose(name); });
}

void PlayersWindow::ShowProgress(int percent) {
    // A negative percent marks the end of loading; the emptied text lets the next ShowFound write
    // its count or the failure.
    status_->setText(percent < 0 ? QString()
                                 : QStringLiteral("Reading players.log\u2026 %1%").arg(percent));
}

// The list is rebuilt as the log grows; the chosen player stays chosen.
void PlayersWindow::ShowFound(const PlayersFound& found) {
    shown_ = found.Players;
    kept_ = found.Kept;
    // Read before the table is rebuilt, because Picked sets chosen_ from the table's selection. A
    // name asked for through SearchFor goes before the present choice.
    const QString keep = pending_.isEmpty() ? FromUtf8(chosen_) : pending_;
    const std::string want = keep.toStdString();
    std::vector<QStringList> rows;
    int select = -1;
    bool exact = false;  // the very name wins over one that differs in case or accents
    for (const PlayerSummary& player : shown_) {
        const int at = static_cast<int>(rows.size());
        // With "zoe" in row 0, "Zoe" in row 1 and "Zoe" wanted, select goes from 0 to 1 and then
        // stays there.
        if (!exact && player.Name == want) {
            select = at;
            exact = true;
        } else if (select < 0 && SameName(player.Name, want)) {
            select = at;
        }
        rows.push_back(PlayerRow(player));
    }
    players_->SetRows(rows);
    if (select < 0 && rows.size() == 1) {
        select = 0;  // the only player found is the one meant
    }
    if (select >= 0) {
        pending_.clear();
        players_->selectRow(select);
    }
    // A progress text is left standing. Otherwise a failure takes the place of the count, in later
    // answers as well.
    if (!status_->text().startsWith(QStringLiteral("Reading"))) {
        status_->setText(failure_.isEmpty() ? FoundText(shown_.size(), kMostFound, kept_)
                                            : failure_);
    }
    // Called directly because selecting a row that is already selected sends no signal.
    Picked();
    // The answer may have been worked out for the player chosen before. Its sessions are then
    // skipped, and the answer to the Choose just sent brings the right ones.
    if (found.Name == chosen_) {
        ShowPlayer(found);
    }
}

void PlayersWindow::ShowPlayer(const PlayersFound& found) {
    std::vector<QStringList> rows;
    for (const Session& session : found.Sessions) {
        rows.push_back(SessionRow(session));
    }
    sessions_->SetRows(rows);
    rows.clear();
    for (const std::string& name : found.AlsoSeenAs) {
        rows.push_back({FromUtf8(name)});
    }
    also_->SetRows(rows);
    const QString address = address_->currentText();
    address_->clear();
    for (const PlayerSummary& player : shown_) {
        if (player.Name == found.Name) {
            for (const std::string& ip : player.Addresses) {
                address_->addItem(FromUtf8(ip));
            }
        }
    }
    // Keeps the address picked before the refill; if it is gone, findText gives -1 and the first
    // address is taken.
    address_->setCurrentIndex(std::max(0, address_->findText(address)));
    noteAddress_->setEnabled(address_->count() > 0);
}

void PlayersWindow::NoteOn(NoteKind kind) {
    const std::string key =
        kind == NoteKind::Name ? chosen_ : address_->currentText().toStdString();
    try {
        opened_ = notes_->Find(kind, key);
    } catch (const std::runtime_error& e) {  // FileError or NotesError
        view_.ShowMessage(e.what());
        return;
    }
    // Without a stored note the box starts from a blank one, while opened_ stays empty so that
    // SaveEdited can tell the two cases apart. NotesTold takes the kind and key from asked_.
    asked_ = opened_.value_or(Note{kind, key, false, {}});
    EditNote(
        asked_, [this](const Note& edited) { return SaveNote(edited); }, this, &noteBox_);
}

// A save that fails, or that the admin takes back from the question, keeps his box open.
bool PlayersWindow::SaveNote(const Note& edited) {
    try {
        const auto ask = [&](const std::optional<Note>& theirs) {
            return AskWhichNote(QApplication::activeModalWidget(), edited, theirs);
        };
        if (!notes_->SaveEdited(opened_, edited, ask)) {
            return false;
        }
    } catch (const FileError& e) {
        view_.ShowMessage(std::string(e.what()) + "\n\nThe note is still in its box.");
        return false;
    } catch (const NotesError& e) {
        noteBox_->ShowProblem(FromUtf8(e.what()));
        return false;
    }
    notesSaved_();
    return true;
}

void PlayersWindow::NotesTold() {
    if (!noteBox_) {
        return;
    }
    try {
        // Moves opened_ on to the latest note, so the next save hands SaveEdited this state and
        // not the one from when the box was opened.
        opened_ = notes_->Find(asked_.Kind, asked_.Key);
    } catch (const NotesError& e) {
        noteBox_->ShowProblem(FromUtf8(e.what()));
        return;
    }
    noteBox_->ShowProblem(QString());
    noteBox_->ShowLatest(opened_.value_or(Note{asked_.Kind, asked_.Key, false, {}}));
}

void PlayersWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Spontaneous hides come from the window system, as when minimizing, and leave the window
    // alive. Any other hide, such as Close, ends it for good, so it must be created with new and
    // not shown again.
    if (!event->spontaneous()) {
        settings::kPlayersWindowGeometry.Write(saveGeometry());
        deleteLater();
    }
}

}  // namespace tallyhawk
