/*
 * Shows one note in a modal box and asks what to keep when that note has changed in the file
 * meanwhile. EditNote runs the box in an event loop of its own; OK hands the edited note to the
 * caller's save function, and the box closes with success only when that returns true. While it is
 * open, the caller can reach it through the pointer it passed, to bring in a newer note or show a
 * problem. AskWhichNote is a separate question whose answer goes back to its caller; it changes no
 * note itself.
 */
#include "app/NoteBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/Bytes.h"
#include "app/HeldEvents.h"
#include "model/NoticeFit.h"

namespace tallyhawk {

namespace {

constexpr std::size_t kShownChars = 300;  // of a note in the question

// No note at all is told apart from a note whose text is empty: the latter still gets its watched
// line.
QString Described(const std::optional<Note>& note) {
    if (!note) {
        return QStringLiteral("(no note)");
    }
    return FromUtf8(FitChars(note->Text, kShownChars)) +
           (note->Watched ? QStringLiteral("\n(watched)") : QStringLiteral("\n(not watched)"));
}

}  // namespace

NoteBox::NoteBox(const Note& note, std::function<bool(const Note&)> save, QWidget* owner)
    : QDialog(owner), note_(note), save_(std::move(save)) {
    const bool name = note.Kind == NoteKind::Name;
    setWindowTitle(name ? QStringLiteral("Note on a name") : QStringLiteral("Note on an address"));
    auto* layout = new QVBoxLayout(this);
    auto* about = new QLabel(
        (name ? QStringLiteral("Player name: ") : QStringLiteral("Address: ")) + FromUtf8(note.Key),
        this);
    // Left to detect the format, the label could take a name that looks like markup for rich text.
    about->setTextFormat(Qt::PlainText);
    layout->addWidget(about);
    auto* label = new QLabel(QStringLiteral("&Note:"), this);
    text_ = new QPlainTextEdit(FromUtf8(note.Text), this);
    text_->setObjectName(QStringLiteral("NoteText"));
    text_->setTabChangesFocus(true);
    label->setBuddy(text_);
    layout->addWidget(label);
    layout->addWidget(text_);
    watched_ = new QCheckBox(QStringLiteral("&Watched: tell me when this player joins"), this);
    watched_->setObjectName(QStringLiteral("Watched"));
    watched_->setChecked(note.Watched);
    // Only clicked marks the box as touched: unlike toggled, it is not emitted by setChecked, so
    // ShowLatest can set the mark without counting as the admin.
    connect(watched_, &QCheckBox::clicked, this, [this] { watchedTouched_ = true; });
    layout->addWidget(watched_);
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("NoteProblem"));
    problem_->setTextFormat(Qt::PlainText);
    problem_->setWordWrap(true);
    problem_->hide();
    layout->addWidget(problem_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setMinimumWidth(fontMetrics().averageCharWidth() * 50);
    text_->setFocus();
}

// Starts from the note given at opening, so its kind and key stay as they were.
Note NoteBox::Edited() const {
    Note note = note_;
    note.Text = text_->toPlainText().toStdString();
    note.Watched = watched_->isChecked();
    return note;
}

// The buttons' accepted signal lands here because accept is virtual. When save_ returns false
// nothing is closed, and the admin's text stays in place.
void NoteBox::accept() {
    if (save_(Edited())) {
        QDialog::accept();
    }
}

// Text and mark are judged separately: if the admin ticked Watched but typed nothing, the text
// follows the latest note and his tick stays. note_ is left alone.
void NoteBox::ShowLatest(const Note& latest) {
    if (!text_->document()->isModified()) {
        text_->setPlainText(FromUtf8(latest.Text));
        text_->document()->setModified(false);
    }
    if (!watchedTouched_) {
        watched_->setChecked(latest.Watched);
    }
}

void NoteBox::ShowProblem(const QString& text) {
    problem_->setText(text);
    problem_->setVisible(!text.isEmpty());
}

// The box lives on the stack, so the QPointer in open becomes null by itself on return.
bool EditNote(const Note& note, const std::function<bool(const Note&)>& save, QWidget* owner,
              QPointer<NoteBox>* open) {
    NoteBox box(note, save, owner);
    if (open) {
        *open = &box;
    }
    // Declared after the box, so its level is popped before the box is destroyed. Without it, owed
    // ticks would wait until the box closes.
    const held::BoxScope scope(box);
    return box.exec() == QDialog::Accepted;
}

std::optional<NoteChoice> AskWhichNote(QWidget* owner, const Note& mine,
                                       const std::optional<Note>& theirs) {
    // All three texts go into one arg call: chained calls would also replace a "%2" that stands in
    // a note's own text.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Note changed meanwhile"),
                    QStringLiteral("The note on %1 was changed in players.notes since this box "
                                   "opened (by another copy of the program, or by hand).\n\n"
                                   "In the file now:\n%2\n\nYours:\n%3")
                        .arg(FromUtf8(FitChars(mine.Key, kNoticeTitleChars)), Described(theirs),
                             Described(mine)),
                    QMessageBox::Cancel, owner);
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(QStringLiteral("NoteChanged"));
    const struct {
        const char* text;
        const char* name;
        NoteChoice choice;
    } answers[] = {{"Keep &mine", "KeepMine", NoteChoice::Mine},
                   {"Keep &theirs", "KeepTheirs", NoteChoice::Theirs},
                   {"Keep &both", "KeepBoth", NoteChoice::Both}};
    // The three answers share one role, so the pointer of the clicked button tells them apart.
    std::vector<std::pair<QPushButton*, NoteChoice>> buttons;
    for (const auto& answer : answers) {
        QPushButton* button =
            box.addButton(QString::fromUtf8(answer.text), QMessageBox::AcceptRole);
        button->setObjectName(QString::fromLatin1(answer.name));
        buttons.emplace_back(button, answer.choice);
    }
    box.setDefaultButton(buttons.front().first);
    const held::BoxScope scope(box);
    box.exec();
    for (const auto& [button, choice] : buttons) {
        if (box.clickedButton() == button) {
            return choice;
        }
    }
    // Cancel, Escape and closing the box match none of the three buttons.
    return std::nullopt;
}

}  // namespace tallyhawk
