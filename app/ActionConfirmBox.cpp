/*
 * Builds the confirm dialog for a player action and returns what the admin entered. The reason and
 * minutes fields exist only when the template uses them, so their pointers stay null otherwise and
 * are tested before use. A change in either field runs Update, which makes the datagram anew,
 * shows it and allows Send only when there is no problem. ConfirmPlayerAction wraps this in a
 * modal loop and, once accepted, stores the reason and minutes for next time.
 */
#include "app/ActionConfirmBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "actions/ActionDatagram.h"
#include "app/Bytes.h"
#include "app/CodePage.h"
#include "app/HeldEvents.h"
#include "app/Settings.h"
#include "app/VisibleBytes.h"
#include "app/WrappedField.h"

namespace tallyhawk {

namespace {

constexpr int kReasonsKept = 10;
// A longer datagram scrolls in its field, so that the box stays on the screen.
constexpr int kMostDatagramLines = 12;
constexpr int kMostPlayerLines = 8;

QString PlayerText(const ActionTarget& target) {
    QString text = QStringLiteral("#") + VisibleBytes(target.Number) + QLatin1Char(' ') +
                   VisibleBytes(target.Name);
    text += target.Ip.empty() ? QStringLiteral(", address not known")
                              : QStringLiteral(", address ") + ToQ(target.Ip);
    return text;
}

// A window title shows "&" as it is, while a button label uses it to mark a shortcut. The doubled
// "&&" is parked as \x01 while single ones are removed, then comes back as one: "&Kick && ban"
// becomes "Kick & ban".
QString WithoutMnemonic(QString label) {
    return label.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

}  // namespace

ActionConfirmBox::ActionConfirmBox(const ActionPrompt& prompt, const QStringList& lastReasons,
                                   QWidget* owner)
    : QDialog(owner), prompt_(prompt) {
    setWindowTitle(WithoutMnemonic(FromUtf8(prompt.Label)));
    auto* form = new QFormLayout(this);
    player_ = new WrappedField(QStringLiteral("PlayerLine"), kMostPlayerLines, this);
    player_->SetText(PlayerText(prompt.Target));
    form->addRow(QStringLiteral("Player:"), player_);
    if (Uses(prompt.Template, Placeholder::Reason)) {
        reason_ = new QComboBox(this);
        reason_->setEditable(true);
        reason_->addItems(lastReasons);
        // Filling the list selects its first entry; clearing the text offers old reasons without
        // sending one by default.
        reason_->setCurrentText(QString());
        form->addRow(QStringLiteral("&Reason:"), reason_);
        // Connected after the field is filled: a change signal now would run Update while
        // datagram_, problem_ and send_ are still null. The minutes field below keeps the same
        // order.
        connect(reason_, &QComboBox::editTextChanged, this, &ActionConfirmBox::Update);
    }
    if (Uses(prompt.Template, Placeholder::Minutes)) {
        minutes_ = new QSpinBox(this);
        minutes_->setRange(1, kMostMinutes);
        minutes_->setValue(settings::kLastMinutes.Read());
        form->addRow(QStringLiteral("&Minutes:"), minutes_);
        connect(minutes_, &QSpinBox::valueChanged, this, &ActionConfirmBox::Update);
    }
    datagram_ = new WrappedField(QStringLiteral("Datagram"), kMostDatagramLines, this);
    form->addRow(QStringLiteral("&Sends:"), datagram_);
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("Problem"));
    problem_->setTextFormat(Qt::PlainText);
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #b00000"));
    form->addRow(problem_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    send_ = buttons->addButton(QStringLiteral("Se&nd"), QDialogButtonBox::AcceptRole);
    send_->setDefault(true);
    form->addRow(buttons);
    // Room for a whole datagram of a usual length on one line, in the box's own font; a longer
    // one wraps.
    setMinimumWidth(fontMetrics().averageCharWidth() * 80);
    connect(buttons, &QDialogButtonBox::accepted, this, &ActionConfirmBox::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ActionConfirmBox::reject);
    // The first run, once all the widgets exist, shows the datagram for the starting values and
    // sets the state of Send.
    Update();
}

// A field the template does not use leaves its input at the default, which for Minutes means no
// value.
ActionInputs ActionConfirmBox::Inputs() const {
    ActionInputs inputs;
    if (reason_ != nullptr) {
        inputs.Reason = FromQ(reason_->currentText());
    }
    if (minutes_ != nullptr) {
        inputs.Minutes = minutes_->value();
    }
    return inputs;
}

QString ActionConfirmBox::Datagram() const {
    return datagram_->Text();
}

// The datagram as it will go, or why it cannot.
void ActionConfirmBox::Update() {
    QString problem;
    // Checked on the Qt text, ahead of the datagram's own refusal, so this message wins when both
    // apply.
    if (reason_ != nullptr && FirstForeignChar(reason_->currentText())) {
        problem = QStringLiteral(
            "The reason holds a character that this system's code page "
            "cannot carry.");
    }
    const ActionDatagram made =
        MakeActionDatagram(prompt_.Template, prompt_.Target, Inputs(), prompt_.RefuseRiskyNames);
    if (problem.isEmpty()) {
        problem = ToQ(made.Refusal);
    }
    // A datagram refused for its name or length is still shown: the admin sees why.
    datagram_->SetText(VisibleBytes(made.Datagram));
    problem_->setText(problem);
    problem_->setVisible(!problem.isEmpty());
    // Send's enabled state doubles as the record of whether the datagram may go; accept() reads
    // it.
    send_->setEnabled(problem.isEmpty());
}

// Guards the slot itself, so a call that does not come from the button cannot accept a refused
// datagram either.
void ActionConfirmBox::accept() {
    if (send_->isEnabled()) {
        QDialog::accept();
    }
}

std::optional<ActionInputs> ConfirmPlayerAction(QWidget* owner, const ActionPrompt& prompt) {
    QStringList reasons = settings::kLastReasons.Read();
    ActionConfirmBox box(prompt, reasons, owner);
    int result = QDialog::Rejected;
    {
        // The scope covers only the time the box is open; it ends before the result is looked at.
        const held::BoxScope scope(box);
        result = box.exec();
    }
    if (result != QDialog::Accepted) {
        return std::nullopt;
    }
    const ActionInputs inputs = box.Inputs();
    // An empty reason is accepted but not remembered, so it takes no place in the list.
    if (Uses(prompt.Template, Placeholder::Reason) && !inputs.Reason.empty()) {
        // Removing before prepending moves a repeated reason to the front instead of listing it
        // twice: using B with A, B, C stored gives B, A, C.
        reasons.removeAll(ToQ(inputs.Reason));
        reasons.prepend(ToQ(inputs.Reason));
        settings::kLastReasons.Write(reasons.mid(0, kReasonsKept));
    }
    // Has a value only when the box had a minutes field, so other actions leave the stored number
    // alone.
    if (inputs.Minutes) {
        settings::kLastMinutes.Write(*inputs.Minutes);
    }
    return inputs;
}

}  // namespace tallyhawk
