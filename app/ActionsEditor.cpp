/*
 * Edits a private copy of the action list in a dialog and writes it to disk only on Save. The add,
 * change, move and remove handlers alter text_ first and then call Fill, which rebuilds the list
 * and runs Picked to load the selected row into the fields; Picked ends in Typed, which refreshes
 * the example and the buttons. List rows and the entries of text_ share one index, so they must
 * stay in step. The handlers check neither row nor text: they rely on Picked and Typed having
 * disabled the buttons that do not apply.
 */
#include "app/ActionsEditor.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "actions/ActionTemplate.h"
#include "actions/ActionsFile.h"
#include "app/Bytes.h"
#include "app/CodePage.h"
#include "app/Dialogs.h"
#include "app/HeldEvents.h"
#include "files/FileError.h"
#include "files/UserFile.h"

namespace tallyhawk {

namespace {

const ActionTarget kExample{"7", "Rusty", "192.0.2.14"};
const ActionInputs kExampleInputs{"teamkills", 30};

QString Row(const PlayerAction& action) {
    return FromUtf8(action.Label) + QStringLiteral("    ") + FromUtf8(action.Template);
}

QPushButton* Button(const QString& text, QWidget* owner) {
    auto* button = new QPushButton(text, owner);
    // Push buttons in a dialog are auto-default, so without this Enter in a field could press one
    // of them instead of Save.
    button->setAutoDefault(false);
    return button;
}

QString UnreadableNote(const ActionsText& text) {
    QString note;
    for (const UnreadableLine& line : text.Unreadable()) {
        // The reason is filled in last, so a "%1" inside it is not taken for a placeholder.
        note += QStringLiteral("Line %1 cannot be read (%2); it is kept as it is.\n")
                    .arg(line.Number)
                    .arg(FromUtf8(line.Why));
    }
    return note.trimmed();
}

}  // namespace

ActionsEditor::ActionsEditor(const std::filesystem::path& file, ActionsText text, View& view,
                             QWidget* owner)
    : QDialog(owner), file_(file), text_(std::move(text)), view_(view) {
    setWindowTitle(QStringLiteral("Player actions"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("Commands for the players' pop-up menu, without the leading \"/\". "
                       "Placeholders: {number} {name} {ip} {reason} {minutes}. "
                       "\"&\" in a label marks the menu key."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    const QString unreadable = UnreadableNote(text_);
    if (!unreadable.isEmpty()) {
        auto* note = new QLabel(unreadable, this);
        note->setTextFormat(Qt::PlainText);
        layout->addWidget(note);
    }
    auto* grid = new QGridLayout;
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("Actions"));
    grid->addWidget(list_, 0, 0, 5, 1);
    add_ = Button(QStringLiteral("&Add"), this);
    change_ = Button(QStringLiteral("C&hange"), this);
    up_ = Button(QStringLiteral("Move &up"), this);
    down_ = Button(QStringLiteral("Move d&own"), this);
    remove_ = Button(QStringLiteral("&Remove"), this);
    int row = 0;
    for (QPushButton* button : {add_, change_, up_, down_, remove_}) {
        grid->addWidget(button, row++, 1);
    }
    layout->addLayout(grid);
    auto* fields = new QFormLayout;
    label_ = new QLineEdit(this);
    label_->setObjectName(QStringLiteral("Label"));
    command_ = new QLineEdit(this);
    command_->setObjectName(QStringLiteral("Command"));
    example_ = new QLabel(this);
    example_->setObjectName(QStringLiteral("Example"));
    example_->setTextFormat(Qt::PlainText);
    example_->setWordWrap(true);
    fields->addRow(QStringLiteral("&Label:"), label_);
    fields->addRow(QStringLiteral("&Command:"), command_);
    fields->addRow(QStringLiteral("Example:"), example_);
    layout->addLayout(fields);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    setMinimumWidth(fontMetrics().averageCharWidth() * 80);
    // Tab goes from the list straight to the fields; in order of creation the five buttons would
    // come between.
    setTabOrder(list_, label_);
    setTabOrder(label_, command_);

    connect(list_, &QListWidget::currentRowChanged, this, &ActionsEditor::Picked);
    connect(label_, &QLineEdit::textChanged, this, &ActionsEditor::Typed);
    connect(command_, &QLineEdit::textChanged, this, &ActionsEditor::Typed);
    connect(add_, &QPushButton::clicked, this, &ActionsEditor::AddAction);
    connect(change_, &QPushButton::clicked, this, &ActionsEditor::ChangeAction);
    connect(up_, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { Move(1); });
    connect(remove_, &QPushButton::clicked, this, &ActionsEditor::RemoveAction);
    connect(buttons, &QDialogButtonBox::accepted, this, &ActionsEditor::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ActionsEditor::reject);
    // Must come last: it reaches into the list, the fields and the buttons made above.
    Fill(0);
}

// Signals are blocked while the list is rebuilt, so Picked runs once, on the final row, and not on
// half-filled states. The wanted row is clamped: removing row 2 of three asks for row 2 again, and
// with two rows left gets row 1. An empty list needs the separate -1, since clamp requires a range
// that is not reversed.
void ActionsEditor::Fill(int select) {
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const PlayerAction& action : text_.Actions()) {
        list_->addItem(Row(action));
    }
    list_->setCurrentRow(list_->count() > 0 ? std::clamp(select, 0, list_->count() - 1) : -1);
    Picked();
}

void ActionsEditor::Picked() {
    const int at = list_->currentRow();
    if (at >= 0) {
        const PlayerAction action = text_.Actions()[static_cast<std::size_t>(at)];
        label_->setText(FromUtf8(action.Label));
        command_->setText(FromUtf8(action.Template));
    }
    up_->setEnabled(at > 0);
    down_->setEnabled(at >= 0 && at + 1 < list_->count());
    remove_->setEnabled(at >= 0);
    // Setting the texts above already fires Typed for each one that changed, at first with the new
    // label beside the old command. This call settles the state once both match, and also when
    // neither text differed but the row did.
    Typed();
}

// UTF-8, as the list and the fields read it back with FromUtf8; the bytes for the example are made
// separately with FromQ.
PlayerAction ActionsEditor::Typing() const {
    return {label_->text().toStdString(), command_->text().toStdString()};
}

// The example player's datagram, or why the action cannot be stored or sent.
void ActionsEditor::Typed() {
    const PlayerAction action = Typing();
    QString shown;
    if (const std::string error = ActionError(action); !error.empty()) {
        shown = QStringLiteral("Cannot be used: ") + FromUtf8(error) + QLatin1Char('.');
    } else if (const auto foreign = FirstForeignChar(command_->text())) {
        shown = QStringLiteral(
            "Cannot be used: the command holds a character that this "
            "system's code page cannot carry.");
    } else {
        // FromQ turns the command into code-page bytes, which is why foreign characters are ruled
        // out first. A template such as "kick {number}" then shows as "/kick 7".
        const FilledCommand filled =
            FillTemplate(FromQ(command_->text()), kExample, kExampleInputs);
        shown = filled.Refusal.empty() ? QStringLiteral("/") + ToQ(filled.Command)
                                       : ToQ(filled.Refusal);
    }
    example_->setText(shown);
    // The text doubles as the flag: both messages above begin with "Cannot" and a filled command
    // with "/". Rewording those messages means changing this test too.
    const bool usable = !shown.startsWith(QStringLiteral("Cannot"));
    add_->setEnabled(usable);
    change_->setEnabled(usable && list_->currentRow() >= 0);
}

void ActionsEditor::AddAction() {
    text_.Add(Typing());
    Fill(static_cast<int>(text_.Actions().size()) - 1);
}

void ActionsEditor::ChangeAction() {
    const int at = list_->currentRow();
    text_.Replace(at, Typing());
    Fill(at);
}

void ActionsEditor::Move(int by) {
    const int at = list_->currentRow();
    text_.Swap(at, at + by);
    Fill(at + by);
}

void ActionsEditor::RemoveAction() {
    const int at = list_->currentRow();
    text_.Remove(at);
    Fill(at);
}

void ActionsEditor::accept() {
    try {
        SaveActions(file_, text_, view_);
    } catch (const FileError& e) {
        // The dialog stays open with the edits intact, so the user can try again or cancel.
        view_.ShowMessage(e.what());
        return;
    }
    QDialog::accept();
}

bool EditPlayerActions(QWidget* owner, const std::filesystem::path& configFile, View& view) {
    const std::filesystem::path file = ActionsFileFor(configFile);
    ActionsText text;
    try {
        // The examples exist only in memory until Save. If reading fails the editor does not open,
        // so a file that could not be loaded is not overwritten from here.
        text = UserFileMissing(file, FilePolicy::OwnFile) ? ExampleActions() : LoadActions(file);
    } catch (const FileError& e) {
        view.ShowMessage(e.what());
        return false;
    }
    ActionsEditor editor(file, std::move(text), view, owner);
    const held::BoxScope scope(editor);
    return editor.exec() == QDialog::Accepted;
}

}  // namespace tallyhawk
